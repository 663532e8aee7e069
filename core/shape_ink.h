// The outline shapes of the shape frame (lines, arrows, ellipses, rectangles, rounded rectangles) drawn
// smooth-edged into the frame's picture by the coverage rasteriser, so they look the same wherever the
// program runs. Positions follow the drawing canvas's convention for shapes: pixel (x, y) is the square from
// (x, y) to (x + 1, y + 1), and the shapes stand where shape_geometry puts them.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"
#include "core/pen_state.h"
#include "core/point_f.h"

namespace core {

struct ShapeInk {
    ShapeKind shape = ShapeKind::Line;
    PointF dragStart;  // where the drag began and where it is now: a line's direction
    PointF dragEnd;
    float width = 3;  // the pen's width in pixels
    std::uint32_t color = 0xFF4169E1;
    LineStyle style = LineStyle::Solid;  // the shaft and outlines; arrow heads are always solid
};

// Lays the shape over `picture` (the whole frame's picture, margin included), every pixel taking the pen
// colour at the share of it the shape covers: pixels wholly inside take exactly what the pen colour alone
// gives. Parts that overlap (an arrow's shaft and barbs) cover a pixel once, never twice. False for the
// kinds that are pictures, not outlines (the balloon, the stamp, the free line), which are left alone.
bool DrawShapeInk(ArgbBitmap& picture, const ShapeInk& ink);

}  // namespace core
