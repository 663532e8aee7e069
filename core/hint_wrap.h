// Breaking a GIF window's hint text into the stacked one-line hint labels below its "No" label.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The width in pixels of a text in the hint labels' font.
using TextWidthFn = std::function<int(std::u16string_view)>;

struct WrappedHint {
    // Hint labels in use, the "No" label (element 0) included.
    int Count = 2;
    // The captions of elements 1 .. Count - 1, top to bottom.
    std::vector<std::u16string> Captions;
};

// Element 1 starts with the whole hint text and is `labelWidth` wide; every further element takes what did
// not fit in the one above it, cut at a character boundary. The number of extra lines is estimated once
// from the text's full width (the width less a 5-pixel margin); the breaking stops early when a line
// leaves nothing over or when the labels reach `limit` (the count that fits in the window's height).
WrappedHint WrapHintLabels(std::u16string_view caption, int labelWidth, int limit,
                           const TextWidthFn& textWidth);

}  // namespace core
