#include "core/free_line.h"

#include <algorithm>
#include <cmath>

#include "core/argb_blend.h"
#include "core/layer_compose.h"

namespace core {

bool FreeLineStepDue(PointF old, PointF p, int lineWidth) {
    if (old == PointF{}) return false;
    const float step = static_cast<float>(FreeLineStepSize(lineWidth));
    return std::fabs(p.x - old.x) >= step || std::fabs(p.y - old.y) >= step;
}

Rect DrawFreeLineSegment(ArgbBitmap& layer, PointF from, PointF to, int lineWidth, std::uint32_t color) {
    if (lineWidth <= 0) return {};
    // Pixel (x, y) is the point (x, y), as the layer's drawing canvas places pixel centres.
    const double r = lineWidth / 2.0;
    const double r2 = r * r + 1e-9;  // centres exactly on the edge belong to the line
    const double ax = from.x, ay = from.y, dx = to.x - from.x, dy = to.y - from.y;
    const double len2 = dx * dx + dy * dy;
    const double invLen2 = len2 > 0 ? 1.0 / len2 : 0.0;
    // Coordinates far outside the layer (or not numbers at all) are kept from overflowing the pixel range.
    const double limit = 2.0 * std::max(layer.width(), layer.height()) + 2 * r + 2;
    auto pixel = [&](double v) { return static_cast<int>(std::clamp(v, -limit, limit)); };
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(dx) || !std::isfinite(dy)) return {};
    const Rect box{pixel(std::ceil(std::min(ax, ax + dx) - r)), pixel(std::ceil(std::min(ay, ay + dy) - r)),
                   pixel(std::floor(std::max(ax, ax + dx) + r)) + 1,
                   pixel(std::floor(std::max(ay, ay + dy) + r)) + 1};
    const Rect clip = IntersectRect(box, layer.bounds());
    if (IsEmpty(clip)) return {};
    // Each row of a wide layer lies on its own memory page: asking for all the rows first lets their
    // lookups overlap instead of stalling one row at a time, so a segment costs the same on any layer size.
    for (int y = clip.top; y < clip.bottom; ++y) __builtin_prefetch(layer.row(y) + clip.left, 1);
    const bool opaque = (color >> 24) == 0xFF;
    std::uint32_t lastUnder = 0, lastBlend = BlendSourceOver(0, color);
    for (int y = clip.top; y < clip.bottom; ++y) {
        std::uint32_t* row = layer.row(y);
        const double py = y - ay;
        // The line is convex, so each row covers one span. Its ends are worked out from the two end discs
        // and the band between them, then settled with the exact test so rounding cannot shift them.
        auto covered = [&](int x) {
            const double px = x - ax;
            double t = (px * dx + py * dy) * invLen2;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * dx, ey = py - t * dy;
            return ex * ex + ey * ey <= r2;
        };
        double lo = 1e300, hi = -1e300;
        auto disc = [&](double cx, double cy) {
            const double h2 = r2 - cy * cy;
            if (h2 < 0) return;
            const double h = std::sqrt(h2);
            lo = std::min(lo, cx - h);
            hi = std::max(hi, cx + h);
        };
        disc(0, py);
        disc(dx, py - dy);
        if (len2 > 0 && dy != 0) {
            // Across the band: |px * dy - py * dx| <= r * L; along it: 0 <= px * dx + py * dy <= len2.
            const double L = std::sqrt(len2);
            double bLo = (py * dx - r * L) / dy, bHi = (py * dx + r * L) / dy;
            if (bLo > bHi) std::swap(bLo, bHi);
            if (dx != 0) {
                double tLo = -py * dy / dx, tHi = (len2 - py * dy) / dx;
                if (tLo > tHi) std::swap(tLo, tHi);
                bLo = std::max(bLo, tLo);
                bHi = std::min(bHi, tHi);
            } else if (py * dy < 0 || py * dy > len2) {
                bLo = 1, bHi = 0;
            }
            if (bLo <= bHi) lo = std::min(lo, bLo), hi = std::max(hi, bHi);
        }
        if (lo > hi) continue;
        int left = std::clamp(static_cast<int>(std::ceil(ax + lo)), clip.left, clip.right - 1);
        int right = std::clamp(static_cast<int>(std::floor(ax + hi)), clip.left, clip.right - 1);
        while (left > clip.left && covered(left - 1)) --left;
        while (left <= right && !covered(left)) ++left;
        while (right < clip.right - 1 && covered(right + 1)) ++right;
        while (right >= left && !covered(right)) --right;
        if (left > right) continue;
        if (opaque) {
            std::fill(row + left, row + right + 1, color);
        } else {
            // A layer holds few distinct values (the background, earlier marker strokes), so the last blend
            // is remembered rather than worked out again for each pixel.
            for (int x = left; x <= right; ++x) {
                if (row[x] != lastUnder) {
                    lastUnder = row[x];
                    lastBlend = BlendSourceOver(lastUnder, color);
                }
                row[x] = lastBlend;
            }
        }
    }
    return clip;
}

Rect EraseSquare(ArgbBitmap& layer, PointF p, int halfSize) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    halfSize = std::clamp(halfSize, 1, 1 << 12);
    // Far outside the layer is as good as just outside it, and keeps the square's corners in range.
    const float limit = static_cast<float>(std::max(layer.width(), layer.height())) + 2.0f * static_cast<float>(halfSize);
    const int cx = static_cast<int>(std::lround(std::clamp(p.x, -limit, limit)));
    const int cy = static_cast<int>(std::lround(std::clamp(p.y, -limit, limit)));
    const Rect r = IntersectRect(
        {cx - halfSize, cy - halfSize, cx + halfSize, cy + halfSize},
        layer.bounds());
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(layer.row(y) + r.left, layer.row(y) + r.right, kCanvasBackground);
    return r;
}

FreeLineStepResult FreeLineStep(ArgbBitmap& layer, PointF& old, PointF p, const FreeLinePen& pen) {
    if (!FreeLineStepDue(old, p, pen.width)) return {};
    const Rect dirty = pen.eraser ? EraseSquare(layer, p, pen.eraserHalfSize)
                       : pen.ink  ? pen.ink->AddSegment(layer, old, p, pen.width, pen.color)
                                  : DrawFreeLineSegment(layer, old, p, pen.width, pen.color);
    old = p;
    return {true, dirty};
}

}  // namespace core
