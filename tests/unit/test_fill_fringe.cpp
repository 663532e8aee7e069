// The bucket fill inside smooth outlines drawn by the coverage rasteriser: the outline's soft inner edge
// takes the fill instead of what lay under it, so no ring of the old inside colour is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/argb_blend.h"
#include "core/coverage_raster.h"
#include "core/fill_region.h"
#include "core/rotate_blend.h"
#include "core/shape_ink.h"

namespace {

constexpr std::uint32_t kBackground = 0x01FFFFFF;  // the memo layer's see-through background
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr std::uint32_t kInk = 0xFF4169E1;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kMarkerGreen = 0x3020C040;

struct Pm {
    double a, r, g, b;
};

Pm Premultiplied(std::uint32_t p) {
    const double a = p >> 24;
    return {a, ((p >> 16) & 0xFF) * a / 255, ((p >> 8) & 0xFF) * a / 255, (p & 0xFF) * a / 255};
}

// How far p lies, premultiplied and in steps of 1/255, from every blend of `from` and `to`.
double OffBlend(std::uint32_t p, std::uint32_t from, std::uint32_t to) {
    const Pm q = Premultiplied(p), f = Premultiplied(from), o = Premultiplied(to);
    const Pm d{o.a - f.a, o.r - f.r, o.g - f.g, o.b - f.b};
    const Pm e{q.a - f.a, q.r - f.r, q.g - f.g, q.b - f.b};
    const double dd = d.a * d.a + d.r * d.r + d.g * d.g + d.b * d.b;
    const double t = dd > 0 ? std::clamp((e.a * d.a + e.r * d.r + e.g * d.g + e.b * d.b) / dd, 0.0, 1.0) : 0;
    return std::max({std::fabs(e.a - t * d.a), std::fabs(e.r - t * d.r), std::fabs(e.g - t * d.g),
                     std::fabs(e.b - t * d.b)});
}

// A closed outline drawn smooth onto the layer with the given pen.
void DrawOutline(core::ArgbBitmap& layer, const std::vector<core::PointD>& path, double width,
                 std::uint32_t ink) {
    core::Coverage c(layer.bounds());
    core::StrokePath(c, path, true, width);
    core::PaintCoverage(layer, core::ResolveMask(c), ink);
}

// Whether (x, y) lies inside the closed path (even-odd rule).
bool Inside(const std::vector<core::PointD>& path, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const core::PointD a = path[i], b = path[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

enum class Shape { Ellipse, Slanted, EllipseCutByTop, LongEllipse };

struct FringeCase {
    const char* name;
    Shape shape;
    double width;
    std::uint32_t background, ink, fill;
};

std::vector<core::PointD> PathOf(Shape s) {
    switch (s) {
        case Shape::Ellipse:
            return core::EllipsePath(6.3, 5.7, 51.4, 33.2);
        case Shape::Slanted:
            return {{10.2, 8.6}, {52.7, 14.1}, {47.3, 38.8}, {6.4, 31.5}};
        case Shape::EllipseCutByTop:
            // Half of it above the layer: the region runs along the top row.
            return core::EllipsePath(8.4, -17.3, 44.6, 40.5);
        case Shape::LongEllipse:
            // Across several 64-pixel words of a row.
            return core::EllipsePath(9.6, 4.3, 175.3, 38.9);
    }
    return {};
}

class FillFringeTable : public testing::TestWithParam<FringeCase> {};

// Inside the outline's centre line every pixel is the fill, the ink, or a blend of the two; nothing of the
// old inside colour is left. Outside it nothing changes.
TEST_P(FillFringeTable, NoPixelOfTheOldInsideColourIsLeft) {
    const FringeCase& c = GetParam();
    core::ArgbBitmap layer(c.shape == Shape::LongEllipse ? 200 : 64, 48, c.background);
    const std::vector<core::PointD> path = PathOf(c.shape);
    DrawOutline(layer, path, c.width, c.ink);
    const core::ArgbBitmap before = layer;
    int seedX = c.shape == Shape::LongEllipse ? 97 : 32, seedY = 24;
    if (c.shape == Shape::EllipseCutByTop) seedY = 1;
    ASSERT_EQ(layer.at(seedX, seedY), c.background);
    const core::Rect dirty = core::FillRegion(layer, seedX, seedY, c.fill);
    ASSERT_GT(dirty.width(), 0);
    int softEdge = 0;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            const std::uint32_t was = before.at(x, y), now = layer.at(x, y);
            if (!Inside(path, x, y)) {
                EXPECT_EQ(now, was) << c.name << " outside at " << x << "," << y;
                continue;
            }
            if (was != c.background && was != c.ink) ++softEdge;
            EXPECT_LE(OffBlend(now, c.fill, c.ink), 3.0)
                << c.name << " at " << x << "," << y << std::hex << ": was " << was << ", now " << now;
            if (now != was) {
                EXPECT_TRUE(x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom)
                    << c.name << " changed outside the reported rectangle";
            }
        }
    // The fixture must have a soft inner edge to take over, or the test shows nothing.
    EXPECT_GT(softEdge, 20) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillFringeTable,
    testing::Values(
        FringeCase{"EllipseOverSeeThroughLayer", Shape::Ellipse, 3, kBackground, kInk, kRed},
        FringeCase{"ThinEllipse", Shape::Ellipse, 2, kBackground, kInk, kRed},
        FringeCase{"WideEllipse", Shape::Ellipse, 7.5, kBackground, kInk, kRed},
        FringeCase{"EllipseOverOpaqueBackground", Shape::Ellipse, 3, kOpaqueWhite, kInk, kRed},
        FringeCase{"SlantedOverSeeThroughLayer", Shape::Slanted, 3, kBackground, kInk, kRed},
        FringeCase{"SlantedOverOpaqueBackground", Shape::Slanted, 4, kOpaqueWhite, kRed, kInk},
        FringeCase{"MarkerFill", Shape::Ellipse, 3, kBackground, kInk, kMarkerGreen},
        FringeCase{"FillInTheInksOwnColour", Shape::Slanted, 3, kBackground, kInk, kInk},
        FringeCase{"RegionAlongTheTopEdge", Shape::EllipseCutByTop, 3, kBackground, kInk, kRed},
        FringeCase{"AcrossWordsOverSeeThroughLayer", Shape::LongEllipse, 3, kBackground, kInk, kRed},
        FringeCase{"AcrossWordsOverOpaqueBackground", Shape::LongEllipse, 2.5, kOpaqueWhite, kInk, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

// A pixel beside the region whose colour is no blend of the old inside colour and a neighbour keeps its
// value, as do crisp outlines.
TEST(FillFringe, PixelOnNoBlendIsLeftAlone) {
    struct Case {
        const char* name;
        std::uint32_t background, odd;
    };
    for (const Case& c : {Case{"opaque other colour over see-through layer", kBackground, 0xFF20C020},
                          Case{"part-transparent other hue beside the ink", kBackground, 0x80FF8000},
                          Case{"off-line colour over opaque background", kOpaqueWhite, 0xFFC08080}}) {
        core::ArgbBitmap layer(20, 16, c.background);
        for (int x = 3; x <= 15; ++x) layer.at(x, 3) = layer.at(x, 12) = kInk;
        for (int y = 3; y <= 12; ++y) layer.at(3, y) = layer.at(15, y) = kInk;
        layer.at(4, 7) = c.odd;  // beside the left wall, inside
        const core::ArgbBitmap before = layer;
        core::FillRegion(layer, 9, 8, kRed);
        EXPECT_EQ(layer.at(4, 7), c.odd) << c.name;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                if (before.at(x, y) != c.background || x < 4 || x > 14 || y < 4 || y > 11) {
                    EXPECT_EQ(layer.at(x, y), before.at(x, y)) << c.name << " at " << x << "," << y;
                } else {
                    EXPECT_EQ(layer.at(x, y), kRed) << c.name << " at " << x << "," << y;
                }
    }
}

// A soft pixel beside the region takes the fill blended with the ink in the proportion it held the ink:
// a quarter of the ink over the background becomes a quarter of the ink over the fill.
TEST(FillFringe, SoftPixelKeepsItsShareOfTheInk) {
    core::ArgbBitmap layer(12, 10, kOpaqueWhite);
    for (int y = 0; y < 10; ++y) layer.at(2, y) = layer.at(9, y) = kInk;
    // Three quarters white, one quarter ink: 0.75 * 255 + 0.25 * (0x41, 0x69, 0xE1).
    const std::uint32_t quarter = 0xFF000000u | 0xD0u << 16 | 0xDAu << 8 | 0xF8u;
    layer.at(3, 4) = quarter;
    core::FillRegion(layer, 6, 4, kRed);
    // 0.75 * (255, 0, 0) + 0.25 * (0x41, 0x69, 0xE1).
    const std::uint32_t want = 0xFF000000u | 0xD0u << 16 | 0x1Au << 8 | 0x38u;
    const std::uint32_t got = layer.at(3, 4);
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1)
            << std::hex << got;
}

// Soft corners of a frame drawn over the see-through layer touch the region only across a corner, and each
// is the only soft pixel of its 64-pixel word: they take the fill blended with the ink all the same.
TEST(FillFringe, SoftPixelTouchingTheRegionOnlyAtACornerIsRefilled) {
    constexpr int kW = 140, kH = 12;
    core::ArgbBitmap layer(kW, kH, kBackground);
    // Walls at columns 60 and 70 and rows 2 and 9 (the region: columns 61..69, rows 3..8), around the word
    // boundary at column 64; the four corners half ink, half the background.
    const std::uint32_t half = core::BlendSourceOver(kBackground, (kInk & 0xFFFFFF) | 0x80000000u);
    for (int x = 60; x <= 70; ++x) layer.at(x, 2) = layer.at(x, 9) = kInk;
    for (int y = 2; y <= 9; ++y) layer.at(60, y) = layer.at(70, y) = kInk;
    for (const auto& [cx, cy] : {std::pair{60, 2}, std::pair{70, 2}, std::pair{60, 9}, std::pair{70, 9}})
        layer.at(cx, cy) = half;
    core::FillRegion(layer, 65, 5, kRed);
    const std::uint32_t want = core::BlendSourceOver(kRed, (kInk & 0xFFFFFF) | 0x80000000u);
    for (const auto& [cx, cy] : {std::pair{60, 2}, std::pair{70, 2}, std::pair{60, 9}, std::pair{70, 9}}) {
        const std::uint32_t got = layer.at(cx, cy);
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 2)
                << cx << "," << cy << std::hex << " " << got << " want " << want;
    }
    EXPECT_EQ(layer.at(65, 5), kRed);
    EXPECT_EQ(layer.at(10, 5), kBackground);
}

// Soft bands of one colour along opaque walls over an opaque background: a band under the top wall, whose
// pixels see the wall only in the row above, and bands on either side of a 64-pixel word boundary, whose
// pixels see the wall only across it.
TEST(FillFringe, UniformSoftBandsBesideOpaqueWalls) {
    constexpr int kW = 200, kH = 12;
    core::ArgbBitmap layer(kW, kH, kOpaqueWhite);
    const std::uint32_t half = core::BlendSourceOver(kOpaqueWhite, (kInk & 0xFFFFFF) | 0x80000000u);
    for (int x = 0; x < kW; ++x) {
        layer.at(x, 0) = layer.at(x, kH - 1) = kInk;
        layer.at(x, 1) = half;
    }
    for (int y = 0; y < kH; ++y) {
        // The outer walls black, a colour no blend of white and another stops short of, so the first pixel
        // of each word that may be a blend is a band's.
        layer.at(0, y) = layer.at(kW - 1, y) = 0xFF000000;
        for (int x : {64, 127}) layer.at(x, y) = kInk;
        if (y > 0 && y < kH - 1) layer.at(63, y) = layer.at(128, y) = half;
    }
    const core::ArgbBitmap before = layer;
    core::FillRegion(layer, 30, 5, kRed);   // columns 1..62, the band at 63 beside the wall at 64
    core::FillRegion(layer, 160, 5, kRed);  // columns 129..198, the band at 128 beside the wall at 127
    const std::uint32_t want = core::BlendSourceOver(kRed, (kInk & 0xFFFFFF) | 0x80000000u);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool region = y >= 2 && y <= kH - 2 && ((x >= 1 && x <= 62) || (x >= 129 && x <= kW - 2));
            const bool band = (y == 1 && ((x >= 1 && x <= 63) || (x >= 128 && x <= kW - 2))) ||
                              ((x == 63 || x == 128) && y >= 1 && y <= kH - 2);
            const std::uint32_t got = layer.at(x, y);
            if (region) {
                EXPECT_EQ(got, kRed) << x << "," << y;
            } else if (band) {
                for (int shift : {0, 8, 16, 24})
                    EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                                static_cast<int>((want >> shift) & 0xFF), 2)
                        << x << "," << y << std::hex << " " << got << " want " << want;
            } else {
                EXPECT_EQ(got, before.at(x, y)) << x << "," << y;
            }
        }
}

// A rectangle's outline turned a little when its frame is committed: along its nearly level sides the soft
// edge is two or three pixels deep, and some of its pixels touch only softer ones, not the region. Filled in
// the ink's own colour, nothing inside may stay see-through: every pixel that is not wholly opaque must be
// reachable from the layer's edge through pixels that are not opaque either.
TEST(FillFringe, DeepSoftEdgeOfATurnedOutlineLeavesNoSeeThroughPixelInside) {
    for (const double degrees : {15.0, -15.0, 7.0, 30.0, 45.0}) {
        constexpr int kW = 600, kH = 500;
        core::ArgbBitmap layer(kW, kH, kBackground);
        core::ArgbBitmap picture(206, 126, 0x00FFFFFF);
        core::ShapeInk ink;
        ink.shape = core::ShapeKind::Rectangle;
        ink.dragStart = {3, 3};
        ink.dragEnd = {203, 123};
        ink.width = 3;
        ink.color = kInk;
        ASSERT_TRUE(core::DrawShapeInk(picture, ink));
        core::BlendRotatedCentred(layer, picture, degrees, core::RectF{197, 187, 206, 126});
        ASSERT_EQ(layer.at(300, 250), kBackground);
        core::FillRegion(layer, 300, 250, kInk);
        std::vector<char> outside(kW * kH, 0);
        std::vector<int> stack;
        for (int x = 0; x < kW; ++x) {
            stack.push_back(x);
            stack.push_back((kH - 1) * kW + x);
        }
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % kW, y = i / kW;
            if (outside[i] || (layer.at(x, y) >> 24) == 255) continue;
            outside[i] = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < kW && y + dy < kH) stack.push_back((y + dy) * kW + x + dx);
        }
        int pockets = 0;
        for (int i = 0; i < kW * kH; ++i) pockets += !outside[i] && (layer.at(i % kW, i / kW) >> 24) != 255;
        EXPECT_EQ(pockets, 0) << "turned by " << degrees << " degrees";
    }
}

}  // namespace
