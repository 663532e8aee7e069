// Committing a floating picture: it is turned by the frame's rotation about its centre (the picture grows
// to the turned bounding box) and laid over the memo layer centred on the frame.
#pragma once

#include "core/argb_bitmap.h"
#include "core/geometry.h"
#include "core/point_f.h"

namespace core {

struct SizeI {
    int width = 0;
    int height = 0;
    friend bool operator==(const SizeI&, const SizeI&) = default;
};

// The size of a width x height picture turned by `degrees`: its bounding box, rounded up to whole pixels
// (quarter turns give the swapped size exactly).
SizeI RotatedBounds(int width, int height, double degrees);

// Lays `src`, turned clockwise by `degrees` about its centre, over `dst` (source over on straight ARGB) with
// the turned bounding box centred on `frame`. Quarter turns move whole pixels, so exact values stay exact;
// other angles read the source between its pixels (bilinear, see-through outside it), so edges come out
// smooth rather than stepped. Placement: left =
// frame.left + (frame.width - turned width) / 2, top likewise, rounded to whole pixels. Transparent parts
// of `src` leave `dst` as it was. Returns the rectangle of `dst` that may have changed.
Rect BlendRotatedCentred(ArgbBitmap& dst, const ArgbBitmap& src, double degrees, RectF frame);

// What a layered window turning a picture shows: `src` turned clockwise by `degrees` about its centre,
// centred in a width x height surface and written premultiplied (BGRA), the rest fully transparent; the
// same pixels as BlendRotatedCentred onto a transparent picture followed by ComposePremultiplied, in one
// pass.
void TurnIntoPremultiplied(const ArgbBitmap& src, double degrees, int width, int height,
                           std::uint32_t* surface, int surfaceStride);

}  // namespace core
