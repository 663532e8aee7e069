#include "core/stroke_ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/argb_blend.h"
#include "core/free_line.h"

namespace {

constexpr std::uint32_t kBackground = 0x01FFFFFF;

// A wavy stroke of many short segments, as a quick hand makes.
std::vector<core::PointF> Wave(int n, float step) {
    std::vector<core::PointF> p;
    for (int i = 0; i < n; ++i)
        p.push_back({20 + i * step, 60 + 25 * std::sin(i * step / 15.0f)});
    return p;
}

double DistanceToPolyline(double x, double y, const std::vector<core::PointF>& p, std::size_t from) {
    double best = 1e9;
    for (std::size_t i = from; i + 1 < p.size(); ++i) {
        const double dx = p[i + 1].x - p[i].x, dy = p[i + 1].y - p[i].y, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - p[i].x) * dx + (y - p[i].y) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - p[i].x - t * dx, y - p[i].y - t * dy));
    }
    return best;
}

// The values the pen can leave on a pixel of `under`: the pen laid over it at any coverage.
bool OnePassValue(std::uint32_t under, std::uint32_t pen, std::uint32_t v) {
    for (std::uint32_t c = 0; c <= 255; ++c) {
        const std::uint32_t a = ((pen >> 24) * c + 127) / 255;
        if ((a == 0 ? under : core::BlendSourceOver(under, (a << 24) | (pen & 0xFFFFFF))) == v) return true;
    }
    return false;
}

// However many segments reach a pixel, it shows the pen laid over what was there once, never more: the
// joints and a marker stroke's overlaps with itself do not darken, and pixels wholly inside are exact.
TEST(StrokeInk, ManySegmentsNeverDarkenAPixelBeyondOnePass) {
    for (const std::uint32_t pen : {0xFF4169E1u, 0x60E13030u}) {
        core::ArgbBitmap layer(300, 130, kBackground);
        core::StrokeInk ink;
        const auto points = Wave(110, 2.3f);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) ink.AddSegment(layer, points[i], points[i + 1], 9, pen);
        // And back over itself.
        for (std::size_t i = points.size() - 1; i > 40; --i) ink.AddSegment(layer, points[i], points[i - 1], 9, pen);
        const std::uint32_t full = core::BlendSourceOver(kBackground, pen);
        int fullCount = 0, partial = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x) {
                const std::uint32_t v = layer.at(x, y);
                ASSERT_TRUE(OnePassValue(kBackground, pen, v)) << std::hex << pen << " " << v << " at " << std::dec
                                                                << x << "," << y;
                fullCount += v == full;
                partial += v != full && v != kBackground;
                // No seam: a pixel wholly inside some segment shows the full colour.
                if (DistanceToPolyline(x, y, points, 0) < 4.5 - 0.71) {
                    ASSERT_EQ(v, full) << std::hex << pen << std::dec << " at " << x << "," << y;
                }
            }
        EXPECT_GT(fullCount, 1000) << std::hex << pen;
        EXPECT_GT(partial, 200) << "smooth edges";
        // A joint in the middle of the stroke is wholly inside.
        EXPECT_EQ(layer.at(static_cast<int>(points[50].x), static_cast<int>(std::lround(points[50].y))), full);
    }
}

// A new stroke is laid over what earlier strokes left, never over what was there before them.
TEST(StrokeInk, ANewStrokeLiesOverTheEarlierOne) {
    core::ArgbBitmap layer(80, 80, kBackground);
    core::StrokeInk ink;
    ink.AddSegment(layer, {10, 40}, {70, 40}, 11, 0xFF2050A0);
    const std::uint32_t first = layer.at(40, 40);
    ink.Reset();
    const core::Rect dirty = ink.AddSegment(layer, {40, 10}, {40, 70}, 5, 0x80FF0000);
    EXPECT_EQ(layer.at(40, 40), core::BlendSourceOver(first, 0x80FF0000));
    EXPECT_EQ(layer.at(40, 20), core::BlendSourceOver(kBackground, 0x80FF0000));
    EXPECT_EQ(layer.at(20, 40), first) << "outside the new stroke the earlier one stays";
    EXPECT_LE(dirty.left, 38);  // the pen reaches 37.5 to 42.5
    EXPECT_GE(dirty.right, 43);
    EXPECT_LE(dirty.top, 8);
    EXPECT_GE(dirty.bottom, 72);
}

// The overlay's stroke step draws through the stroke under way, which a new stroke resets.
TEST(StrokeInk, FreeLineStepDrawsThroughTheStroke) {
    core::ArgbBitmap layer(100, 100, kBackground);
    core::StrokeInk ink;
    core::PointF old{20, 20};
    const core::FreeLinePen pen{7, 0xFF000000, false, core::kEraserHalfSize, &ink};
    const auto r = core::FreeLineStep(layer, old, {60, 23}, pen);
    ASSERT_TRUE(r.stepped);
    EXPECT_EQ(layer.at(40, 21), 0xFF000000u);
    const std::uint32_t edge = layer.at(40, 25);  // 1.7 px below the centre line at x = 40, pen 3.5 each side
    EXPECT_NE(edge, 0xFF000000u);
    EXPECT_NE(edge, kBackground);
    // Near the layer's edges and beyond them nothing goes wrong.
    old = {2, 2};
    EXPECT_TRUE(core::FreeLineStep(layer, old, {-50, 98}, pen).stepped);
    old = {5, 5};
    EXPECT_EQ(core::FreeLineStep(layer, old, {NAN, 5}, pen).dirty, core::Rect{});
    // Going on along a line far past the layer, hardly sideways: a band across the layer, the pen covering x
    // from about 16.504 to 23.504 (the ends cut back to just past the layer), nothing outside it.
    core::ArgbBitmap tall(40, 40, 0xFFFFFFFF);
    ink.Reset();
    ink.AddSegment(tall, {20.002f, 20.0f}, {20.003f, 3e9f}, 7, 0xFF000000);
    const core::Rect band = ink.AddSegment(tall, {20.003f, 3e9f}, {20.006f, -3e9f}, 7, 0xFF000000);
    EXPECT_LE(band.left, 17);
    EXPECT_GE(band.right, 24);
    for (int y = 0; y < 40; ++y)
        for (int x = 10; x < 30; ++x) {
            const double inside = std::max(0.0, std::min(x + 0.5, 23.504) - std::max(x - 0.5, 16.504));
            EXPECT_NEAR(255 - static_cast<int>(tall.at(x, y) & 0xFF), inside * 255, 2) << x << "," << y;
        }
}

}  // namespace

namespace {

// The coverage the stroke left on each pixel, read back from opaque black laid over opaque white.
std::vector<int> CoverageLeft(const core::ArgbBitmap& layer) {
    std::vector<int> c;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) c.push_back(255 - static_cast<int>(layer.at(x, y) & 0xFF));
    return c;
}

// One segment's coverage against the exact area of each pixel inside the round-ended outline (the outline
// followed by straight pieces a hundredth of a pixel close). Beside the segment, where only its straight
// sides reach the pixel, the area is exact: within 1/64 (the byte's rounding included), for the directions a
// hand draws in and for thin and thick pens. At the round ends the pixel is measured against the end's tangent
// nearest it, which the end's curve leaves by less than 1/10 of a pixel for pens 3 pixels wide and more.
TEST(StrokeInk, SegmentCoverageIsTheExactArea) {
    struct Case {
        const char* what;
        core::PointF a, b;
        int width;
        int endTolerance;  // in 1/255
    } const cases[] = {
        {"horizontal", {10.3f, 20.6f}, {50.8f, 20.6f}, 7, 12},
        {"vertical", {30.2f, 5.5f}, {30.2f, 45.1f}, 7, 12},
        {"45 degrees", {8.0f, 8.0f}, {44.0f, 44.0f}, 9, 12},
        {"shallow", {6.0f, 20.0f}, {52.0f, 27.0f}, 3, 24},
        {"thin", {6.0f, 10.0f}, {50.0f, 40.0f}, 1, 255},
        {"wide and short", {25.0f, 25.0f}, {29.0f, 26.0f}, 20, 12},
        {"a dot", {30.0f, 30.0f}, {30.0f, 30.0f}, 12, 12},
    };
    for (const Case& c : cases) {
        core::ArgbBitmap layer(60, 60, 0xFFFFFFFF);
        core::StrokeInk ink;
        ink.AddSegment(layer, c.a, c.b, c.width, 0xFF000000);
        core::Coverage exact(core::Rect{0, 0, 60, 60});
        core::AddRoundSegment(exact, {c.a.x, c.a.y}, {c.b.x, c.b.y}, c.width);
        const std::vector<std::uint8_t> want = exact.Resolve();
        const std::vector<int> got = CoverageLeft(layer);
        const double dx = c.b.x - c.a.x, dy = c.b.y - c.a.y, len = std::hypot(dx, dy);
        int sides = 0, ends = 0, sidePixels = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 60 + x;
                const int e = std::abs(got[i] - static_cast<int>(want[i]));
                // Beside the segment: the pixel's square (reaching 0.71 from its centre) lies between the
                // lines across the segment's two ends.
                const double along = len > 0 ? ((x - c.a.x) * dx + (y - c.a.y) * dy) / len : -1;
                if (along > 0.71 && along < len - 0.71) {
                    sides = std::max(sides, e);
                    sidePixels += want[i] != 0;
                } else {
                    ends = std::max(ends, e);
                }
            }
        EXPECT_LE(sides, 4) << c.what << ": beside the segment, off by " << sides << "/255";
        EXPECT_LE(ends, c.endTolerance) << c.what << ": at the ends, off by " << ends << "/255";
        if (len > 2) {
            EXPECT_GT(sidePixels, 0) << c.what;
        }
    }
}

}  // namespace
