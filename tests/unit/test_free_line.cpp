/*
 * Tests the free-line tool: when a pointer move is far enough to count as a step, how FreeLineStep
 * draws a segment and moves the caller's old point only on such a step, how the eraser variant
 * clears a square around the new point, clipped to the layer and scaled by its half side, how
 * DrawFreeLineSegment rasterises a round-capped line compared against true geometric distance, and
 * how a half-transparent pen blends through BlendSourceOver on straight ARGB. The background value
 * is the canvas background that erasing writes back.
 */
#include "core/free_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/argb_blend.h"

namespace {

constexpr std::uint32_t kBackground = 0x01FFFFFF;
constexpr std::uint32_t kInk = 0xFF4169E1;

// One movement check: the pen width, the move from the old point in x and in y, and whether a step
// is then due.
struct StepCase {
    int width;
    float dx;
    float dy;
    bool due;
};

class FreeLineStepDue : public ::testing::TestWithParam<StepCase> {};

// A step is due once the move along either axis reaches min(width, 7): width 2 steps at 2 pixels,
// width 20 already at 7. The axes count separately, so (-6.9, 6.9) stays short of 7 though its
// length is about 9.8, and (-1.5, 1.9) short of 2.
TEST_P(FreeLineStepDue, MinOfWidthAndSeven) {
    const StepCase& c = GetParam();
    const core::PointF old{100, 100};
    EXPECT_EQ(core::FreeLineStepDue(old, {old.x + c.dx, old.y + c.dy}, c.width), c.due)
        << "width " << c.width << " move " << c.dx << "," << c.dy;
}

INSTANTIATE_TEST_SUITE_P(Widths, FreeLineStepDue,
                         ::testing::Values(StepCase{2, 1, 1, false}, StepCase{2, 2, 0, true},
                                           StepCase{2, 0, -2, true}, StepCase{2, -1.5f, 1.9f, false},
                                           StepCase{20, 6, 6, false}, StepCase{20, 7, 0, true},
                                           StepCase{20, 0, -7, true}, StepCase{20, -6.9f, 6.9f, false},
                                           StepCase{7, 6, 0, false}, StepCase{7, 7, 0, true},
                                           StepCase{1, 1, 0, true}, StepCase{1, 0.5f, 0.5f, false}));

// An old point of (0, 0) means no stroke has begun: FreeLineStep neither draws nor moves it,
// however far the new point is.
TEST(FreeLineStep, NoStrokeWhileOldPointIsOrigin) {
    EXPECT_FALSE(core::FreeLineStepDue({0, 0}, {50, 50}, 3));
    core::ArgbBitmap layer(60, 60, kBackground);
    core::PointF old{0, 0};
    const auto r = core::FreeLineStep(layer, old, {50, 50}, {3, kInk, false});
    EXPECT_FALSE(r.stepped);
    EXPECT_EQ(old, (core::PointF{0, 0}));
    EXPECT_EQ(layer.at(50, 50), kBackground);
}

// With width 20 the threshold is 7: a (6, 5) move leaves old and the layer untouched, a (7, 5)
// move draws from (20, 20) to (27, 25) and moves old there. The dirty rectangle is the endpoints'
// box grown by half the width, right and bottom exclusive: 20 − 10 = 10 to 27 + 10 + 1 = 38, and
// down to 25 + 10 + 1 = 36.
TEST(FreeLineStep, AdvancesOnlyByWholeSteps) {
    core::ArgbBitmap layer(100, 100, kBackground);
    core::PointF old{20, 20};
    const core::FreeLinePen pen{20, kInk, false};
    EXPECT_FALSE(core::FreeLineStep(layer, old, {26, 25}, pen).stepped);
    EXPECT_EQ(old, (core::PointF{20, 20}));
    EXPECT_EQ(layer.at(20, 20), kBackground);
    const auto r = core::FreeLineStep(layer, old, {27, 25}, pen);
    EXPECT_TRUE(r.stepped);
    EXPECT_EQ(old, (core::PointF{27, 25}));
    EXPECT_EQ(layer.at(20, 20), kInk);
    EXPECT_EQ(layer.at(27, 25), kInk);
    EXPECT_EQ(r.dirty, (core::Rect{10, 10, 38, 36}));
}

// With the erase flag a step clears only a 10 x 10 square centred on the new point, columns and
// rows 15..24 around (20, 20), to the canvas background; the path from the old point is not
// cleared, so exactly 100 pixels change.
TEST(EraseSquare, ClearsTenByTenToCanvasBackground) {
    core::ArgbBitmap layer(40, 40, kInk);
    core::PointF old{10, 10};
    const auto r = core::FreeLineStep(layer, old, {20, 20}, {3, kInk, true});
    ASSERT_TRUE(r.stepped);
    EXPECT_EQ(r.dirty, (core::Rect{15, 15, 25, 25}));
    EXPECT_EQ(old, (core::PointF{20, 20}));
    int cleared = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 15 && x < 25 && y >= 15 && y < 25;
            EXPECT_EQ(layer.at(x, y), inside ? 0x01FFFFFFu : kInk) << x << "," << y;
            cleared += inside;
        }
    EXPECT_EQ(cleared, 100);
}

TEST(EraseSquare, ClippedAtTheLayerEdge) {
    core::ArgbBitmap layer(30, 30, kInk);
    // The square around (2, 28) would span columns -3..6 and rows 23..32; the rectangle returned
    // is clipped to the 30 x 30 layer, and a square wholly outside returns the empty rectangle.
    EXPECT_EQ(core::EraseSquare(layer, {2, 28}), (core::Rect{0, 23, 7, 30}));
    EXPECT_EQ(layer.at(0, 29), kBackground);
    EXPECT_EQ(layer.at(7, 29), kInk);
    EXPECT_EQ(core::EraseSquare(layer, {-20, -20}), core::Rect{});
}

// On a 200 % display the eraser's half side is 10: a 20 x 20 square (a free-line step carries it).
TEST(EraseSquare, ScaledSquareAtTwiceTheDesignDpi) {
    core::ArgbBitmap layer(60, 60, kInk);
    core::PointF old{10, 10};
    // The fourth pen value is the half side: 10 around (30, 30) clears columns and rows 20..39.
    const auto r = core::FreeLineStep(layer, old, {30, 30}, {3, kInk, true, 10});
    EXPECT_EQ(r.dirty, (core::Rect{20, 20, 40, 40}));
    EXPECT_EQ(layer.at(20, 20), kBackground);
    EXPECT_EQ(layer.at(39, 39), kBackground);
    EXPECT_EQ(layer.at(40, 39), kInk);
    EXPECT_EQ(layer.at(19, 30), kInk);
    // A nonsensical size is kept to one pixel each side rather than a negative square.
    core::ArgbBitmap small(10, 10, kInk);
    // A half side of -4 is raised to 1, so the square around (5, 5) covers only 4..5.
    EXPECT_EQ(core::EraseSquare(small, {5, 5}, -4), (core::Rect{4, 4, 6, 6}));
}

// Euclidean distance from (px, py) to segment ab: the projection parameter t is clamped to [0, 1]
// so points past either end measure to that endpoint, and a zero-length segment measures to a.
double DistanceToSegment(double px, double py, core::PointF a, core::PointF b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - a.x - t * dx, py - a.y - t * dy);
}

struct SegmentCase {
    core::PointF a;
    core::PointF b;
    int width;
};

class FreeLineSegment : public ::testing::TestWithParam<SegmentCase> {};

// Every pixel well inside the line is drawn, nothing clearly outside it is, and all of it lies in the
// reported rectangle.
TEST_P(FreeLineSegment, PixelsLandOnTheSegmentOnly) {
    const SegmentCase& c = GetParam();
    core::ArgbBitmap layer(80, 60, kBackground);
    const core::Rect dirty = core::DrawFreeLineSegment(layer, c.a, c.b, c.width, kInk);
    // Pixels within half a pixel of the radius may go either way; only those at least 0.5 inside
    // must be ink and those more than 0.5 outside must stay background.
    const double r = c.width / 2.0;
    int drawn = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const double d = DistanceToSegment(x, y, c.a, c.b);
            const bool ink = layer.at(x, y) == kInk;
            // Each pixel is exactly ink or untouched background: an opaque pen leaves no blended
            // edge pixels.
            ASSERT_TRUE(ink || layer.at(x, y) == kBackground);
            if (d <= r - 0.5) {
                EXPECT_TRUE(ink) << x << "," << y;
            }
            if (d > r + 0.5) {
                EXPECT_FALSE(ink) << x << "," << y;
            }
            if (ink) {
                ++drawn;
                EXPECT_TRUE(x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom)
                    << x << "," << y;
            }
        }
    EXPECT_GT(drawn, 0);
    EXPECT_GE(dirty.left, 0);
    EXPECT_LE(dirty.right, 80);
}

// Cases cover horizontal, vertical, shallow and steep lines, a zero-length segment drawn as a
// round dot, one running off the layer and one with fractional endpoints.
INSTANTIATE_TEST_SUITE_P(
    Segments, FreeLineSegment,
    ::testing::Values(SegmentCase{{10, 20}, {40, 20}, 5}, SegmentCase{{30, 5}, {30, 50}, 2},
                      SegmentCase{{5, 5}, {60, 47}, 1}, SegmentCase{{70, 10}, {12, 33}, 20},
                      SegmentCase{{40, 30}, {40, 30}, 9}, SegmentCase{{-10, 30}, {20, 70}, 7},
                      SegmentCase{{33.5f, 12.25f}, {47.75f, 40.5f}, 3}));

TEST(FreeLineSegment, HorizontalLineExactRows) {
    core::ArgbBitmap layer(60, 40, kBackground);
    core::DrawFreeLineSegment(layer, {10, 20}, {40, 20}, 5, kInk);
    // Width 5 gives radius 2.5 around row 20, so rows 18..22 are inked and rows 17 and 23, at
    // distance 3, are not.
    for (int y = 16; y <= 24; ++y) {
        const bool band = y >= 18 && y <= 22;
        EXPECT_EQ(layer.at(25, y) == kInk, band) << y;
    }
    // Round ends: the middle row reaches 2 pixels past each end, the outer rows 1.
    EXPECT_EQ(layer.at(8, 20), kInk);
    EXPECT_EQ(layer.at(7, 20), kBackground);
    EXPECT_EQ(layer.at(42, 20), kInk);
    EXPECT_EQ(layer.at(43, 20), kBackground);
    EXPECT_EQ(layer.at(9, 18), kInk);
    EXPECT_EQ(layer.at(8, 18), kBackground);
    EXPECT_EQ(layer.at(41, 22), kInk);
    EXPECT_EQ(layer.at(42, 22), kBackground);
}

TEST(FreeLineSegment, MarkerBlendsOverStraightPixels) {
    core::ArgbBitmap layer(40, 20, kBackground);
    for (int x = 20; x < 40; ++x)
        for (int y = 0; y < 20; ++y) layer.at(x, y) = 0xFFFFFFFF;
    // The marker is blended, not written: over opaque white its green and blue become 255 · (255 −
    // 0x30) / 255 = 207 = 0xCF while red stays 255.
    core::DrawFreeLineSegment(layer, {5, 10}, {35, 10}, 3, 0x30FF0000);
    EXPECT_EQ(layer.at(10, 10), 0x31FF0404u);  // over the canvas background
    EXPECT_EQ(layer.at(30, 10), 0xFFFFCFCFu);  // over opaque white
    EXPECT_EQ(layer.at(10, 5), kBackground);
    // An opaque pen over the marker writes its exact value.
    core::DrawFreeLineSegment(layer, {5, 10}, {35, 10}, 1, kInk);
    EXPECT_EQ(layer.at(10, 10), kInk);
}

TEST(FreeLineSegment, FarOrInvalidPointsDrawNothingOutsideTheLayer) {
    const float nan = std::nanf("");
    core::ArgbBitmap layer(30, 20, kBackground);
    // Coordinates far beyond the layer, or NaN, give an empty rectangle and touch nothing.
    EXPECT_EQ(core::DrawFreeLineSegment(layer, {1e30f, 5}, {2e30f, 5}, 5, kInk), core::Rect{});
    EXPECT_EQ(core::DrawFreeLineSegment(layer, {nan, 5}, {10, 5}, 5, kInk), core::Rect{});
    EXPECT_EQ(core::EraseSquare(layer, {-1e30f, 1e30f}), core::Rect{});
    EXPECT_EQ(core::EraseSquare(layer, {nan, 3}), core::Rect{});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(layer.at(x, y), kBackground);
    // A segment from far away still crosses the layer where it should.
    const core::Rect dirty = core::DrawFreeLineSegment(layer, {-1e9f, 10}, {1e9f, 10}, 3, kInk);
    // Width 3 around row 10 covers rows 9..11, and the line is cut to the layer's 30 columns.
    EXPECT_EQ(dirty, (core::Rect{0, 9, 30, 12}));
    EXPECT_EQ(layer.at(15, 9), kInk);
    EXPECT_EQ(layer.at(15, 8), kBackground);
    EXPECT_EQ(layer.at(0, 10), kInk);
    EXPECT_EQ(layer.at(29, 11), kInk);
    EXPECT_EQ(layer.at(15, 12), kBackground);
}

struct BlendCase {
    std::uint32_t dst;
    std::uint32_t src;
    std::uint32_t out;
};

class SourceOver : public ::testing::TestWithParam<BlendCase> {};

// Blends src over dst in straight ARGB: a transparent source leaves dst, an opaque one replaces
// it, and two half-transparent pixels give alpha 0x80 + 0x80 · (255 − 0x80) / 255, about 0xC0.
TEST_P(SourceOver, StraightArgb) {
    EXPECT_EQ(core::BlendSourceOver(GetParam().dst, GetParam().src), GetParam().out)
        << std::hex << GetParam().dst << " " << GetParam().src;
}

INSTANTIATE_TEST_SUITE_P(Values, SourceOver,
                         ::testing::Values(BlendCase{0x01FFFFFF, 0xFF123456, 0xFF123456},
                                           BlendCase{0x01FFFFFF, 0x00FFFFFF, 0x01FFFFFF},
                                           BlendCase{0x00000000, 0x30FF0000, 0x30FF0000},
                                           BlendCase{0xFFFFFFFF, 0x30FF0000, 0xFFFFCFCF},
                                           BlendCase{0xFF000000, 0x80FFFFFF, 0xFF808080},
                                           BlendCase{0x80FF0000, 0x800000FF, 0xC05500AA}));

}  // namespace
