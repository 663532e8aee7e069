/*
 * Turns a drag into shape-frame geometry: the frame rectangle around the drag, the line ends
 * chosen by drag direction, the arrow barbs from the line's unit direction, and the dash arrays
 * for each line style. Each function is pure and reads only its arguments. ShapeLineEnds insets by
 * the same margin that SizeFrameToDrag adds.
 */
#include "core/shape_geometry.h"

#include <cmath>

namespace core {

RectF SizeFrameToDrag(PointF start, PointF p) {
    RectF r;
    // Either drag direction gives the same rectangle. For example, start (50,40) and p (20,60)
    // give left 10, width 50, top 30 and height 40.
    if (p.x >= start.x) {
        r.left = start.x - kShapeFrameMargin;
        r.width = p.x - start.x + 2 * kShapeFrameMargin;
    } else {
        r.left = p.x - kShapeFrameMargin;
        r.width = start.x - p.x + 2 * kShapeFrameMargin;
    }
    if (p.y >= start.y) {
        r.top = start.y - kShapeFrameMargin;
        r.height = p.y - start.y + 2 * kShapeFrameMargin;
    } else {
        r.top = p.y - kShapeFrameMargin;
        r.height = start.y - p.y + 2 * kShapeFrameMargin;
    }
    return r;
}

LineEnds ShapeLineEnds(PointF start, PointF p, float w, float h) {
    const float m = kShapeFrameMargin;
    const float nearX = m, farX = w - m, nearY = m, farY = h - m;
    const bool right = p.x >= start.x, down = p.y >= start.y;
    // Dragging leftwards swaps which x is near. With w = 100, a.x is 90 and b.x is 10, so the line
    // still starts at the drag's start.
    return {{right ? nearX : farX, down ? nearY : farY}, {right ? farX : nearX, down ? farY : nearY}};
}

std::optional<std::array<PointF, 2>> ArrowHeadPoints(PointF from, PointF tip) {
    const float dx = tip.x - from.x, dy = tip.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return std::nullopt;
    // Each barb is the tip minus 15 along the unit direction, plus or minus 10 along its
    // perpendicular (-uy, ux).
    const float ux = dx / len, uy = dy / len;
    return std::array<PointF, 2>{PointF{tip.x - kArrowHeadSide * uy - kArrowHeadBack * ux,
                                        tip.y + kArrowHeadSide * ux - kArrowHeadBack * uy},
                                 PointF{tip.x + kArrowHeadSide * uy - kArrowHeadBack * ux,
                                        tip.y - kArrowHeadSide * ux - kArrowHeadBack * uy}};
}

std::span<const float> DashPattern(LineStyle style) {
    static constexpr float kDash[] = {3.0f, 1.0f};
    static constexpr float kDot[] = {1.0f, 1.0f};
    switch (style) {
        case LineStyle::Dash:
            return kDash;
        case LineStyle::Dot:
            return kDot;
        case LineStyle::Solid:
            break;
    }
    // Solid, and any value outside the listed cases, gives an empty span, which means no dashing.
    return {};
}

}  // namespace core
