// Pictures of text memos that need no window: the input box's text split into lines, a character picture
// turned a quarter, the part of it stretched into its cell, and text coverage turned into the pen colour.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/argb_bitmap.h"
#include "core/point_f.h"

namespace core {

// The lines of the input box's text as a multi-line box lists them: "\r\n", "\n" and "\r" end a line, a
// break at the very end adds no further line, and an empty text has no lines.
std::vector<std::u16string> MemoTextLines(std::u16string_view text);

// The text frame of horizontal text at `at`: the widest line + 10 wide, `lines` x the height of "あ" + 5
// tall.
inline RectF MemoTextFrame(PointF at, float widest, float lineHeight, int lines) {
    return {at.x, at.y, widest + 10, static_cast<float>(lines) * lineHeight + 5};
}

// The picture turned a quarter, clockwise or anticlockwise; width and height change places.
ArgbBitmap TurnQuarter(const ArgbBitmap& src, bool clockwise);

// Copies the `from` part of `src` into the `to` rectangle of `dst`, stretched, nearest pixel; the pixels
// are copied as they are (the cells of a vertical text never overlap). Whatever lies outside `dst` is left
// out.
void StretchInto(ArgbBitmap& dst, RectF to, const ArgbBitmap& src, RectF from);

// Text drawn white on black (its grey level the share of the pixel the text covers) becomes the colour at
// that share of its alpha; an uncovered pixel becomes transparent white. `coverage` holds 0x00RRGGBB values
// and is rewritten in place.
void CoverageToColor(ArgbBitmap& coverage, std::uint32_t color);

}  // namespace core
