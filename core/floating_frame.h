// The floating items of the overlay (the dashed frames of a shape, a text memo or a selection, with their
// grips and pictures) drawn into the overlay's premultiplied surface, and their hit testing. A layered
// window shows no child controls, so the overlay draws and hit-tests these itself.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"
#include "core/geometry.h"

namespace core {

// Orange-red, the frame line's colour at rest.
inline constexpr std::uint32_t kFrameOrangeRed = 0xFFFF4500;
inline constexpr int kFrameGripSize = 3;

struct FrameLook {
    Rect rect;            // client coordinates, right and bottom exclusive
    int strokeWidth = 2;  // dashed frame line
    std::uint32_t stroke = kFrameOrangeRed;
    std::uint32_t fill = 0;               // straight ARGB laid over the inside (0: none)
    const ArgbBitmap* picture = nullptr;  // stretched to the inside, blended over the fill
    bool grips = true;
    int gripSize = kFrameGripSize;
};

// Where a point lies on a frame: its eight grips (corners clockwise from top-left, then the edge centres
// top, right, bottom, left), inside, or outside.
enum class FrameHit { None, Inside, TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left };

FrameHit HitTestFrame(const Rect& frame, int gripSize, Point p);

// The rectangle a frame covers on the surface, grips included.
Rect FrameExtent(const FrameLook& look);

// How far a frame covering `extent` must move to lie inside `area`: not at all when it already does. A
// frame larger than the area keeps its left or top edge on the area's, so its start stays in sight.
Point OffsetInside(const Rect& extent, const Rect& area);

// The frame line's colour while its frame is shown: orange-red to white in 1 s after a 0.1 s delay, then
// back, for as long as the frame shows.
std::uint32_t FrameStrokeColor(std::uint32_t elapsedMs);

// Draws the frame over a premultiplied BGRA surface of width x height pixels (stride in pixels), only
// inside `clip`.
void PaintFrame(const FrameLook& look, std::uint32_t* surface, int width, int height, int stride, Rect clip);

// Source-over of one straight ARGB pixel onto a premultiplied one.
std::uint32_t BlendOverPremultiplied(std::uint32_t dstPremultiplied, std::uint32_t srcStraight);

}  // namespace core
