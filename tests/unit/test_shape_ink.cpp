#include "core/shape_ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using core::LineStyle;
using core::ShapeKind;

constexpr std::uint32_t kClear = 0x00FFFFFF;  // the shape picture's cleared background
constexpr std::uint32_t kPen = 0xFF4169E1;

// A picture for a drag of dx x dy from the origin (the frame adds the margin on every side), with the shape drawn.
core::ArgbBitmap Drawn(ShapeKind shape, float dx, float dy, float width = 3, std::uint32_t color = kPen,
                       LineStyle style = LineStyle::Solid) {
    core::ArgbBitmap picture(static_cast<int>(dx) + 20, static_cast<int>(dy) + 20, kClear);
    EXPECT_TRUE(core::DrawShapeInk(picture, {shape, {0, 0}, {dx, dy}, width, color, style}));
    return picture;
}

int Alpha(const core::ArgbBitmap& p, int x, int y) {
    return static_cast<int>(p.at(x, y) >> 24);
}

// What a column (or row) of pixels across a side shows: pixel i spans [i, i + 1) in the shapes' coordinates,
// so a pen 3 wide on the line 10 covers [8.5, 11.5]: half of 8, all of 9 and 10, half of 11.
constexpr int kAcross[] = {7, 8, 9, 10, 11, 12};
constexpr int kAcrossAlpha[] = {0, 128, 255, 255, 128, 0};

void ExpectAcross(const core::ArgbBitmap& p, bool columns, int at, int offset, const std::string& what) {
    for (int i = 0; i < 6; ++i) {
        const int c = offset + kAcross[i];
        const int x = columns ? c : at, y = columns ? at : c;
        EXPECT_NEAR(Alpha(p, x, y), kAcrossAlpha[i], 3) << what << " at " << x << "," << y;
        if (kAcrossAlpha[i] == 255) {
            EXPECT_EQ(p.at(x, y), kPen) << what << ": a pixel wholly inside is the pen colour";
        }
        if (kAcrossAlpha[i] == 0) {
            EXPECT_EQ(p.at(x, y), kClear) << what << " at " << x << "," << y;
        }
    }
}

// The closed shapes stand on the dragged rectangle: their sides (the ellipse's extreme points) lie on the
// lines 10 and w - 10, 10 and h - 10 of the picture, and they cover the pixels there by the share inside.
TEST(ShapeInk, OutlinesStandOnTheDraggedRectangleWithSoftEdges) {
    for (const ShapeKind shape : {ShapeKind::Rectangle, ShapeKind::Ellipse, ShapeKind::RoundRect}) {
        const std::string name = "shape " + std::to_string(static_cast<int>(shape));
        const core::ArgbBitmap p = Drawn(shape, 200, 150);  // 220 x 170
        ExpectAcross(p, true, 85, 0, name + " left");
        ExpectAcross(p, true, 84, 200, name + " right");  // the line 210: columns 208 to 211
        ExpectAcross(p, false, 110, 0, name + " top");
        ExpectAcross(p, false, 109, 150, name + " bottom");
        EXPECT_EQ(p.at(110, 85), kClear) << name << ": the inside stays empty";
    }
    // The corners: the rectangle's are square, the rounded rectangle's and the ellipse's are cut.
    EXPECT_EQ(Drawn(ShapeKind::Rectangle, 200, 150).at(9, 9), kPen);
    // The rounded corner is the quarter circle about (30, 30) of radius 20: pixel 15's middle lies on it.
    EXPECT_EQ(Drawn(ShapeKind::RoundRect, 200, 150).at(10, 10), kClear);
    EXPECT_EQ(Drawn(ShapeKind::RoundRect, 200, 150).at(13, 13), kClear);
    EXPECT_EQ(Drawn(ShapeKind::RoundRect, 200, 150).at(15, 15), kPen);
    EXPECT_EQ(Drawn(ShapeKind::Ellipse, 200, 150).at(30, 30), kClear);
}

// Closed outlines drawn solid are mirror-symmetric about their picture's middle, whatever the pen.
TEST(ShapeInk, ClosedOutlinesAreSymmetric) {
    for (const ShapeKind shape : {ShapeKind::Rectangle, ShapeKind::Ellipse, ShapeKind::RoundRect}) {
        for (const float width : {1.0f, 3.0f, 8.0f}) {
            for (const auto& [dx, dy] : {std::pair{120.0f, 70.0f}, std::pair{35.0f, 33.0f}}) {
                const core::ArgbBitmap p = Drawn(shape, dx, dy, width);
                const int w = p.width(), h = p.height();
                int soft = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        ASSERT_NEAR(Alpha(p, x, y), Alpha(p, w - 1 - x, y), 2)
                            << static_cast<int>(shape) << " w" << width << " " << dx << " at " << x << "," << y;
                        ASSERT_NEAR(Alpha(p, x, y), Alpha(p, x, h - 1 - y), 2)
                            << static_cast<int>(shape) << " w" << width << " " << dx << " at " << x << "," << y;
                        soft += Alpha(p, x, y) > 0 && Alpha(p, x, y) < 255;
                    }
                if (shape == ShapeKind::Ellipse) {
                    EXPECT_GT(soft, dx) << "an ellipse's edges are soft";
                }
            }
        }
    }
}

// A line runs between the dragged corners with flat ends; dashes and dots are 3 and 1 widths on and 1 off,
// their ends on pixel borders (the line starts on one), so whole pixels are on or off.
TEST(ShapeInk, LinesAndTheirStyles) {
    struct Case {
        LineStyle style;
        int on, off;
    } const cases[] = {{LineStyle::Solid, 200, 0}, {LineStyle::Dash, 9, 3}, {LineStyle::Dot, 3, 3}};
    for (const Case& c : cases) {
        const core::ArgbBitmap p = Drawn(ShapeKind::Line, 200, 0, 3, kPen, c.style);  // 220 x 20, along y = 10
        for (int x = 0; x < p.width(); ++x) {
            const bool on = x >= 10 && x < 210 && (x - 10) % (c.on + c.off) < c.on;
            for (const int y : {9, 10}) EXPECT_EQ(p.at(x, y), on ? kPen : kClear) << c.on << " at " << x << "," << y;
            EXPECT_NEAR(Alpha(p, x, 8), on ? 128 : 0, 3) << c.on << " at " << x;
            EXPECT_EQ(p.at(x, 7), kClear);
        }
    }
    // Dragged up and to the right the line joins the bottom-left corner to the top-right one, (10, 110) to
    // (110, 10): the pixels whose middles lie on it (x + y = 119) are wholly inside a pen 2 wide; those of the
    // other diagonal stay empty.
    core::ArgbBitmap p(120, 120, kClear);
    ASSERT_TRUE(core::DrawShapeInk(p, {ShapeKind::Line, {0, 0}, {100, -100}, 2, kPen, LineStyle::Solid}));
    for (const int x : {12, 40, 59, 60, 90, 106}) EXPECT_EQ(p.at(x, 119 - x), kPen) << x;
    for (const int x : {12, 40, 90, 106}) EXPECT_EQ(p.at(x, x), kClear) << x;
    // Beside it, middles 0.71 off the line: all but the corner triangle of 0.17 beyond the pen's edge.
    EXPECT_NEAR(Alpha(p, 59, 59), 211, 3);
    EXPECT_NEAR(Alpha(p, 60, 60), 211, 3);
}

// An arrow's head is two barbs 15 back and 10 aside from the tip: the single arrow's at the drag's start, the
// double arrow's at both ends. Where barbs and shaft overlap a pixel is inked once: a translucent pen never
// comes out darker than itself.
TEST(ShapeInk, ArrowHeadsAndOverlapsInkedOnce) {
    constexpr std::uint32_t kMarker = 0x60E13030;
    struct Case {
        ShapeKind shape;
        bool atStart, atEnd;
    } const cases[] = {{ShapeKind::Line, false, false},
                       {ShapeKind::SingleArrow, true, false},
                       {ShapeKind::BothArrow, true, true}};
    for (const Case& c : cases) {
        for (const std::uint32_t color : {kPen, kMarker}) {
            const core::ArgbBitmap p = Drawn(c.shape, 200, 0, 3, color);  // along y = 10 from x = 10 to 210
            // A barb's middle passes (17.5, 5) and (17.5, 15) near the start, (202.5, 5) and (202.5, 15) near
            // the end: the pixels there are wholly inside it.
            for (const int y : {4, 15}) {
                EXPECT_EQ(p.at(17, y), c.atStart ? color : kClear) << static_cast<int>(c.shape) << " y " << y;
                EXPECT_EQ(p.at(202, y), c.atEnd ? color : kClear) << static_cast<int>(c.shape) << " y " << y;
            }
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x) {
                    const std::uint32_t v = p.at(x, y);
                    if (v == kClear) continue;
                    ASSERT_EQ(v & 0xFFFFFF, color & 0xFFFFFF) << x << "," << y;
                    ASSERT_LE(v >> 24, color >> 24) << "inked twice at " << x << "," << y;
                }
        }
    }
}

// The pictures (the balloon and the stamp) and the free line are not outlines: nothing is drawn.
TEST(ShapeInk, PicturesAreLeftAlone) {
    for (const ShapeKind shape : {ShapeKind::Fukidashi, ShapeKind::Stanp, ShapeKind::Free}) {
        core::ArgbBitmap p(40, 40, kClear);
        EXPECT_FALSE(core::DrawShapeInk(p, {shape, {0, 0}, {20, 20}, 3, kPen, LineStyle::Solid}));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(p.at(x, y), kClear);
    }
    core::ArgbBitmap empty;
    EXPECT_FALSE(core::DrawShapeInk(empty, {ShapeKind::Ellipse, {0, 0}, {20, 20}, 3, kPen, LineStyle::Solid}));
}

}  // namespace
