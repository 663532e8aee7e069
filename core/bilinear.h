// Reading a picture between its pixels: the four pixels around a point, each counted by how near it lies
// and by its alpha, so a see-through pixel's colour counts for nothing and an edge fades out in the
// picture's own colour rather than towards whatever colour its see-through neighbours happen to hold.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"

namespace core {

// The straight ARGB mix of four pixels with weights in 1/65536 that sum to 65536.
inline std::uint32_t Mix4(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                          std::uint32_t w00, std::uint32_t w10, std::uint32_t w01, std::uint32_t w11) {
    const std::uint64_t a00 = std::uint64_t{w00} * (p00 >> 24), a10 = std::uint64_t{w10} * (p10 >> 24),
                        a01 = std::uint64_t{w01} * (p01 >> 24), a11 = std::uint64_t{w11} * (p11 >> 24);
    const std::uint64_t alpha = a00 + a10 + a01 + a11;  // alpha in 1/65536
    if (alpha == 0) return 0;
    std::uint32_t out = static_cast<std::uint32_t>((alpha + 32768) >> 16) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint64_t c = a00 * ((p00 >> shift) & 0xFF) + a10 * ((p10 >> shift) & 0xFF) +
                                a01 * ((p01 >> shift) & 0xFF) + a11 * ((p11 >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>((c + alpha / 2) / alpha) << shift;
    }
    return out;
}

// The picture at point (x, y), where (i, j) is the centre of pixel (i, j); outside the picture it is
// see-through. Whole-pixel points give the pixel itself.
std::uint32_t SampleBilinear(const ArgbBitmap& src, double x, double y);

// The picture stretched (or shrunk) to width x height, read between its pixels; the picture's edge pixels
// reach to the new edges. The same size gives the picture itself.
ArgbBitmap Stretched(const ArgbBitmap& src, int width, int height);

}  // namespace core
