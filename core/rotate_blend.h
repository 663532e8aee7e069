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

// How a picture turned by other than a quarter turn is read: the nearest pixel, or between its pixels
// (bilinear, see-through outside it), which gives smooth edges rather than stepped ones and costs about
// three times as much. Quarter turns move whole pixels either way, so exact values stay exact.
enum class Sampling { Nearest, Smooth };

// Lays `src`, turned clockwise by `degrees` about its centre, over `dst` (source over on straight ARGB) with
// the turned bounding box centred on `frame`: left = frame.left + (frame.width - turned width) / 2, top
// likewise, rounded to whole pixels. Transparent parts of `src` leave `dst` as it was. Returns the rectangle
// of `dst` that may have changed.
Rect BlendRotatedCentred(ArgbBitmap& dst, const ArgbBitmap& src, double degrees, RectF frame,
                         Sampling sampling = Sampling::Smooth);

// What a layered window turning a picture shows: `src` turned clockwise by `degrees` about its centre,
// centred in a width x height surface and written premultiplied (BGRA), the rest fully transparent; the
// same pixels as BlendRotatedCentred with the nearest pixel onto a transparent picture followed by
// ComposePremultiplied, in one pass. It is redrawn at every wheel notch turning a full-screen board, which
// must stay within a frame of the screen, so it reads the nearest pixel.
void TurnIntoPremultiplied(const ArgbBitmap& src, double degrees, int width, int height,
                           std::uint32_t* surface, int surfaceStride);

}  // namespace core
