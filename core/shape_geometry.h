// Where the shape frame lies around a drag and where a shape is drawn inside its picture: the frame's
// placement, the ends of lines and arrows, the open arrow head, the corner radius and the line styles.
#pragma once
#include <array>
#include <optional>
#include <span>

#include "core/pen_state.h"
#include "core/point_f.h"

namespace core {

// The frame lies this far outside the dragged rectangle, and shapes are drawn this far inside the picture,
// so a shape's extreme points lie on the dragged rectangle.
inline constexpr float kShapeFrameMargin = 10.0f;
inline constexpr float kRoundRectRadius = 20.0f;  // both axes, whatever the shape's size
inline constexpr float kArrowHeadBack = 15.0f;    // along the line from the tip
inline constexpr float kArrowHeadSide = 10.0f;    // to each side of the line
inline constexpr float kArrowHeadMinFrame = 15.0f;
inline constexpr float kFrameWheelStep = 5.0f;  // degrees per wheel notch on a frame

// The frame around the rectangle from the drag's start to `p`, with the margin on every side.
RectF SizeFrameToDrag(PointF start, PointF p);

struct LineEnds {
    PointF a;  // where the line starts
    PointF b;  // where it ends
    friend bool operator==(const LineEnds&, const LineEnds&) = default;
};

// The ends of a line or arrow in a w x h picture, after the direction of `p` from the drag's start: the
// line runs from the corner nearest the start to the corner nearest `p`, inset by the margin.
LineEnds ShapeLineEnds(PointF start, PointF p, float w, float h);

// Arrow heads are drawn only on frames wider or taller than 15 pixels.
inline bool ArrowHeadsShown(float w, float h) {
    return w > kArrowHeadMinFrame || h > kArrowHeadMinFrame;
}

// The two barb ends of an open arrow head at `tip` for a line coming from `from`: 15 pixels back along the
// line and 10 pixels to either side. Nothing when the two points coincide (no direction).
std::optional<std::array<PointF, 2>> ArrowHeadPoints(PointF from, PointF tip);

// The dash pattern of a line style, in multiples of the line width: dash on, gap, dash on, ... Empty for a
// solid line. These are the drawing canvas's standard dash and dot patterns.
std::span<const float> DashPattern(LineStyle style);

// The next rotation of a frame for one wheel notch: +5 degrees for a positive delta, -5 otherwise.
inline float WheelRotation(float angle, int wheelDelta) {
    return angle + (wheelDelta > 0 ? kFrameWheelStep : -kFrameWheelStep);
}

}  // namespace core
