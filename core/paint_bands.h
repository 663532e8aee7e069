// The pieces a window paints its changed rectangles in, through one small buffer: every rectangle cut into
// bands of whole rows, none with more pixels than the buffer holds (a band is at least one row, however wide).
#pragma once
#include <span>
#include <vector>

#include "core/geometry.h"

namespace core {

// Rows of a band `width` pixels wide that fit in `maxPixels` (at least one).
int BandRows(int width, int maxPixels);

// `rects` cut into bands; empty rectangles give none. The bands cover exactly the rectangles' pixels.
std::vector<Rect> PaintBands(std::span<const Rect> rects, int maxPixels);

}  // namespace core
