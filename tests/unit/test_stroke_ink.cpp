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
                if (DistanceToPolyline(x, y, points, 0) < 4.5 - 0.71)
                    ASSERT_EQ(v, full) << std::hex << pen << std::dec << " at " << x << "," << y;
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
}

}  // namespace
