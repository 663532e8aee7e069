#include "core/move_anime_step.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

// One axis of a picture against one pair of range edges: position, extent and the edges, the step of this
// axis and the step of the other axis (go-back reverses both).
struct Axis {
    int& pos;
    int size;
    int low, high;
    int& step;
    int& otherStep;
    int mode;
};

struct AxisResult {
    bool atEdge = false;
    bool wrapped = false;
};

AxisResult ToEdge(Axis a) {
    AxisResult r;
    const bool inside = a.low + kMoveEdgeMargin < a.pos && a.pos + a.size < a.high - kMoveEdgeMargin;
    if (a.mode == kEdgeGoBack || a.mode == kEdgeBounce) {
        if (inside) return r;
        r.atEdge = true;
        // Put well inside first, so the reversed step does not find the picture at the edge again.
        if (a.pos <= a.low + kMoveEdgeMargin) a.pos = a.low + kMoveEdgeMargin + 5;
        if (a.pos + a.size >= a.high - kMoveEdgeMargin) a.pos = a.high - a.size - kMoveEdgeMargin - 5;
        a.step = -a.step;
        if (a.mode == kEdgeGoBack) a.otherStep = -a.otherStep;
        return r;
    }
    // Wrapping, also for a mode the dialog cannot set.
    r.atEdge = !inside && a.step != 0;
    if (a.step < 0 && a.pos + a.size < a.low) {
        a.pos = a.high - 5;
        r.wrapped = true;
    } else if (a.step >= 0 && a.pos > a.high) {
        a.pos = a.low - a.size + 5;
        r.wrapped = true;
    }
    return r;
}

bool RandomDue(std::uint32_t mark, std::uint32_t now) {
    const std::uint32_t elapsed = now > mark ? now - mark : mark - now;
    return elapsed > kRandomStepIntervalMs;
}
}  // namespace

int RandomStep(int bound1, int bound2, const RandomSource& random) {
    const int lo = std::min(bound1, bound2);
    const int hi = std::max(bound1, bound2);
    return lo + (hi > lo ? random(hi - lo) : 0);
}

MoveOutcome MoveAnimeStep(const MoveState& s, const MoveParams& p, std::uint32_t now,
                          const RandomSource& random) {
    MoveOutcome o;
    o.state = s;
    MoveState& m = o.state;
    const AxisResult x =
        ToEdge({m.left, m.width, p.range.left, p.range.right, m.movedx, m.movedy, p.toEdgeModeX});
    const AxisResult y =
        ToEdge({m.top, m.height, p.range.top, p.range.bottom, m.movedy, m.movedx, p.toEdgeModeY});
    o.atEdge = x.atEdge || y.atEdge;
    o.wrappedX = x.wrapped;
    o.wrappedY = y.wrapped;
    // Near an edge the step the edge gave stays, so a random step cannot carry the picture out of its range.
    if (p.randomX && !o.atEdge && RandomDue(m.randomTimeX, now)) {
        m.movedx = RandomStep(p.randomXMini, p.randomXMax, random);
        m.randomTimeX = now;
    }
    m.left += m.movedx;
    if (p.randomY && !o.atEdge && RandomDue(m.randomTimeY, now)) {
        m.movedy = RandomStep(p.randomYMini, p.randomYMax, random);
        m.randomTimeY = now;
    }
    m.top += m.movedy;
    return o;
}

bool Intersects(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom && a.width() > 0 &&
           a.height() > 0 && b.width() > 0 && b.height() > 0;
}

std::array<bool, 6> CheckImgFIntersect(const std::array<Rect, 6>& pictures, const std::array<bool, 6>& isMove,
                                       std::array<bool, 6> visible) {
    for (int i = 1; i <= 4; ++i) {
        if (!isMove[i]) continue;
        for (int j = i + 1; j <= 5; ++j) {
            if (isMove[j]) visible[j] = !Intersects(pictures[j], pictures[i]);
        }
    }
    return visible;
}

bool WaitingPictureMayShow(int n, const std::array<Rect, 6>& pictures, const std::array<bool, 6>& visible,
                           const std::array<bool, 6>& waiting) {
    for (int m = 1; m <= 5; ++m) {
        if (m == n || !(visible[m] || waiting[m])) continue;
        if (Intersects(pictures[n], pictures[m])) return false;
    }
    return true;
}

Point GlidePosition(Point from, Point to, bool jumped, double t) {
    if (jumped || t >= 1.0) return to;
    if (t <= 0.0) return from;
    return {from.x + static_cast<int>(std::lround((to.x - from.x) * t)),
            from.y + static_cast<int>(std::lround((to.y - from.y) * t))};
}

}  // namespace core
