#include "core/coverage_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using core::Coverage;
using core::CoverageMask;
using core::PointD;

double DistanceToSegment(double px, double py, PointD a, PointD b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - a.x - t * dx, py - a.y - t * dy);
}

// The area of pixel (x, y) (the unit square centred there) inside a shape, by a 128 x 128 grid of samples:
// within 1/128 of the exact area for an edge crossing the pixel.
double SampledArea(int x, int y, const std::function<bool(double, double)>& inside) {
    constexpr int kN = 128;
    int count = 0;
    for (int j = 0; j < kN; ++j)
        for (int i = 0; i < kN; ++i)
            if (inside(x - 0.5 + (i + 0.5) / kN, y - 0.5 + (j + 0.5) / kN)) ++count;
    return static_cast<double>(count) / (kN * kN);
}

struct SegmentCase {
    const char* name;
    PointD a, b;
    double width;
};

class RoundSegmentArea : public testing::TestWithParam<SegmentCase> {};

// Every pixel of a round-ended segment is covered by the area of it that lies inside, to within 1/64.
TEST_P(RoundSegmentArea, EveryPixelMatchesTheAreaInside) {
    const SegmentCase& c = GetParam();
    const PointD ends[] = {c.a, c.b};
    Coverage cov(core::StrokeBounds(ends, c.width));
    core::AddRoundSegment(cov, c.a, c.b, c.width);
    const CoverageMask m = core::ResolveMask(cov);
    int partial = 0, full = 0;
    for (int y = m.box.top; y < m.box.bottom; ++y) {
        for (int x = m.box.left; x < m.box.right; ++x) {
            // A pixel whose centre lies more than half its diagonal from the edge is wholly in or out.
            const double d = DistanceToSegment(x, y, c.a, c.b) - c.width / 2;
            const double want = d < -0.71 ? 1.0 : d > 0.71 ? 0.0 : SampledArea(x, y, [&](double px, double py) {
                return DistanceToSegment(px, py, c.a, c.b) <= c.width / 2;
            });
            const double got = m.at(x, y) / 255.0;
            ASSERT_NEAR(got, want, 1.0 / 64) << c.name << " at " << x << "," << y;
            if (want > 0.02 && want < 0.98) ++partial;
            if (want == 1.0) {
                ++full;
                EXPECT_EQ(m.at(x, y), 255) << "a pixel wholly inside is fully covered";
            }
        }
    }
    EXPECT_GT(partial, 4) << "the edges are soft";
    EXPECT_GT(full, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, RoundSegmentArea,
    testing::Values(SegmentCase{"horizontal", {10.3, 20.25}, {40.7, 20.25}, 5},
                    SegmentCase{"vertical", {15.5, 8.1}, {15.5, 30.6}, 3},
                    SegmentCase{"diagonal", {10, 10}, {30.5, 30.5}, 4},
                    SegmentCase{"wide", {12, 30}, {40, 18}, 20},
                    SegmentCase{"dot", {20.2, 20.7}, {20.2, 20.7}, 7}),
    [](const testing::TestParamInfo<SegmentCase>& i) { return std::string(i.param.name); });

// Along the straight part of a horizontal band the coverage is the exact overlap of the pixel's rows.
TEST(Coverage, HorizontalBandIsExact) {
    Coverage cov({0, 0, 60, 40});
    core::AddRoundSegment(cov, {5, 20.3}, {55, 20.3}, 5);
    const CoverageMask m = core::ResolveMask(cov);
    for (int y = 14; y <= 26; ++y) {
        const double overlap =
            std::max(0.0, std::min(y + 0.5, 20.3 + 2.5) - std::max(y - 0.5, 20.3 - 2.5));
        EXPECT_NEAR(m.at(30, y) / 255.0, overlap, 1.0 / 255) << y;
    }
}

// A ring cuts its hole; its coverage near the sides is the exact overlap; what lies outside the box is cut off
// without disturbing what lies inside it.
TEST(Coverage, RectangleRingAndClipping) {
    Coverage cov({10, 10, 50, 50});  // the shape reaches past the box's left and top
    core::StrokePath(cov, core::RectanglePath(5.25, 5.25, 30, 30), true, 4);
    const CoverageMask m = core::ResolveMask(cov);
    EXPECT_EQ(m.at(20, 20), 0) << "inside the ring";
    EXPECT_EQ(m.at(45, 45), 0) << "outside the ring";
    // The right side runs at x = 35.25 from 33.25 to 37.25.
    const double want34 = std::min(34.5, 37.25) - std::max(33.5, 33.25);
    EXPECT_NEAR(m.at(34, 20) / 255.0, want34, 1.0 / 255);
    EXPECT_EQ(m.at(35, 20), 255);
    EXPECT_NEAR(m.at(37, 20) / 255.0, 37.25 - 36.5, 1.0 / 255);
    // The bottom side at y = 35.25, seen at a column whose ring parts lie partly left of the box.
    EXPECT_EQ(m.at(12, 35), 255);
    EXPECT_NEAR(m.at(12, 37) / 255.0, 0.75, 1.0 / 255);
    // A mitred corner is square: its outer corner pixel is covered like the sides meeting there.
    EXPECT_NEAR(m.at(37, 37) / 255.0, 0.75 * 0.75, 1.0 / 255);
}

// A shape drawn about the centre of its box comes out mirror-symmetric.
TEST(Coverage, ShapesAreSymmetric) {
    struct Shape {
        const char* name;
        std::vector<PointD> path;
        std::vector<float> dashes;
    };
    const Shape shapes[] = {
        {"ellipse", core::EllipsePath(4, 6, 71, 47), {}},
        {"round rect", core::RoundRectPath(4, 6, 71, 47, 20), {}},
        {"rectangle", core::RectanglePath(4, 6, 71, 47), {}},
    };
    for (const Shape& s : shapes) {
        for (const double width : {1.0, 3.0, 8.0}) {
            Coverage cov({0, 0, 80, 60});
            core::StrokePath(cov, s.path, true, width, s.dashes);
            const CoverageMask m = core::ResolveMask(cov);
            int drawn = 0;
            for (int y = 0; y < 60; ++y) {
                for (int x = 0; x < 80; ++x) {
                    // Centre (39.5, 29.5): x mirrors to 79 - x, y to 59 - y.
                    ASSERT_NEAR(m.at(x, y), m.at(79 - x, y), 2) << s.name << " w" << width << " " << x << "," << y;
                    ASSERT_NEAR(m.at(x, y), m.at(x, 59 - y), 2) << s.name << " w" << width << " " << x << "," << y;
                    drawn += m.at(x, y) > 0;
                }
            }
            EXPECT_GT(drawn, 100) << s.name;
            EXPECT_EQ(m.at(40, 30), 0) << s.name << ": the inside stays empty";
        }
    }
}

// A dashed line covers about as much of its length as the pattern says, in separate dashes with flat ends.
TEST(Coverage, DashesFollowThePattern) {
    const float dash[] = {3.0f, 1.0f};
    Coverage cov({0, 0, 120, 20});
    const PointD line[] = {{10.5, 10}, {110.5, 10}};  // dash ends on pixel borders
    core::StrokePath(cov, line, false, 2, dash);
    const CoverageMask m = core::ResolveMask(cov);
    // Pen 2 wide: dashes of 6, gaps of 2 from x = 10.5.
    int on = 0, runs = 0;
    bool was = false;
    for (int x = 0; x < 120; ++x) {
        const bool now = m.at(x, 10) > 127;
        on += now;
        runs += now && !was;
        was = now;
    }
    EXPECT_NEAR(on, 100 * 3 / 4, 3);
    EXPECT_EQ(runs, 13);
    EXPECT_EQ(m.at(5, 10), 0) << "flat ends do not reach back past the start";
}

TEST(Coverage, MaxKeepsTheLargerCoverage) {
    Coverage a({0, 0, 20, 20}), b({5, 5, 30, 30});
    core::AddRoundSegment(a, {2, 10}, {15, 10}, 4);
    core::AddRoundSegment(b, {10, 2}, {10, 25}, 4);
    CoverageMask m = core::ResolveMask(a);
    const CoverageMask mb = core::ResolveMask(b);
    const CoverageMask ma = m;
    core::MaxInto(m, mb);
    EXPECT_EQ(m.box, (core::Rect{0, 0, 30, 30}));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(m.at(x, y), std::max(ma.at(x, y), mb.at(x, y))) << x << "," << y;
}

TEST(Coverage, PaintingKeepsExactColoursInsideAndBlendsTheEdge) {
    core::ArgbBitmap pic(30, 30, 0x00FFFFFF);
    Coverage cov({0, 0, 30, 30});
    core::AddRoundSegment(cov, {5, 15}, {25, 15}, 6);
    core::PaintCoverage(pic, core::ResolveMask(cov), 0xFF2040C0);
    EXPECT_EQ(pic.at(15, 15), 0xFF2040C0u);
    EXPECT_EQ(pic.at(15, 3), 0x00FFFFFFu);
    const std::uint32_t edge = pic.at(15, 18);  // the band ends at 18: half of that pixel is inside
    EXPECT_NEAR(static_cast<int>(edge >> 24), 128, 2);
    EXPECT_EQ(edge & 0xFFFFFF, 0x2040C0u);
}

TEST(Coverage, HostileInputDrawsNothingAndStaysInside) {
    Coverage cov({0, 0, 10, 10});
    core::AddRoundSegment(cov, {NAN, 1}, {5, 5}, 3);
    core::AddRoundSegment(cov, {1e30, 5}, {-1e30, 5}, 3);
    core::AddRoundSegment(cov, {5, 5}, {6, 6}, -2);
    const CoverageMask m = core::ResolveMask(cov);
    // The huge segment crosses the whole box as a band 3 wide.
    EXPECT_EQ(m.at(0, 5), 255);
    EXPECT_EQ(m.at(9, 5), 255);
    EXPECT_EQ(m.at(5, 1), 0);
    EXPECT_EQ(core::StrokeBounds({}, 3), core::Rect{});
    Coverage empty({5, 5, 5, 9});
    core::AddRoundSegment(empty, {5, 5}, {6, 6}, 3);
    EXPECT_TRUE(empty.Resolve().empty());
}

}  // namespace
