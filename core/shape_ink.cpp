#include "core/shape_ink.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/coverage_raster.h"
#include "core/layer_compose.h"
#include "core/shape_geometry.h"

namespace core {

namespace {

// The shapes' own coordinates put a pixel's centre half a pixel in from its corner; the rasteriser puts it on
// the point itself.
PointD Raster(PointF p) {
    return {p.x - 0.5, p.y - 0.5};
}

CoverageMask Stroked(const Rect& box, std::span<const PointD> path, bool closed, double width,
                     std::span<const float> dashes) {
    Coverage c(IntersectRect(StrokeBounds(path, width), box));
    StrokePath(c, path, closed, width, dashes);
    return ResolveMask(c);
}

}  // namespace

bool DrawShapeInk(ArgbBitmap& picture, const ShapeInk& ink) {
    const int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return false;
    const Rect box{0, 0, w, h};
    const double width = ink.width;
    const std::span<const float> dashes = DashPattern(ink.style);
    const float m = kShapeFrameMargin;
    // The rectangle the closed shapes are drawn on: the picture less its margin.
    const double left = m - 0.5, top = m - 0.5;
    const double iw = std::max(0.0f, static_cast<float>(w) - 2 * m), ih = std::max(0.0f, static_cast<float>(h) - 2 * m);
    CoverageMask mask;
    switch (ink.shape) {
        case ShapeKind::Line:
        case ShapeKind::SingleArrow:
        case ShapeKind::BothArrow: {
            const LineEnds e = ShapeLineEnds(ink.dragStart, ink.dragEnd, static_cast<float>(w), static_cast<float>(h));
            const PointD shaft[] = {Raster(e.a), Raster(e.b)};
            mask = Stroked(box, shaft, false, width, dashes);
            // Each barb is its own solid line from the tip; where they meet the shaft a pixel is covered once.
            auto barbs = [&](PointF from, PointF tip) {
                if (const auto head = ArrowHeadPoints(from, tip)) {
                    for (const PointF& q : *head) {
                        const PointD barb[] = {Raster(tip), Raster(q)};
                        MaxInto(mask, Stroked(box, barb, false, width, {}));
                    }
                }
            };
            if (ink.shape != ShapeKind::Line && ArrowHeadsShown(static_cast<float>(w), static_cast<float>(h))) {
                barbs(e.b, e.a);  // the single arrow's head sits where the drag began
                if (ink.shape == ShapeKind::BothArrow) barbs(e.a, e.b);
            }
            break;
        }
        case ShapeKind::Ellipse: {
            // A flat ellipse is the line it has become.
            const std::vector<PointD> path =
                iw > 0 && ih > 0 ? EllipsePath(left, top, iw, ih) : RectanglePath(left, top, iw, ih);
            mask = Stroked(box, path, true, width, dashes);
            break;
        }
        case ShapeKind::Rectangle:
            mask = Stroked(box, RectanglePath(left, top, iw, ih), true, width, dashes);
            break;
        case ShapeKind::RoundRect: {
            // Radius 20 in both axes, kept inside small rectangles so the outline stays closed.
            const double d = std::min({2.0 * kRoundRectRadius, iw, ih});
            mask = Stroked(box, RoundRectPath(left, top, iw, ih, d / 2), true, width, dashes);
            break;
        }
        default:
            return false;
    }
    PaintCoverage(picture, mask, ink.color);
    return true;
}

}  // namespace core
