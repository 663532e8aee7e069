// Recolouring the shape frame's picture: the balloon picture (and whatever else the frame holds) becomes a
// silhouette in the pen colour.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"

namespace core {

// Every pixel that differs from the one at (0,0) (which lies in the picture's empty margin, so it is the
// cleared background) becomes `color`, whole 32-bit value. An empty picture stays as it is.
void SetRectMemoShapeColor(ArgbBitmap& picture, std::uint32_t color);

}  // namespace core
