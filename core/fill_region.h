// The paint bucket of the memo layer: a scanline fill by horizontal runs, comparing whole 32-bit ARGB values
// exactly, and the soft edge of smooth lines around what it fills.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"
#include "core/geometry.h"

namespace core {

// Fills the region of pixels equal to the one at (x, y), 4-connected, with `color` written as it is (no
// blending, so a marker colour lands with its own alpha). A horizontal run that reaches the left or right
// edge of the layer is left as it was, and so is the rest of the region reached only through it; runs on
// the top and bottom rows are filled. Nothing happens when the seed already holds `color` or lies outside
// the layer. The soft edge beside the region is filled too (see FillFringe): a pixel touching the region,
// side or corner, that is a blend of the region's colour and a neighbour's takes the fill blended with that
// neighbour in the same proportion, so a fill inside a smooth outline leaves no light ring. Returns the
// rectangle that changed (right and bottom exclusive; empty when nothing changed).
Rect FillRegion(ArgbBitmap& layer, int x, int y, std::uint32_t color);

}  // namespace core
