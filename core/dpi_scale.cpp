/*
 * Scales designed 96-dpi lengths, rectangles and point sizes to pixels through one rounding
 * helper, and picks a monitor from a list of rectangles. Monitor choice looks for the largest
 * overlap first, then the smallest squared gap, so a window off every screen still gets the
 * nearest monitor.
 */
#include "core/dpi_scale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace core {
namespace {

// Rounds the magnitude and restores the sign, so halves go away from zero: 144/96 gives
// (288+96)/192 = 2. Callers here always pass a positive den (72, 96 or a corrected dpi).
int DivRound(std::int64_t num, std::int64_t den) {
    if (den <= 0) return static_cast<int>(num);
    const std::int64_t q = (std::llabs(num) * 2 + den) / (den * 2);
    return static_cast<int>(num < 0 ? -q : q);
}

// Intersection area; 0 when the rectangles only touch or are apart, so such monitors never win the
// first pass.
std::int64_t Overlap(const Rect& a, const Rect& b) {
    const std::int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const std::int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance between two rectangles (0 when they touch or overlap).
std::int64_t Gap(const Rect& a, const Rect& b) {
    // Per axis, the positive one of the two side gaps, or 0 when the ranges overlap: a.right 100,
    // b.left 130 gives dx 30.
    const std::int64_t dx = std::max<std::int64_t>({0, b.left - a.right, a.left - b.right});
    const std::int64_t dy = std::max<std::int64_t>({0, b.top - a.bottom, a.top - b.bottom});
    return dx * dx + dy * dy;
}

}  // namespace

int ScaleForDpi(int value, int dpi) {
    // A non-positive dpi counts as 96, leaving the value unchanged.
    if (dpi <= 0) dpi = kDesignDpi;
    return DivRound(static_cast<std::int64_t>(value) * dpi, kDesignDpi);
}

int UnscaleForDpi(int value, int dpi) {
    if (dpi <= 0) dpi = kDesignDpi;
    return DivRound(static_cast<std::int64_t>(value) * kDesignDpi, dpi);
}

Rect ScaleRectForDpi(const Rect& d, int dpi) {
    return {ScaleForDpi(d.left, dpi), ScaleForDpi(d.top, dpi), ScaleForDpi(d.right, dpi),
            ScaleForDpi(d.bottom, dpi)};
}

int FontPixelsForPoints(int points, int dpi) {
    if (dpi <= 0) dpi = kDesignDpi;
    return DivRound(static_cast<std::int64_t>(points) * dpi, 72);
}

int MonitorIndexFor(const std::vector<Rect>& monitors, const Rect& window) {
    int best = -1;
    std::int64_t bestOverlap = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t o = Overlap(monitors[i], window);
        // The strict comparison keeps the earliest monitor on ties; a zero-area window overlaps
        // none and falls to the gap pass.
        if (o > bestOverlap) {
            bestOverlap = o;
            best = static_cast<int>(i);
        }
    }
    // With no monitors both loops are skipped and -1 is returned.
    if (best >= 0) return best;
    std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
    for (size_t i = 0; i < monitors.size(); ++i) {
        const std::int64_t g = Gap(monitors[i], window);
        if (g < bestGap) {
            bestGap = g;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int MonitorIndexAt(const std::vector<Rect>& monitors, int x, int y) {
    // A 1x1 rectangle, so a monitor holding the point overlaps it by area 1.
    return MonitorIndexFor(monitors, Rect{x, y, x + 1, y + 1});
}

Rect VirtualDesktop(const std::vector<Rect>& monitors) {
    if (monitors.empty()) return {};
    // Starting from a real monitor, not an empty rect, keeps (0,0) out of the bounds when no
    // monitor contains it.
    Rect r = monitors.front();
    for (const Rect& m : monitors) {
        r.left = std::min(r.left, m.left);
        r.top = std::min(r.top, m.top);
        r.right = std::max(r.right, m.right);
        r.bottom = std::max(r.bottom, m.bottom);
    }
    return r;
}

}  // namespace core
