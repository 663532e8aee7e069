#include "core/hint_wrap.h"

#include <algorithm>

namespace core {
namespace {

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// Length of `text` with its last character (a whole surrogate pair counts as one) removed.
std::size_t WithoutLastCharacter(std::u16string_view text) {
    std::size_t n = text.size() - 1;
    if (n > 0 && IsLowSurrogate(text[n]) && IsHighSurrogate(text[n - 1])) --n;
    return n;
}

}  // namespace

WrappedHint WrapHintLabels(std::u16string_view caption, int labelWidth, int limit,
                           const TextWidthFn& textWidth) {
    WrappedHint out;
    out.Captions.emplace_back(caption);
    // A label no wider than its margin still counts as one pixel, so the estimate stays defined.
    const int usable = std::max(labelWidth - 5, 1);
    const int rounds = textWidth(caption) / usable;
    if (rounds <= 0) return out;

    for (int i = 2; i <= rounds + 1; ++i) {
        std::u16string& above = out.Captions.back();
        std::size_t keep = above.size();
        while (keep > 0 && textWidth(std::u16string_view(above).substr(0, keep)) > labelWidth)
            keep = WithoutLastCharacter(std::u16string_view(above).substr(0, keep));
        std::u16string tail = above.substr(keep);
        above.resize(keep);
        out.Captions.push_back(std::move(tail));
        out.Count = i + 1;
        // A window too low for even three labels stops at the first break rather than stacking every line
        // above its top.
        if (out.Captions.back().empty() || i + 1 >= limit) break;
    }
    return out;
}

}  // namespace core
