/*
 * Splits memo text into lines and prepares character pictures: turned a quarter, copied stretched
 * by nearest pixel into another bitmap's rectangle, and grey coverage turned into the pen colour.
 * The functions share no state; StretchInto and CoverageToColor rewrite the bitmap they are given,
 * and the other two return new values.
 */
#include "core/text_picture.h"

#include <algorithm>
#include <cmath>

namespace core {

std::vector<std::u16string> MemoTextLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // A "\r" directly followed by "\n" is one break, because i skips the "\n"; so "a\r\nb"
        // gives "a", "b" and not "a", "", "b".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Only text after the last break adds a line, so "a\n" gives just "a".
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

ArgbBitmap TurnQuarter(const ArgbBitmap& src, bool clockwise) {
    const int w = src.width(), h = src.height();
    ArgbBitmap out(h, w);
    for (int y = 0; y < w; ++y) {
        std::uint32_t* row = out.row(y);
        // Output row y is source column y. Clockwise, out(x, y) = src(y, h-1-x), which puts the
        // source's bottom-left pixel at the top-left; anticlockwise puts its top-right pixel
        // there.
        for (int x = 0; x < h; ++x) row[x] = clockwise ? src.at(y, h - 1 - x) : src.at(w - 1 - y, x);
    }
    return out;
}

void StretchInto(ArgbBitmap& dst, RectF to, const ArgbBitmap& src, RectF from) {
    if (src.width() == 0 || src.height() == 0 || to.width <= 0 || to.height <= 0) return;
    const int left = static_cast<int>(std::lround(to.left)), top = static_cast<int>(std::lround(to.top));
    const int right = static_cast<int>(std::lround(to.left + to.width));
    const int bottom = static_cast<int>(std::lround(to.top + to.height));
    // Source pixels per target pixel, over the rounded edges. A span that rounds to nothing
    // divides by 1, and its loop then runs no times.
    const double sx = from.width / (right - left > 0 ? right - left : 1);
    const double sy = from.height / (bottom - top > 0 ? bottom - top : 1);
    for (int y = std::max(top, 0); y < std::min(bottom, dst.height()); ++y) {
        // Each target pixel samples the source at its own centre, clamped inside src: with sy = 2
        // the first target row reads row from.top + 1.
        const int py =
            std::clamp(static_cast<int>(std::floor(from.top + (y - top + 0.5) * sy)), 0, src.height() - 1);
        for (int x = std::max(left, 0); x < std::min(right, dst.width()); ++x) {
            const int px = std::clamp(static_cast<int>(std::floor(from.left + (x - left + 0.5) * sx)), 0,
                                      src.width() - 1);
            dst.at(x, y) = src.at(px, py);
        }
    }
}

void CoverageToColor(ArgbBitmap& coverage, std::uint32_t color) {
    const std::uint32_t alpha = color >> 24, rgb = color & 0x00FFFFFFu;
    for (int y = 0; y < coverage.height(); ++y) {
        std::uint32_t* row = coverage.row(y);
        for (int x = 0; x < coverage.width(); ++x) {
            const std::uint32_t v = row[x];
            // Grey antialiasing gives equal channels; the strongest one counts should they differ.
            const std::uint32_t c = std::max({(v >> 16) & 0xFFu, (v >> 8) & 0xFFu, v & 0xFFu});
            // The alpha is a rounded share of the pen's alpha: coverage 128 under alpha 128 gives
            // (16384 + 127) / 255 = 64.
            const std::uint32_t a = (c * alpha + 127u) / 255u;
            row[x] = a == 0 ? 0x00FFFFFFu : (a << 24) | rgb;
        }
    }
}

}  // namespace core
