/*
 * Tests that PaintBands cuts rectangles into horizontal bands, each within a pixel budget. The
 * check counts every pixel of every band and compares the result with the pixels of the input
 * rectangles, so each pixel must be painted exactly once.
 */
#include "core/paint_bands.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {
using core::PaintBands;
using core::Rect;

struct Case {
    const char* what;
    std::vector<Rect> rects;
    int maxPixels;
    int expectedBands;
};

class PaintBandsTest : public ::testing::TestWithParam<Case> {};

// Bands take as many whole rows as fit the budget. A 20-wide rectangle with a budget of 100 gets 5
// rows per band, so its 21 rows give bands of 5, 5, 5, 5 and 1.
TEST_P(PaintBandsTest, BandsCoverEveryPixelOnceWithinTheBuffer) {
    const Case& c = GetParam();
    const auto bands = PaintBands(c.rects, c.maxPixels);
    EXPECT_EQ(static_cast<int>(bands.size()), c.expectedBands);
    std::map<std::pair<int, int>, int> painted;
    for (const Rect& b : bands) {
        ASSERT_GT(b.width(), 0);
        ASSERT_GT(b.height(), 0);
        // Only a band one row high may pass the buffer, when a single row is wider than it.
        if (b.height() > 1) {
            EXPECT_LE(b.width() * b.height(), c.maxPixels) << c.what;
        }
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x) ++painted[{x, y}];
    }
    std::map<std::pair<int, int>, int> wanted;
    for (const Rect& r : c.rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ++wanted[{x, y}];
    EXPECT_EQ(painted, wanted) << c.what;
}

// In the last case, the 10 by 10 rectangle gives bands of 3, 3, 3 and 1 rows under a budget of 30,
// and the 5 by 4 rectangle fits in one band, 5 in all. Cases are named by index.
INSTANTIATE_TEST_SUITE_P(
    Table, PaintBandsTest,
    ::testing::Values(Case{"fits whole", {{10, 20, 30, 25}}, 1000, 1},
                      Case{"rows split evenly", {{0, 0, 40, 30}}, 400, 3},
                      Case{"last band shorter", {{-5, -7, 15, 14}}, 100, 5},
                      Case{"a row wider than the buffer", {{0, 0, 50, 3}}, 20, 3},
                      Case{"empty and inverted rectangles give nothing", {{5, 5, 5, 9}, {9, 9, 3, 3}}, 100, 0},
                      Case{"two rectangles, each cut on its own", {{0, 0, 10, 10}, {20, 0, 25, 4}}, 30, 5}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
