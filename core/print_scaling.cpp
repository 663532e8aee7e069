/*
 * Fits the picture to the page width first and falls back to the page height, with 64-bit
 * products.
 */
#include "core/print_scaling.h"

#include <cstdint>

#include "core/round_half_even.h"

namespace core {

Rect PrintRect(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) return {};
    const std::int64_t w = pictureWidth, h = pictureHeight;
    // For example, a 400x300 picture on a 1000x600 page gives a height of 750, which exceeds 600,
    // so the width becomes 800.
    const std::int64_t scaledHeight = DivRoundHalfEven(h * pageWidth, w);
    if (scaledHeight > pageHeight)
        return {0, 0, static_cast<int>(DivRoundHalfEven(w * pageHeight, h)), pageHeight};
    return {0, 0, pageWidth, static_cast<int>(scaledHeight)};
}

}  // namespace core
