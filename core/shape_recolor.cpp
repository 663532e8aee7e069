/*
 * Builds a 256-entry table that maps each alpha to its new pixel. Every pixel unlike the corner
 * pixel is then rewritten through one lookup.
 */
#include "core/shape_recolor.h"

#include <algorithm>
#include <array>

namespace core {

void SetRectMemoShapeColor(ArgbBitmap& picture, std::uint32_t color, std::uint32_t inkAlpha) {
    if (picture.width() <= 0 || picture.height() <= 0) return;
    // Keeping inkAlpha at 1 or more keeps the division below from being by zero.
    inkAlpha = std::clamp<std::uint32_t>(inkAlpha, 1, 255);
    const std::uint32_t ca = color >> 24, rgb = color & 0x00FFFFFFu;
    // The new value for each alpha a pixel may hold.
    std::array<std::uint32_t, 256> to{};
    for (std::uint32_t a = 0; a < 256; ++a) {
        const std::uint32_t share = std::min(a, inkAlpha);
        // For example, colour alpha 255, inkAlpha 200 and a = 100 give (25500 + 100) / 200 = 128.
        // Any a of 200 or more gives the full 255.
        to[a] = ((ca * share + inkAlpha / 2) / inkAlpha) << 24 | rgb;
    }
    const std::uint32_t reference = picture.at(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        std::uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] != reference) row[x] = to[row[x] >> 24];
    }
}

}  // namespace core
