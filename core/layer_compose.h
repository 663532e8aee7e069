// Turning the memo layer into what a per-pixel-alpha window shows: premultiplied BGRA, only inside the
// rectangle that changed, so the cost of a pointer move does not grow with the window's size.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"
#include "core/geometry.h"

namespace core {

// c * a / 255, rounded to nearest, for 8-bit c and a.
inline std::uint32_t MulDiv255(std::uint32_t c, std::uint32_t a) {
    std::uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// One straight 0xAARRGGBB pixel as premultiplied 0xAARRGGBB (the byte order of a 32-bit BGRA DIB).
inline std::uint32_t Premultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return (a << 24) | (MulDiv255((argb >> 16) & 0xFF, a) << 16) | (MulDiv255((argb >> 8) & 0xFF, a) << 8) |
           MulDiv255(argb & 0xFF, a);
}

// Writes the premultiplied pixels of `dirty` (clipped to both pictures) from the layer into a surface of
// the same size laid out as rows of `surfaceStride` pixels. Returns the rectangle actually written.
Rect ComposePremultiplied(const ArgbBitmap& layer, Rect dirty, std::uint32_t* surface, int surfaceStride);

// The union of two rectangles; an empty one (no area) counts as nothing.
Rect UnionRect(const Rect& a, const Rect& b);
Rect IntersectRect(const Rect& a, const Rect& b);
inline bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace core
