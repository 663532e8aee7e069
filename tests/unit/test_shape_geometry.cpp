/*
 * Tests for the shape tool's geometry: the frame grown 10 pixels around a drag, where a line's
 * ends sit inside that frame, an arrow head's two side points, when heads are drawn, the dash
 * patterns and the wheel's rotation step. The line-end tests pass the frame from SizeFrameToDrag
 * into ShapeLineEnds, so the two functions must agree on the 10-pixel inset.
 */
#include "core/shape_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace core {
// These printers let gtest show PointF and RectF values when an expectation fails.
std::ostream& operator<<(std::ostream& os, const PointF& p) {
    return os << "(" << p.x << "," << p.y << ")";
}
std::ostream& operator<<(std::ostream& os, const RectF& r) {
    return os << "[" << r.left << "," << r.top << " " << r.width << "x" << r.height << "]";
}
}  // namespace core

namespace {

using core::PointF;
using core::RectF;

struct FrameCase {
    PointF start;
    PointF p;
    RectF frame;
};

class SizeFrameToDrag : public ::testing::TestWithParam<FrameCase> {};

TEST_P(SizeFrameToDrag, TenPixelsAroundTheDrag) {
    EXPECT_EQ(core::SizeFrameToDrag(GetParam().start, GetParam().p), GetParam().frame);
}

// The frame starts 10 pixels before the smaller coordinate and is 20 pixels larger than the drag
// on each axis. A drag from (100,50) to (40,20) gives left 30, top 10 and size 80 by 50, and a
// drag of no length still gives 20 by 20.
INSTANTIATE_TEST_SUITE_P(Directions, SizeFrameToDrag,
                         ::testing::Values(FrameCase{{100, 50}, {160, 90}, {90, 40, 80, 60}},
                                           FrameCase{{100, 50}, {40, 90}, {30, 40, 80, 60}},
                                           FrameCase{{100, 50}, {160, 20}, {90, 10, 80, 50}},
                                           FrameCase{{100, 50}, {40, 20}, {30, 10, 80, 50}},
                                           FrameCase{{100, 50}, {100, 50}, {90, 40, 20, 20}},
                                           FrameCase{{100, 50}, {300, 50}, {90, 40, 220, 20}}));

struct EndsCase {
    PointF start;
    PointF p;
    PointF a;
    PointF b;
};

class ShapeLineEnds : public ::testing::TestWithParam<EndsCase> {};

// Point a always matches the drag start and b the pointer, each at the inset corner on its own
// side of the drag.
TEST_P(ShapeLineEnds, ByDirectionFromStart) {
    const EndsCase& c = GetParam();
    const RectF f = core::SizeFrameToDrag(c.start, c.p);
    EXPECT_EQ(core::ShapeLineEnds(c.start, c.p, f.width, f.height), (core::LineEnds{c.a, c.b}));
}

// In a 100 x 60 picture (an 80 x 40 drag).
INSTANTIATE_TEST_SUITE_P(Directions, ShapeLineEnds,
                         ::testing::Values(EndsCase{{200, 200}, {280, 240}, {10, 10}, {90, 50}},
                                           EndsCase{{200, 200}, {280, 160}, {10, 50}, {90, 10}},
                                           EndsCase{{200, 200}, {120, 240}, {90, 10}, {10, 50}},
                                           EndsCase{{200, 200}, {120, 160}, {90, 50}, {10, 10}}));

TEST(ShapeLineEnds, LineFromLowerRightToUpperLeftHasItsHeadWhereTheDragBegan) {
    const PointF start{300, 300}, p{220, 250};
    const RectF f = core::SizeFrameToDrag(start, p);
    const core::LineEnds e = core::ShapeLineEnds(start, p, f.width, f.height);
    // The picture's lower-right inset corner is the drag start on the canvas.
    EXPECT_EQ(e.a, (PointF{f.width - 10, f.height - 10}));
    // The frame is at (210,240) with size 100 by 70, which puts a at (90,60), and that adds back
    // to the start (300,300).
    EXPECT_EQ(f.left + e.a.x, start.x);
    EXPECT_EQ(f.top + e.a.y, start.y);
    const auto head = core::ArrowHeadPoints(e.b, e.a);  // the single arrow's head
    ASSERT_TRUE(head);
    // The limit follows from sqrt(15 * 15 + 10 * 10) = 18.03, so each head point stays that close
    // to the tip.
    for (const PointF& q : *head) EXPECT_LT(std::hypot(q.x - e.a.x, q.y - e.a.y), 18.1);
}

TEST(ShapeLineEnds, HorizontalDragRunsAlongYTenWithHeads) {
    const PointF start{50, 80}, p{150, 80};
    const RectF f = core::SizeFrameToDrag(start, p);
    EXPECT_EQ(f.height, 20);
    const core::LineEnds e = core::ShapeLineEnds(start, p, f.width, f.height);
    EXPECT_EQ(e.a, (PointF{10, 10}));
    EXPECT_EQ(e.b, (PointF{110, 10}));
    EXPECT_TRUE(core::ArrowHeadsShown(f.width, f.height));
}

struct HeadCase {
    PointF from;
    PointF tip;
    PointF first;
    PointF second;
};

class ArrowHeadPoints : public ::testing::TestWithParam<HeadCase> {};

TEST_P(ArrowHeadPoints, FifteenBackTenAside) {
    const HeadCase& c = GetParam();
    const auto head = core::ArrowHeadPoints(c.from, c.tip);
    ASSERT_TRUE(head);
    EXPECT_NEAR((*head)[0].x, c.first.x, 1e-4);
    EXPECT_NEAR((*head)[0].y, c.first.y, 1e-4);
    EXPECT_NEAR((*head)[1].x, c.second.x, 1e-4);
    EXPECT_NEAR((*head)[1].y, c.second.y, 1e-4);
}

// The side points lie 15 back from the tip and 10 to each side. For (30,40) the unit direction is
// (0.6,0.8), 15 back is (21,28), and adding 10 * (-0.8,0.6) gives (13,34). A 2-pixel shaft still
// puts the points 15 back, at x = -3.
INSTANTIATE_TEST_SUITE_P(Directions, ArrowHeadPoints,
                         ::testing::Values(HeadCase{{0, 0}, {100, 0}, {85, 10}, {85, -10}},
                                           HeadCase{{100, 0}, {0, 0}, {15, -10}, {15, 10}},
                                           HeadCase{{0, 0}, {0, 100}, {-10, 85}, {10, 85}},
                                           HeadCase{{0, 0}, {30, 40}, {13, 34}, {29, 22}},
                                           HeadCase{{10, 10}, {12, 10}, {-3, 20}, {-3, 0}}));

TEST(ArrowHeadPoints, NoHeadWithoutDirection) {
    // Equal points give no direction, so no head is returned.
    EXPECT_FALSE(core::ArrowHeadPoints({5, 7}, {5, 7}));
}

struct HeadsShownCase {
    float w;
    float h;
    bool shown;
};

class ArrowHeadsShown : public ::testing::TestWithParam<HeadsShownCase> {};

TEST_P(ArrowHeadsShown, WiderOrTallerThanFifteen) {
    EXPECT_EQ(core::ArrowHeadsShown(GetParam().w, GetParam().h), GetParam().shown);
}

// Heads are shown once either side exceeds 15, so 15 by 15 and a zero size show none.
INSTANTIATE_TEST_SUITE_P(Sizes, ArrowHeadsShown,
                         ::testing::Values(HeadsShownCase{15, 15, false}, HeadsShownCase{16, 15, true},
                                           HeadsShownCase{15, 16, true}, HeadsShownCase{20, 20, true},
                                           HeadsShownCase{0, 0, false}));

TEST(DashPattern, SolidHasNoGapsDashAndDotAlternate) {
    EXPECT_TRUE(core::DashPattern(core::LineStyle::Solid).empty());
    for (core::LineStyle s : {core::LineStyle::Dash, core::LineStyle::Dot}) {
        const auto p = core::DashPattern(s);
        // The patterns alternate drawn and gap lengths, so they come in pairs.
        ASSERT_EQ(p.size() % 2, 0u);
        for (float v : p) EXPECT_GT(v, 0);
    }
    // A dash is longer than a dot, with the same gap.
    EXPECT_GT(core::DashPattern(core::LineStyle::Dash)[0], core::DashPattern(core::LineStyle::Dot)[0]);
    EXPECT_EQ(core::DashPattern(core::LineStyle::Dash)[1], core::DashPattern(core::LineStyle::Dot)[1]);
}

struct WheelCase {
    float angle;
    int delta;
    float next;
};

class WheelRotation : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelRotation, FiveDegreesPerNotchWithoutWrap) {
    EXPECT_EQ(core::WheelRotation(GetParam().angle, GetParam().delta), GetParam().next);
}

// Only the sign of delta matters: -1 steps back 5 just as -120 does, and 0 also steps back. The
// angle is not wrapped at 360.
INSTANTIATE_TEST_SUITE_P(Notches, WheelRotation,
                         ::testing::Values(WheelCase{0, 120, 5}, WheelCase{0, -120, -5},
                                           WheelCase{90, 120, 95}, WheelCase{355, 120, 360},
                                           WheelCase{-355, -1, -360}, WheelCase{10, 0, 5}));

// Each forward notch adds 5 to the previous result, so three calls accumulate to 15.
TEST(WheelRotation, ThreeNotchesForwardGiveFifteen) {
    float a = 0;
    for (int i = 0; i < 3; ++i) a = core::WheelRotation(a, 120);
    EXPECT_EQ(a, 15);
}

}  // namespace
