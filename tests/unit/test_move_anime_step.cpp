#include "core/move_anime_step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

namespace {
using core::MoveAnimeStep;
using core::MoveOutcome;
using core::MoveParams;
using core::MoveState;
using core::Rect;

// Never asked: the tables below run without random axes.
int NoRandom(int) {
    ADD_FAILURE() << "random source asked without a random axis";
    return 0;
}

MoveParams Params(int modeX, int modeY, Rect range) {
    MoveParams p;
    p.toEdgeModeX = modeX;
    p.toEdgeModeY = modeY;
    p.range = range;
    return p;
}

constexpr Rect kRange{0, 0, 1000, 800};

struct EdgeCase {
    const char* what;
    int modeX, modeY;
    MoveState before;  // left, top, width, height, movedx, movedy
    MoveState after;
    bool atEdge;
    bool wrapped;
};

TEST(MoveAnimeStep, EdgeModesOnBothAxesAtBothEdges) {
    // y inside (top 300, height 100) unless the case is about the vertical axis; x likewise at 400.
    const EdgeCase cases[] = {
        // wrap, horizontal
        {"wrap left: right edge past L jumps to R-5",
         0,
         0,
         {-150, 300, 100, 100, -10, 0},
         {985, 300, 100, 100, -10, 0},
         true,
         true},
        {"wrap left: right edge exactly on L stays",
         0,
         0,
         {-100, 300, 100, 100, -10, 0},
         {-110, 300, 100, 100, -10, 0},
         true,
         false},
        {"wrap right: left edge past R jumps to L-w+5",
         0,
         0,
         {1001, 300, 100, 100, 10, 0},
         {-85, 300, 100, 100, 10, 0},
         true,
         true},
        {"wrap right: left edge exactly on R stays",
         0,
         0,
         {1000, 300, 100, 100, 10, 0},
         {1010, 300, 100, 100, 10, 0},
         true,
         false},
        {"wrap with no step: not at an edge, still jumps",
         0,
         0,
         {1001, 300, 100, 100, 0, 0},
         {-95, 300, 100, 100, 0, 0},
         false,
         true},
        // wrap, vertical
        {"wrap up", 0, 0, {400, -101, 100, 100, 0, -3}, {400, 792, 100, 100, 0, -3}, true, true},
        {"wrap down", 0, 0, {400, 801, 100, 100, 0, 3}, {400, -92, 100, 100, 0, 3}, true, true},
        // go back: both components reverse
        {"go back at left", 1, 0, {50, 300, 100, 100, -10, 4}, {65, 296, 100, 100, 10, -4}, true, false},
        {"go back at right", 1, 0, {860, 300, 100, 100, 10, 4}, {835, 296, 100, 100, -10, -4}, true, false},
        {"go back at top", 0, 1, {400, 20, 100, 100, 6, -10}, {394, 65, 100, 100, -6, 10}, true, false},
        {"go back at bottom", 0, 1, {400, 660, 100, 100, 6, 10}, {394, 635, 100, 100, -6, -10}, true, false},
        // bounce: only this axis reverses
        {"bounce at left", 2, 0, {50, 300, 100, 100, -10, 4}, {65, 304, 100, 100, 10, 4}, true, false},
        {"bounce at right", 2, 0, {860, 300, 100, 100, 10, 4}, {835, 304, 100, 100, -10, 4}, true, false},
        {"bounce at top", 0, 2, {400, 20, 100, 100, 6, -10}, {406, 65, 100, 100, 6, 10}, true, false},
        {"bounce at bottom", 0, 2, {400, 660, 100, 100, 6, 10}, {406, 635, 100, 100, 6, -10}, true, false},
        // the inside test and its 50-pixel margins
        {"left 51 is inside", 2, 2, {51, 300, 100, 100, -1, 0}, {50, 300, 100, 100, -1, 0}, false, false},
        {"right edge 949 is inside",
         2,
         2,
         {849, 300, 100, 100, 1, 0},
         {850, 300, 100, 100, 1, 0},
         false,
         false},
        {"right edge 950 is at the edge",
         2,
         2,
         {850, 300, 100, 100, 1, 0},
         {844, 300, 100, 100, -1, 0},
         true,
         false},
        {"top 51 is inside", 2, 2, {400, 51, 100, 100, 0, -1}, {400, 50, 100, 100, 0, -1}, false, false},
        {"bottom edge 750 is at the edge",
         2,
         2,
         {400, 650, 100, 100, 0, 1},
         {400, 644, 100, 100, 0, -1},
         true,
         false},
        // go back on both axes at a corner reverses twice
        {"go back in a corner: reversed twice",
         1,
         1,
         {10, 10, 100, 100, -5, -5},
         {50, 50, 100, 100, -5, -5},
         true,
         false},
    };
    for (const EdgeCase& c : cases) {
        const MoveOutcome o = MoveAnimeStep(c.before, Params(c.modeX, c.modeY, kRange), 100000, NoRandom);
        EXPECT_EQ(o.state, c.after) << c.what << ": got " << o.state.left << "," << o.state.top << " step "
                                    << o.state.movedx << "," << o.state.movedy;
        EXPECT_EQ(o.atEdge, c.atEdge) << c.what;
        EXPECT_EQ(o.wrappedX || o.wrappedY, c.wrapped) << c.what;
    }
}

TEST(MoveAnimeStep, RangeIsTheDrawnRectangleNotTheDesktop) {
    const Rect drawn{200, 100, 700, 500};
    // Inside the desktop, but at the drawn range's right edge: bounces there.
    const MoveOutcome o = MoveAnimeStep({560, 200, 100, 100, 8, 0}, Params(2, 2, drawn), 100000, NoRandom);
    EXPECT_EQ(o.state.left, 700 - 100 - 55 - 8);
    EXPECT_EQ(o.state.movedx, -8);
}

TEST(MoveAnimeStep, PictureWiderThanRangeTurnsOnEveryTick) {
    // Range width 300: a picture of 199 (more than 300 - 102) is never inside.
    const Rect narrow{0, 0, 300, 800};
    for (int mode : {1, 2}) {
        MoveState s{60, 300, 199, 100, 4, 0};
        int lastStep = s.movedx;
        for (int tick = 0; tick < 6; ++tick) {
            const MoveOutcome o = MoveAnimeStep(s, Params(mode, 0, narrow), 100000, NoRandom);
            EXPECT_TRUE(o.atEdge) << "mode " << mode << " tick " << tick;
            EXPECT_EQ(o.state.movedx, -lastStep) << "mode " << mode << " tick " << tick;
            lastStep = o.state.movedx;
            s = o.state;
        }
    }
}

core::RandomSource Seeded(std::mt19937& gen, int* calls = nullptr) {
    return [&gen, calls](int n) {
        if (calls) ++*calls;
        if (n <= 0) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(gen);
    };
}

TEST(RandomStep, EqualBoundsGiveExactlyTheMinimumAndSwappedBoundsAreOrdered) {
    std::mt19937 gen(7);
    const auto random = Seeded(gen);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(core::RandomStep(7, 7, random), 7);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        const int v = core::RandomStep(30, -10, random);
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 29);  // the maximum itself is never drawn
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 40u);  // every value from -10 to 29 turns up
}

TEST(MoveAnimeStep, RandomStepsComeAtMostEveryFiveSecondsAndNeverAtAnEdge) {
    MoveParams p = Params(2, 2, kRange);
    p.randomX = true;
    p.randomY = true;
    p.randomXMini = p.randomXMax = 9;   // a random x step can only be 9
    p.randomYMini = p.randomYMax = -4;  // and a random y step only -4
    std::mt19937 gen(1);
    const struct {
        const char* what;
        MoveState before;
        std::uint32_t now;
        bool changed;
    } cases[] = {
        {"first tick: mark 0", {400, 300, 100, 100, 1, 1, 0, 0}, 5001, true},
        {"exactly 5000 ms since the mark", {400, 300, 100, 100, 1, 1, 1000, 1000}, 6000, false},
        {"5001 ms since the mark", {400, 300, 100, 100, 1, 1, 1000, 1000}, 6001, true},
        {"clock before the mark counts by distance", {400, 300, 100, 100, 1, 1, 10000, 10000}, 4000, true},
        {"at the left edge: no random step", {40, 300, 100, 100, -1, 1, 0, 0}, 60000, false},
        {"at the bottom edge: no random x step either", {400, 700, 100, 100, 1, 1, 0, 0}, 60000, false},
    };
    for (const auto& c : cases) {
        const MoveOutcome o = MoveAnimeStep(c.before, p, c.now, Seeded(gen));
        if (c.changed) {
            EXPECT_EQ(o.state.movedx, 9) << c.what;
            EXPECT_EQ(o.state.movedy, -4) << c.what;
            EXPECT_EQ(o.state.randomTimeX, c.now) << c.what;
            EXPECT_EQ(o.state.randomTimeY, c.now) << c.what;
            EXPECT_EQ(o.state.left, c.before.left + 9) << c.what;
            EXPECT_EQ(o.state.top, c.before.top - 4) << c.what;
        } else {
            EXPECT_NE(o.state.movedx, 9) << c.what;
            EXPECT_EQ(o.state.randomTimeX, c.before.randomTimeX) << c.what;
            EXPECT_EQ(o.state.randomTimeY, c.before.randomTimeY) << c.what;
        }
    }
}

TEST(MoveAnimeStep, RandomOnOneAxisLeavesTheOtherAlone) {
    MoveParams p = Params(0, 0, kRange);
    p.randomY = true;
    p.randomYMini = 3;
    p.randomYMax = 3;
    std::mt19937 gen(3);
    const MoveOutcome o = MoveAnimeStep({400, 300, 100, 100, -7, 0, 0, 0}, p, 9000, Seeded(gen));
    EXPECT_EQ(o.state.movedx, -7);
    EXPECT_EQ(o.state.randomTimeX, 0u);
    EXPECT_EQ(o.state.movedy, 3);
    EXPECT_EQ(o.state.left, 393);
    EXPECT_EQ(o.state.top, 303);
}

TEST(CheckImgFIntersect, LaterOverlappingPictureWaits) {
    std::array<Rect, 6> r{};
    r[1] = {0, 0, 100, 100};
    r[2] = {50, 50, 150, 150};   // overlaps 1
    r[3] = {300, 0, 400, 100};   // overlaps none
    r[4] = {100, 0, 200, 100};   // touches 1 at its edge only
    r[5] = {350, 50, 450, 150};  // overlaps 3 (and not 4): 4 decides last and lets it show
    const std::array<bool, 6> moving{false, true, true, true, true, true};
    const auto v = core::CheckImgFIntersect(r, moving, {});
    EXPECT_FALSE(v[1]);  // the first keeps what it had
    EXPECT_FALSE(v[2]);
    EXPECT_TRUE(v[3]);
    EXPECT_TRUE(v[4]);
    EXPECT_TRUE(v[5]);
    // Without 4 moving, 3 has the last word on 5.
    const std::array<bool, 6> without4{false, true, true, true, false, true};
    EXPECT_FALSE(core::CheckImgFIntersect(r, without4, {})[5]);
    // A picture not moving keeps its visibility.
    const std::array<bool, 6> only1and2{false, true, true, false, false, false};
    const auto kept = core::CheckImgFIntersect(r, only1and2, {false, true, true, true, false, false});
    EXPECT_TRUE(kept[3]);
    EXPECT_FALSE(kept[2]);
}

TEST(WaitingPicture, ShowsOnlyWhenClearOfVisibleAndWaitingPictures) {
    std::array<Rect, 6> r{};
    r[1] = {0, 0, 100, 100};
    r[2] = {50, 50, 150, 150};
    r[3] = {500, 500, 600, 600};
    const struct {
        std::array<bool, 6> visible, waiting;
        bool shows;
    } cases[] = {
        {{false, true, false, false, false, false}, {false, false, true, false, false, false}, false},
        {{false, false, false, false, false, false}, {false, true, true, false, false, false}, false},
        {{false, false, false, true, false, false}, {false, false, true, false, false, false}, true},
        {{false, false, false, false, false, false}, {false, false, true, false, false, false}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(core::WaitingPictureMayShow(2, r, c.visible, c.waiting), c.shows);
}

TEST(GlidePosition, InterpolatesBetweenStepsButNeverAcrossAJump) {
    const struct {
        core::Point from, to;
        bool jumped;
        double t;
        core::Point at;
    } cases[] = {
        {{100, 200}, {110, 180}, false, 0.0, {100, 200}},  {{100, 200}, {110, 180}, false, 0.5, {105, 190}},
        {{100, 200}, {110, 180}, false, 0.25, {103, 195}}, {{100, 200}, {110, 180}, false, 1.0, {110, 180}},
        {{100, 200}, {110, 180}, false, 1.7, {110, 180}},  {{-90, 200}, {985, 200}, true, 0.1, {985, 200}},
        {{-90, 200}, {985, 200}, true, 0.0, {985, 200}},
    };
    for (const auto& c : cases) EXPECT_EQ(core::GlidePosition(c.from, c.to, c.jumped, c.t), c.at) << c.t;
}

}  // namespace

namespace {

// A picture of 80 x 60 stepping 40 right in a drawn range 300..1000 that bounces it (the moving-animation
// end-to-end test's pattern), glided as the stage glides it: at every step the glide sets out from where the
// picture is drawn at that moment, then the glide timer draws it at the fraction of the 200 ms step that has
// gone by. `fractions` are the glide timer's moments within one step; one past 1 is a tick that came late.
// Returns {furthest step place right, furthest drawn place right, nearest step place left, nearest drawn place
// left} over 40 steps, and fails on any drawn place outside its step's span.
std::array<int, 4> GlideThroughTurns(const std::vector<double>& fractions) {
    const MoveParams p = Params(core::kEdgeBounce, core::kEdgeBounce, Rect{300, 200, 1000, 700});
    MoveState s{400, 400, 80, 60, 40, 0};
    int drawn = s.left;
    std::array<int, 4> far{s.left, s.left, s.left, s.left};
    for (int tick = 0; tick < 40; ++tick) {
        const MoveOutcome o = MoveAnimeStep(s, p, 1000 + 200 * tick, NoRandom);
        EXPECT_FALSE(o.wrappedX);
        const int from = drawn, to = o.state.left;
        for (double t : fractions) {
            drawn = core::GlidePosition({from, s.top}, {to, s.top}, false, t).x;
            EXPECT_GE(drawn, std::min(from, to)) << "tick " << tick << " t " << t;
            EXPECT_LE(drawn, std::max(from, to)) << "tick " << tick << " t " << t;
            far[1] = std::max(far[1], drawn);
            far[3] = std::min(far[3], drawn);
        }
        s = o.state;
        far[0] = std::max(far[0], s.left);
        far[2] = std::min(far[2], s.left);
    }
    return far;
}

TEST(GlidePosition, NeverShowsThePictureBeyondTheStepsPlacesAtATurn) {
    // The step from 840 (right edge 920, inside 950) reaches 880; the next tick puts it 55 inside (865) and
    // turns it, so 880 is the furthest place right. On the left, 385 steps to 345 (its left edge inside 350 no
    // more), and the next tick puts it at 355 and turns it.
    const struct {
        const char* timer;
        std::vector<double> fractions;
    } cases[] = {
        {"on time", {0.075, 0.15, 0.225, 0.3, 0.375, 0.45, 0.525, 0.6, 0.675, 0.75, 0.825, 0.9, 0.975}},
        {"a late tick", {0.3, 0.9, 1.0, 1.4, 2.5}},
        {"a glide left behind by the tick", {0.1, 0.35}},
        {"the glide at the tick's moment", {0.0}},
    };
    for (const auto& c : cases) {
        const std::array<int, 4> far = GlideThroughTurns(c.fractions);
        EXPECT_EQ(far[0], 880) << c.timer;
        EXPECT_LE(far[1], 880) << c.timer;
        EXPECT_EQ(far[2], 345) << c.timer;
        EXPECT_GE(far[3], 345) << c.timer;
    }
    // A glide that keeps up reaches each step's place, the turning places included.
    const std::array<int, 4> on = GlideThroughTurns({0.5, 1.0});
    EXPECT_EQ(on[1], 880);
    EXPECT_EQ(on[3], 345);
}

}  // namespace
