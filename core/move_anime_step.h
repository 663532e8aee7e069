// The moving animations' rules that need no window: one 200 ms step of a picture with its edge modes and
// random steps, the overlap check that keeps a starting picture waiting, and the in-between position at
// which a picture is drawn between two steps.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "core/geometry.h"

namespace core {

// What a picture does at the edges of its range (ToEdgeModeX / ToEdgeModeY).
enum EdgeMode : int {
    kEdgeWrap = 0,    // "移動範囲反対側へ移動": on to the opposite side of the range
    kEdgeGoBack = 1,  // "逆方向へ戻る": both step components reverse
    kEdgeBounce = 2,  // "バウンド": only this axis's component reverses
};

// A picture counts as inside its range only this far from each edge.
inline constexpr int kMoveEdgeMargin = 50;
// A new random step is chosen at most this often.
inline constexpr std::uint32_t kRandomStepIntervalMs = 5000;

// How one picture moves, taken from its pattern (or from the settings dialog while it tests).
struct MoveParams {
    int toEdgeModeX = kEdgeWrap;
    int toEdgeModeY = kEdgeWrap;
    bool randomX = false;
    bool randomY = false;
    int randomXMini = -50, randomXMax = 50;
    int randomYMini = -50, randomYMax = 50;
    Rect range;  // screen coordinates: the virtual desktop or the pattern's rectangle
};

// The moving state of one picture: its place and size, its current step and the marks of its last random
// steps (tick counts).
struct MoveState {
    int left = 0, top = 0, width = 0, height = 0;
    int movedx = 0, movedy = 0;
    std::uint32_t randomTimeX = 0, randomTimeY = 0;
    friend bool operator==(const MoveState&, const MoveState&) = default;
};

struct MoveOutcome {
    MoveState state;
    bool atEdge = false;    // either axis was at an edge: the picture's background is made transparent again
    bool wrappedX = false;  // the picture jumped to the other side of the range (drawn without a glide)
    bool wrappedY = false;
};

// A uniform integer 0..n-1 for n >= 1, and 0 for n <= 0.
using RandomSource = std::function<int(int n)>;

// The 200 ms step of one picture at tick count `now`.
MoveOutcome MoveAnimeStep(const MoveState& s, const MoveParams& p, std::uint32_t now,
                          const RandomSource& random);

// A random step between two typed bounds: the smaller is the minimum; exactly the minimum when both agree.
int RandomStep(int bound1, int bound2, const RandomSource& random);

// CheckImgFIntersect: for every pair i < j of moving pictures (isMove), in order, picture j is shown exactly
// when it does not overlap picture i, so the last earlier moving picture has the final word on j. The
// result is the visibility of pictures 1..5 (index 0 unused); pictures not moving keep `visible`.
std::array<bool, 6> CheckImgFIntersect(const std::array<Rect, 6>& pictures, const std::array<bool, 6>& isMove,
                                       std::array<bool, 6> visible);

// A waiting picture may be shown when it overlaps no other picture that is visible or itself waiting.
bool WaitingPictureMayShow(int n, const std::array<Rect, 6>& pictures, const std::array<bool, 6>& visible,
                           const std::array<bool, 6>& waiting);

// Whether two rectangles share at least one pixel.
bool Intersects(const Rect& a, const Rect& b);

// Where a picture is drawn a fraction `t` (0..1) of the way from its place before a step to its place after
// it; a jump to the other side of the range is drawn at once, never glided across the screen.
Point GlidePosition(Point from, Point to, bool jumped, double t);

}  // namespace core
