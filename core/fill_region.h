// The paint bucket of the memo layer: a scanline fill by horizontal runs, comparing whole 32-bit ARGB values
// exactly.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"
#include "core/geometry.h"

namespace core {

// Fills the region of pixels equal to the one at (x, y), 4-connected, with `color` written as it is (no
// blending, so a marker colour lands with its own alpha). A horizontal run that reaches the left or right
// edge of the layer is left as it was, and so is the rest of the region reached only through it; runs on
// the top and bottom rows are filled. Nothing happens when the seed already holds `color` or lies outside
// the layer. Returns the rectangle that changed (right and bottom exclusive; empty when nothing changed).
Rect FillRegion(ArgbBitmap& layer, int x, int y, std::uint32_t color);

}  // namespace core
