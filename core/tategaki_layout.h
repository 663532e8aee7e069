// Where each character of a vertical text goes. The text is laid out as a picture of horizontal strips,
// one per non-blank line, top to bottom; the text frame shows that picture turned 90 degrees clockwise,
// so strips become columns from right to left and each strip's left-to-right order reads top to bottom.
// Every character is turned a quarter anticlockwise inside its cell so that it stands upright after the
// frame's turn; the Japanese full stop is turned the other way, which puts its dot at the upper right of
// its cell as vertical writing wants.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/point_f.h"

namespace core {

inline constexpr double kTategakiCellScale = 0.86;  // a cell is this share of the line height
inline constexpr double kTategakiCrop = 0.07;       // cut off each side of the turned character
inline constexpr float kTategakiFrameRotation = 90.0f;
inline constexpr int kTategakiFramePadding = 10;  // frame = picture + 10 in both directions

struct TategakiGlyph {
    std::u16string text;  // one character (a surrogate pair stays together)
    RectF cell;           // in the unturned picture
    int rotation = 0;     // degrees the rendered character is turned: -90, or +90 for the full stop
};

struct TategakiPicture {
    float width = 0;
    float height = 0;
    std::vector<TategakiGlyph> glyphs;
};

// The character as vertical text shows it: the long vowel mark becomes a full-width vertical bar.
std::u16string TategakiText(std::u16string line);

// The line without its leading and trailing blanks and control characters; a line left empty gives no
// column.
std::u16string TategakiTrim(const std::u16string& line);

// The part of a turned character picture (lineHeight wide, advance tall) that is stretched into its cell.
inline RectF TategakiCropSource(float lineHeight, float advance) {
    return {static_cast<float>(kTategakiCrop * lineHeight), 0.0f,
            static_cast<float>((1.0 - 2 * kTategakiCrop) * lineHeight), advance};
}

// Lays out the lines. Each character's natural cell is advance(c) x lineHeight (the renderer's metrics);
// turned, it is lineHeight wide and advance(c) tall, and its middle 86 % across (7 % cut from each side)
// fills a cell round(0.86 * lineHeight) wide. A strip is as tall as its tallest cell; each cell is centred
// in the strip as tall as it was when that cell was added, so cells before a taller one keep their place
// at the strip's top (the column's right edge once turned). Strips are stacked top-aligned.
TategakiPicture TategakiLayout(const std::vector<std::u16string>& lines, float lineHeight,
                               const std::function<float(const std::u16string&)>& advance);

}  // namespace core
