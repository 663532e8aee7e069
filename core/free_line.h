// The free line and the eraser on the memo layer: one step of a stroke draws one segment (or clears one
// square) straight into the layer and reports the rectangle that changed, so only that is presented.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"
#include "core/geometry.h"
#include "core/point_f.h"
#include "core/stroke_ink.h"

namespace core {

inline constexpr int kFreeLineMaxStep = 7;
inline constexpr int kEraserHalfSize = 5;  // the eraser clears a 10 x 10 square centred on the pointer
inline constexpr std::uint32_t kCanvasBackground = 0x01FFFFFF;

// How far the pointer must move, in either axis, before the next segment: the line width, at most 7.
inline int FreeLineStepSize(int lineWidth) {
    return lineWidth < kFreeLineMaxStep ? lineWidth : kFreeLineMaxStep;
}

// True when a stroke is under way (`old` is not (0,0)) and `p` lies a whole step from `old` in x or y.
bool FreeLineStepDue(PointF old, PointF p, int lineWidth);

// One straight segment from `from` to `to`, `lineWidth` pixels wide with round ends, laid over the layer:
// every pixel whose centre lies within lineWidth / 2 of the segment. An opaque colour is written exactly;
// a translucent (marker) colour is blended source-over onto the straight ARGB pixels. Returns the
// rectangle that may have changed, inside the layer.
Rect DrawFreeLineSegment(ArgbBitmap& layer, PointF from, PointF to, int lineWidth, std::uint32_t color);

// Clears the square from (p.x - 5, p.y - 5) to (p.x + 5, p.y + 5) to the canvas background, which keeps
// catching clicks (alpha 1, not 0). Returns the rectangle cleared, inside the layer.
// halfSize: half the square's side (kEraserHalfSize at 96 dpi, scaled with the display).
Rect EraseSquare(ArgbBitmap& layer, PointF p, int halfSize = kEraserHalfSize);

struct FreeLinePen {
    int width = 3;
    std::uint32_t color = 0xFF4169E1;
    bool eraser = false;
    int eraserHalfSize = kEraserHalfSize;
    // The stroke under way: its segments are drawn smooth-edged through it. Without one, each segment is
    // drawn on its own with whole pixels.
    StrokeInk* ink = nullptr;
};

struct FreeLineStepResult {
    bool stepped = false;  // the step was taken: `old` moved on to the pointer
    Rect dirty;            // what changed on the layer
};

// The stroke's step for a pointer move to `p`: nothing until the step is due; then the eraser square at `p`
// or the pen's segment from `old` to `p`, and `old` := p.
FreeLineStepResult FreeLineStep(ArgbBitmap& layer, PointF& old, PointF p, const FreeLinePen& pen);

}  // namespace core
