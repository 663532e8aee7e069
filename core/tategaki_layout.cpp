/*
 * Lays vertical text out as stacked horizontal strips, one per line that is not blank. Each line
 * is first rewritten for vertical text and then trimmed. Its characters are then walked one at a
 * time, keeping surrogate pairs together, and each is given a fixed-width cell whose height comes
 * from the caller's advance function. A strip is built at the top and then moved down below the
 * strips already placed.
 */
#include "core/tategaki_layout.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

constexpr char16_t kLongVowelMark = u'ー';
constexpr char16_t kFullWidthBar = u'｜';
constexpr char16_t kFullStop = u'。';

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::u16string TategakiText(std::u16string line) {
    std::replace(line.begin(), line.end(), kLongVowelMark, kFullWidthBar);
    return line;
}

std::u16string TategakiTrim(const std::u16string& line) {
    std::size_t first = 0, last = line.size();
    while (first < last && line[first] <= u' ') ++first;
    while (last > first && line[last - 1] <= u' ') --last;
    return line.substr(first, last - first);
}

TategakiPicture TategakiLayout(const std::vector<std::u16string>& lines, float lineHeight,
                               const std::function<float(const std::u16string&)>& advance) {
    TategakiPicture picture;
    // Every cell in the picture shares this width: a lineHeight of 20 gives round(17.2) = 17.
    const float cellWidth = static_cast<float>(std::round(kTategakiCellScale * lineHeight));
    for (const std::u16string& raw : lines) {
        // The text is rewritten before trimming, so a long vowel mark at either end is trimmed
        // only if the bar it becomes counts as blank.
        const std::u16string line = TategakiTrim(TategakiText(raw));
        if (line.empty()) continue;
        float stripWidth = 0, stripHeight = 0;
        const std::size_t firstGlyph = picture.glyphs.size();
        for (std::size_t i = 0; i < line.size();) {
            // A character outside the basic plane is two units and is rendered as one.
            const std::size_t n =
                IsHighSurrogate(line[i]) && i + 1 < line.size() && IsLowSurrogate(line[i + 1]) ? 2 : 1;
            std::u16string c = line.substr(i, n);
            i += n;
            const float cellHeight = advance(c);
            stripWidth += cellWidth;
            stripHeight = std::max(stripHeight, cellHeight);
            TategakiGlyph g;
            g.rotation = c.size() == 1 && c[0] == kFullStop ? 90 : -90;
            // The cell is centred on the strip's height so far. With heights 14 then 10 the second
            // cell's top is 2; with 10 then 14 both tops stay 0.
            g.cell = {stripWidth - cellWidth, (stripHeight - cellHeight) / 2, cellWidth, cellHeight};
            g.text = std::move(c);
            picture.glyphs.push_back(std::move(g));
        }
        // The strip goes below what is there.
        for (std::size_t k = firstGlyph; k < picture.glyphs.size(); ++k)
            picture.glyphs[k].cell.top += picture.height;
        picture.width = std::max(picture.width, stripWidth);
        picture.height += stripHeight;
    }
    return picture;
}

}  // namespace core
