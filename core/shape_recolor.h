// Recolouring the shape frame's picture: the balloon picture (and whatever else the frame holds) becomes a
// silhouette in the pen colour.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"

namespace core {

// Every pixel that differs from the one at (0,0) (which lies in the picture's empty margin, so it is the
// cleared background) becomes `color`, keeping how much of the ink it held: in a picture whose ink has alpha
// `inkAlpha`, a pixel of alpha a takes `color`'s alpha times a / inkAlpha (at most the whole). Pixels wholly
// inked take `color` exactly, and the smooth edges of an outline or of the balloon stay smooth. An empty
// picture stays as it is.
void SetRectMemoShapeColor(ArgbBitmap& picture, std::uint32_t color, std::uint32_t inkAlpha = 255);

}  // namespace core
