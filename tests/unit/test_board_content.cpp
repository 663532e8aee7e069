/*
 * Tests how a drawing layer's content is found. It checks which ARGB values count as empty, and
 * the rectangle around the non-empty pixels, widened by 3 on each side and clipped to the layer.
 * It also checks whether the layer is judged to hold a memo at all, which must match whether a
 * rectangle exists. A seeded random test compares the function's row scan with a plain pass over
 * every pixel, so the scan's column skipping cannot drop content.
 */
#include "core/board_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The near-transparent white a new layer is filled with; it falls in an empty band, so an
// untouched layer has no content.
constexpr std::uint32_t kBackground = 0x01FFFFFF;
constexpr std::uint32_t kInk = 0xFF4169E1;

struct PixelCase {
    std::uint32_t value;
    bool empty;
};

class EmptyMemoPixel : public ::testing::TestWithParam<PixelCase> {};

TEST_P(EmptyMemoPixel, BandEdges) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(core::IsEmptyMemoPixel(c.value), c.empty) << std::hex << c.value;
}

// By these edge cases the bands depend on alpha. At alpha 0, RGB of CCCCCC and above is empty. At
// alpha 1, below 333333 and from 999999 up are empty, with the middle counting as content. At
// alpha 2, below 666666 is empty. Alpha 0x30 and above, and 0x00000000, are never empty.
INSTANTIATE_TEST_SUITE_P(Bands, EmptyMemoPixel,
                         ::testing::Values(PixelCase{0x00CCCCCB, false}, PixelCase{0x00CCCCCC, true},
                                           PixelCase{0x00FFFFFF, true}, PixelCase{0x01000000, true},
                                           PixelCase{0x01333332, true}, PixelCase{0x01333333, false},
                                           PixelCase{0x01999998, false}, PixelCase{0x01999999, true},
                                           PixelCase{0x01FFFFFF, true}, PixelCase{0x02666665, true},
                                           PixelCase{0x02666666, false}, PixelCase{0x00000000, false},
                                           PixelCase{0x30FFFFFF, false}, PixelCase{0xFFFFFFFF, false},
                                           PixelCase{0xFF4169E1, false}));

// The value defaults to kInk, so most cases give only coordinates.
struct Dot {
    int x;
    int y;
    std::uint32_t value = kInk;
};

// Builds a background-filled layer with the listed pixels overwritten.
core::ArgbBitmap Layer(int width, int height, std::initializer_list<Dot> dots) {
    core::ArgbBitmap layer(width, height, kBackground);
    for (const Dot& d : dots) layer.at(d.x, d.y) = d.value;
    return layer;
}

struct RectCase {
    const char* name;
    core::ArgbBitmap layer;
    std::optional<core::Rect> expected;
};

void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class BoardRect : public ::testing::TestWithParam<RectCase> {};

// Both functions must agree: a rectangle exactly when the layer holds a memo.
TEST_P(BoardRect, ContentWidenedAndKeptInside) {
    const RectCase& c = GetParam();
    EXPECT_EQ(core::DeskTopBoardRect(c.layer), c.expected) << c.name;
    EXPECT_EQ(core::LayerHoldsMemo(c.layer), c.expected.has_value()) << c.name;
}

// Rectangles are half-open, widened by 3 and clipped. A pixel at 10,5 bounds {10,5,11,6}, which
// grows to {7,2,14,9}. The corner 19,9 becomes {16,6,23,13} and is clipped to {16,6,20,10}. In the
// inner-rows case the extremes 4, 5, 31, 21 come from different rows and give {1,2,34,24}.
INSTANTIATE_TEST_SUITE_P(
    Layers, BoardRect,
    ::testing::Values(RectCase{"nothing drawn", Layer(20, 10, {}), std::nullopt},
                      RectCase{"no pixels at all", core::ArgbBitmap(), std::nullopt},
                      RectCase{"only transparent white and band values",
                               Layer(20, 10, {{3, 3, 0x00FFFFFF}, {4, 4, 0x01999999}, {5, 5, 0x02666665}}),
                               std::nullopt},
                      RectCase{"faint pixel between the bands", Layer(20, 10, {{10, 5, 0x01555555}}),
                               core::Rect{7, 2, 14, 9}},
                      RectCase{"one pixel inside", Layer(20, 10, {{10, 5}}), core::Rect{7, 2, 14, 9}},
                      RectCase{"top left corner", Layer(20, 10, {{0, 0}}), core::Rect{0, 0, 4, 4}},
                      RectCase{"bottom right corner", Layer(20, 10, {{19, 9}}), core::Rect{16, 6, 20, 10}},
                      RectCase{"left edge", Layer(20, 10, {{0, 5}}), core::Rect{0, 2, 4, 9}},
                      RectCase{"right edge", Layer(20, 10, {{19, 5}}), core::Rect{16, 2, 20, 9}},
                      RectCase{"top edge", Layer(20, 10, {{10, 0}}), core::Rect{7, 0, 14, 4}},
                      RectCase{"bottom edge", Layer(20, 10, {{10, 9}}), core::Rect{7, 6, 14, 10}},
                      RectCase{"within the margin of two edges", Layer(20, 10, {{2, 1}, {17, 8}}),
                               core::Rect{0, 0, 20, 10}},
                      RectCase{"extremes on inner rows",
                               Layer(40, 30, {{10, 5}, {4, 12}, {30, 14}, {12, 20}}),
                               core::Rect{1, 2, 34, 24}},
                      RectCase{"single pixel layer", Layer(1, 1, {{0, 0}}), core::Rect{0, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<RectCase>& info) {
        // gtest test names may not contain spaces, so they become underscores.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The row scan skips columns it already knows; a plain look at every pixel must agree with it.
std::optional<core::Rect> EveryPixelBounds(const core::ArgbBitmap& layer) {
    std::optional<core::Rect> r;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            if (core::IsEmptyMemoPixel(layer.at(x, y))) continue;
            if (!r) r = core::Rect{x, y, x + 1, y + 1};
            r->left = std::min(r->left, x);
            r->top = std::min(r->top, y);
            r->right = std::max(r->right, x + 1);
            r->bottom = std::max(r->bottom, y + 1);
        }
    if (r) {
        r->left = std::max(0, r->left - 3);
        r->top = std::max(0, r->top - 3);
        r->right = std::min(layer.width(), r->right + 3);
        r->bottom = std::min(layer.height(), r->bottom + 3);
    }
    return r;
}

// The fixed seed makes a failing round reproducible. Sizes run from 1 to 50 and each layer gets 0
// to 5 dots, about half of them empty 0x00FFFFFF, so some layers have no content at all.
TEST(BoardRectScan, AgreesWithEveryPixelOnScatteredStrokes) {
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + static_cast<int>(random() % 50);
        const int height = 1 + static_cast<int>(random() % 50);
        core::ArgbBitmap layer(width, height, kBackground);
        const int dots = static_cast<int>(random() % 6);
        for (int i = 0; i < dots; ++i)
            layer.at(static_cast<int>(random() % width), static_cast<int>(random() % height)) =
                (random() % 2) ? kInk : 0x00FFFFFF;
        EXPECT_EQ(core::DeskTopBoardRect(layer), EveryPixelBounds(layer)) << "round " << round;
    }
}

}  // namespace
