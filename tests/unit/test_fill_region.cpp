#include "core/fill_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <queue>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t kBackground = 0x01FFFFFF;
constexpr std::uint32_t kInk = 0xFF4169E1;
constexpr std::uint32_t kRed = 0xFFFF0000;

// A layer with the outline of the rectangle [l, r] x [t, b] (inclusive) drawn in ink.
core::ArgbBitmap Outline(int w, int h, int l, int t, int r, int b) {
    core::ArgbBitmap layer(w, h, kBackground);
    for (int x = l; x <= r; ++x) layer.at(x, t) = layer.at(x, b) = kInk;
    for (int y = t; y <= b; ++y) layer.at(l, y) = layer.at(r, y) = kInk;
    return layer;
}

int CountChanged(const core::ArgbBitmap& a, const core::ArgbBitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

TEST(FillRegion, ClosedRectangleFilledExactlyInside) {
    core::ArgbBitmap layer = Outline(20, 15, 3, 3, 12, 10);
    const core::Rect dirty = core::FillRegion(layer, 6, 6, kRed);
    EXPECT_EQ(dirty, (core::Rect{4, 4, 12, 10}));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x > 3 && x < 12 && y > 3 && y < 10;
            const bool line = !inside && x >= 3 && x <= 12 && y >= 3 && y <= 10;
            EXPECT_EQ(layer.at(x, y), inside ? kRed : line ? kInk : kBackground) << x << "," << y;
        }
}

TEST(FillRegion, BackgroundClickFillsNothing) {
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {15, 7}, {1, 14}, {19, 5}}) {
        core::ArgbBitmap layer = Outline(20, 15, 3, 3, 12, 10);
        const core::ArgbBitmap before = layer;
        EXPECT_EQ(core::FillRegion(layer, x, y, kRed), core::Rect{}) << x << "," << y;
        EXPECT_EQ(CountChanged(layer, before), 0) << x << "," << y;
    }
}

struct OpenSideCase {
    const char* name;
    bool openLeft;
};

class FillRegionOpenSide : public ::testing::TestWithParam<OpenSideCase> {};

// A region closed above, below and on one side but reaching the other side edge of the layer.
TEST_P(FillRegionOpenSide, RunReachingSideEdgeIsNotFilled) {
    const int w = 16, h = 10;
    core::ArgbBitmap layer(w, h, kBackground);
    const int wall = GetParam().openLeft ? 10 : 5;
    const int from = GetParam().openLeft ? 0 : wall, to = GetParam().openLeft ? wall : w - 1;
    for (int x = from; x <= to; ++x) layer.at(x, 2) = layer.at(x, 7) = kInk;
    for (int y = 2; y <= 7; ++y) layer.at(wall, y) = kInk;
    const core::ArgbBitmap before = layer;
    const int seedX = GetParam().openLeft ? 4 : 11;
    EXPECT_EQ(core::FillRegion(layer, seedX, 4, kRed), core::Rect{});
    EXPECT_EQ(CountChanged(layer, before), 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, FillRegionOpenSide,
                         ::testing::Values(OpenSideCase{"Left", true}, OpenSideCase{"Right", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillRegion, RunReachingEdgeStopsTheFillThere) {
    // A box whose left wall has a gap on row 6 that opens, through a corridor, to the left edge: the rows
    // above the gap are filled from the seed, the gap's row is not, so the rows below it are not reached.
    core::ArgbBitmap layer = Outline(20, 14, 2, 2, 12, 10);
    layer.at(2, 6) = kBackground;
    const core::Rect dirty = core::FillRegion(layer, 5, 4, kRed);
    EXPECT_EQ(dirty, (core::Rect{3, 3, 12, 6}));
    for (int y = 3; y <= 9; ++y)
        for (int x = 3; x <= 11; ++x) EXPECT_EQ(layer.at(x, y), y < 6 ? kRed : kBackground) << x << "," << y;
    for (int x = 0; x <= 2; ++x) EXPECT_EQ(layer.at(x, 6), kBackground);
}

TEST(FillRegion, SeedAlreadyInPenColourDoesNothing) {
    core::ArgbBitmap layer = Outline(20, 15, 3, 3, 12, 10);
    const core::ArgbBitmap before = layer;
    EXPECT_EQ(core::FillRegion(layer, 3, 5, kInk), core::Rect{});         // on the ink line
    EXPECT_EQ(core::FillRegion(layer, 6, 6, kBackground), core::Rect{});  // inside, same value
    EXPECT_EQ(CountChanged(layer, before), 0);
}

TEST(FillRegion, MarkerColourWrittenExactlyAndValuesCompareExactly) {
    constexpr std::uint32_t kMarker = 0x30FF0000;
    core::ArgbBitmap layer = Outline(20, 15, 3, 3, 12, 10);
    // One bit away from the background is a different colour: it bounds the fill like a wall.
    layer.at(8, 6) = 0x01FFFFFE;
    core::FillRegion(layer, 5, 5, kMarker);
    EXPECT_EQ(layer.at(5, 5), kMarker);
    EXPECT_EQ(layer.at(11, 9), kMarker);
    EXPECT_EQ(layer.at(7, 6), kMarker);
    EXPECT_EQ(layer.at(8, 6), 0x01FFFFFEu);
}

TEST(FillRegion, RunsOnTopAndBottomRowsAreFilled) {
    // A pocket open to the top and bottom edges but closed at both sides is filled.
    core::ArgbBitmap layer(10, 6, kBackground);
    for (int y = 0; y < 6; ++y) layer.at(2, y) = layer.at(7, y) = kInk;
    EXPECT_EQ(core::FillRegion(layer, 4, 0, kRed), (core::Rect{3, 0, 7, 6}));
    for (int y = 0; y < 6; ++y) {
        for (int x = 3; x < 7; ++x) EXPECT_EQ(layer.at(x, y), kRed);
        EXPECT_EQ(layer.at(0, y), kBackground);
        EXPECT_EQ(layer.at(9, y), kBackground);
    }
}

TEST(FillRegion, SeedOutsideTheLayerFillsNothing) {
    core::ArgbBitmap layer = Outline(8, 8, 1, 1, 6, 6);
    const core::ArgbBitmap before = layer;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 3}, {3, -1}, {8, 3}, {3, 8}})
        EXPECT_EQ(core::FillRegion(layer, x, y, kRed), core::Rect{});
    EXPECT_EQ(CountChanged(layer, before), 0);
    core::ArgbBitmap empty;
    EXPECT_EQ(core::FillRegion(empty, 0, 0, kRed), core::Rect{});
}

// Inside a layer whose side columns are walls no run reaches an edge, so the fill must cover exactly the
// 4-connected region of the seed. Random walls give many short runs, odd widths and seams.
TEST(FillRegion, EnclosedRandomRegionsMatchFourConnectedRegion) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        const int w = 5 + static_cast<int>(rng() % 60), h = 3 + static_cast<int>(rng() % 40);
        core::ArgbBitmap layer(w, h, kBackground);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (x == 0 || x == w - 1 || rng() % 100 < 35) layer.at(x, y) = kInk;
        const int sx = 1 + static_cast<int>(rng() % (w - 2)), sy = static_cast<int>(rng() % h);
        layer.at(sx, sy) = kBackground;
        std::vector<char> region(static_cast<size_t>(w) * h, 0);
        std::queue<std::pair<int, int>> todo;
        todo.push({sx, sy});
        region[sy * w + sx] = 1;
        int minX = sx, maxX = sx, minY = sy, maxY = sy;
        while (!todo.empty()) {
            auto [x, y] = todo.front();
            todo.pop();
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
            const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k)
                if (nx[k] >= 0 && nx[k] < w && ny[k] >= 0 && ny[k] < h && !region[ny[k] * w + nx[k]] &&
                    layer.at(nx[k], ny[k]) == kBackground) {
                    region[ny[k] * w + nx[k]] = 1;
                    todo.push({nx[k], ny[k]});
                }
        }
        const core::ArgbBitmap before = layer;
        EXPECT_EQ(core::FillRegion(layer, sx, sy, kRed), (core::Rect{minX, minY, maxX + 1, maxY + 1}));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(layer.at(x, y), region[y * w + x] ? kRed : before.at(x, y))
                    << "round " << round << " at " << x << "," << y;
    }
}

// Without walls at the sides some runs reach an edge. What is filled is then the set of runs, each lying
// between two other pixels in its row, reachable from the seed's run through such runs in the rows above
// and below with a column in common.
TEST(FillRegion, RandomRegionsStopAtRunsReachingAnEdge) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        const int w = 3 + static_cast<int>(rng() % 70), h = 2 + static_cast<int>(rng() % 30);
        core::ArgbBitmap layer(w, h, kBackground);
        const int density = 20 + static_cast<int>(rng() % 40);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (static_cast<int>(rng() % 100) < density) layer.at(x, y) = kInk;
        const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
        const std::uint32_t target = layer.at(sx, sy);
        // Runs of the target value: row, first and last column.
        struct Run {
            int y, l, r;
        };
        std::vector<Run> runs;
        std::vector<int> runAt(static_cast<size_t>(w) * h, -1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w;) {
                if (layer.at(x, y) != target) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e + 1 < w && layer.at(e + 1, y) == target) ++e;
                for (int k = x; k <= e; ++k) runAt[y * w + k] = static_cast<int>(runs.size());
                runs.push_back({y, x, e});
                x = e + 1;
            }
        auto inner = [&](const Run& r) { return r.l > 0 && r.r < w - 1; };
        std::vector<char> filled(runs.size(), 0);
        std::vector<int> todo;
        const int first = runAt[sy * w + sx];
        if (inner(runs[first])) filled[first] = 1, todo.push_back(first);
        while (!todo.empty()) {
            const Run r = runs[todo.back()];
            todo.pop_back();
            for (int ny : {r.y - 1, r.y + 1}) {
                if (ny < 0 || ny >= h) continue;
                for (int x = r.l; x <= r.r; ++x) {
                    const int n = runAt[ny * w + x];
                    if (n >= 0 && !filled[n] && inner(runs[n])) filled[n] = 1, todo.push_back(n);
                }
            }
        }
        core::ArgbBitmap expected = layer;
        for (size_t i = 0; i < runs.size(); ++i)
            if (filled[i])
                for (int x = runs[i].l; x <= runs[i].r; ++x) expected.at(x, runs[i].y) = kRed;
        core::FillRegion(layer, sx, sy, kRed);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(layer.at(x, y), expected.at(x, y)) << "round " << round << " at " << x << "," << y;
    }
}

// The seed-by-seed procedure, first in, first out: fill the run through each queued seed that is neither
// the fill value nor on a run reaching a side edge, then queue the right end of every run of the target in
// the rows above and below within the filled columns. The fill works its runs in another order; what it
// fills, and the rectangle it reports, must be the same.
core::Rect SeedBySeed(core::ArgbBitmap& layer, int sx, int sy, std::uint32_t f) {
    const int w = layer.width(), h = layer.height();
    const std::uint32_t t = layer.at(sx, sy);
    if (t == f) return {};
    std::queue<std::pair<int, int>> seeds;
    seeds.push({sx, sy});
    int minX = w, minY = h, maxX = -1, maxY = -1;
    while (!seeds.empty()) {
        const auto [x, y] = seeds.front();
        seeds.pop();
        if (layer.at(x, y) == f) continue;
        int right = -1, left = -1;
        for (int i = x; i <= w - 2 && right < 0; ++i)
            if (layer.at(i + 1, y) != t) right = i;
        if (right < 0) continue;
        for (int i = x; i >= 1 && left < 0; --i)
            if (layer.at(i - 1, y) != t) left = i;
        if (left < 0) continue;
        for (int i = left; i <= right; ++i) layer.at(i, y) = f;
        minX = std::min(minX, left), maxX = std::max(maxX, right), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (int k = left; k < right; ++k)
                if (layer.at(k, ny) == t && layer.at(k + 1, ny) != t) seeds.push({k, ny});
            if (layer.at(right, ny) == t) seeds.push({right, ny});
        }
    }
    return maxX < 0 ? core::Rect{} : core::Rect{minX, minY, maxX + 1, maxY + 1};
}

TEST(FillRegion, SameAsTheSeedBySeedProcedure) {
    std::mt19937 rng(23);
    // Solid colours only, the marker of a hue of its own: none lies on a blend of another two, so nothing
    // beside the region is a smooth edge for the fill to take over and the region rule alone decides.
    const std::uint32_t values[] = {kBackground, kInk, kRed, 0x30FF8000};
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + static_cast<int>(rng() % 48), h = 1 + static_cast<int>(rng() % 32);
        core::ArgbBitmap layer(w, h, kBackground);
        const int kinds = 2 + static_cast<int>(rng() % 3), density = 15 + static_cast<int>(rng() % 50);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (static_cast<int>(rng() % 100) < density) layer.at(x, y) = values[1 + rng() % (kinds - 1)];
        const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
        const std::uint32_t fill = values[rng() % 4];
        core::ArgbBitmap expected = layer;
        const core::Rect expectedRect = SeedBySeed(expected, sx, sy, fill);
        EXPECT_EQ(core::FillRegion(layer, sx, sy, fill), expectedRect) << "round " << round;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(layer.at(x, y), expected.at(x, y)) << "round " << round << " at " << x << "," << y;
    }
}

}  // namespace
