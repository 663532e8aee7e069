#include "core/rotate_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <vector>

#include "core/layer_compose.h"
#include "core/shape_recolor.h"

namespace core {
std::ostream& operator<<(std::ostream& os, const SizeI& s) {
    return os << s.width << "x" << s.height;
}
}  // namespace core

namespace {

constexpr std::uint32_t kBackground = 0x01FFFFFF;
constexpr std::uint32_t kScratch = 0x00FFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;

struct BoundsCase {
    int w;
    int h;
    double degrees;
    core::SizeI size;
};

class RotatedBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(RotatedBounds, BoundingBoxOfTheTurnedPicture) {
    const BoundsCase& c = GetParam();
    EXPECT_EQ(core::RotatedBounds(c.w, c.h, c.degrees), c.size) << c.degrees;
}

INSTANTIATE_TEST_SUITE_P(
    Angles, RotatedBounds,
    ::testing::Values(BoundsCase{40, 20, 0, {40, 20}}, BoundsCase{40, 20, 90, {20, 40}},
                      BoundsCase{40, 20, 180, {40, 20}}, BoundsCase{40, 20, -90, {20, 40}},
                      BoundsCase{40, 20, 270, {20, 40}}, BoundsCase{40, 20, 360, {40, 20}},
                      BoundsCase{40, 20, 450, {20, 40}}, BoundsCase{40, 20, 45, {43, 43}},
                      BoundsCase{40, 20, 15, {44, 30}}, BoundsCase{40, 20, -15, {44, 30}},
                      BoundsCase{40, 20, 95, {24, 42}}, BoundsCase{0, 20, 30, {0, 0}}));

TEST(BlendRotatedCentred, QuarterTurnClockwiseKeepsEveryPixel) {
    // 3 x 2 picture, values 1..6 row by row.
    core::ArgbBitmap src(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) src.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>(1 + y * 3 + x);
    core::ArgbBitmap dst(10, 10, kBackground);
    // Frame 4 x 3 at (2,2): the turned 2 x 3 picture lands at (3, 2).
    const core::Rect dirty = core::BlendRotatedCentred(dst, src, 90, {2, 2, 4, 3});
    EXPECT_EQ(dirty, (core::Rect{3, 2, 5, 5}));
    // Clockwise: the top row becomes the right column, read top to bottom.
    const std::uint32_t expected[3][2] = {{4, 1}, {5, 2}, {6, 3}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(dst.at(3 + x, 2 + y), 0xFF000000u | expected[y][x]) << x << "," << y;
    int changed = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) changed += dst.at(x, y) != kBackground;
    EXPECT_EQ(changed, 6);
}

TEST(BlendRotatedCentred, TransparentPartsLeaveTheLayer) {
    core::ArgbBitmap src(8, 8, kScratch);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) src.at(x, y) = kRed;
    core::ArgbBitmap dst(20, 20, kBackground);
    core::BlendRotatedCentred(dst, src, 0, {6, 6, 8, 8});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool shape = x >= 8 && x < 12 && y >= 8 && y < 12;
            EXPECT_EQ(dst.at(x, y), shape ? kRed : kBackground) << x << "," << y;
        }
}

TEST(BlendRotatedCentred, PositiveAngleTurnsClockwiseAboutTheFrameCentre) {
    // A horizontal bar; turned 30 degrees clockwise its right end moves down, its left end up.
    core::ArgbBitmap src(41, 3, kRed);
    core::ArgbBitmap dst(100, 100, kBackground);
    const core::RectF frame{30, 45, 41, 3};  // centre (50.5, 46.5)
    const core::Rect dirty = core::BlendRotatedCentred(dst, src, 30, frame);
    const core::SizeI q = core::RotatedBounds(41, 3, 30);
    EXPECT_EQ(dirty.width(), q.width);
    EXPECT_EQ(dirty.height(), q.height);
    EXPECT_EQ(dst.at(50, 46), kRed);
    // 17 pixels from the centre along the turned bar: (+14.7, +8.5) and (-14.7, -8.5).
    EXPECT_EQ(dst.at(65, 55), kRed);
    EXPECT_EQ(dst.at(35, 38), kRed);
    // Where an anticlockwise turn would have put them.
    EXPECT_EQ(dst.at(65, 38), kBackground);
    EXPECT_EQ(dst.at(35, 55), kBackground);
    int changed = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) changed += dst.at(x, y) == kRed;
    EXPECT_NEAR(changed, 41 * 3, 10);
}

TEST(BlendRotatedCentred, ClippedToTheLayer) {
    core::ArgbBitmap src(10, 10, kRed);
    core::ArgbBitmap dst(12, 12, kBackground);
    EXPECT_EQ(core::BlendRotatedCentred(dst, src, 0, {-5, 7, 10, 10}), (core::Rect{0, 7, 5, 12}));
    EXPECT_EQ(dst.at(4, 11), kRed);
    EXPECT_EQ(dst.at(5, 11), kBackground);
    EXPECT_EQ(core::BlendRotatedCentred(dst, src, 45, {100, 100, 10, 10}), core::Rect{});
    EXPECT_EQ(core::BlendRotatedCentred(dst, src, 0, {3e9f, -3e9f, 10, 10}), core::Rect{});
    EXPECT_EQ(core::BlendRotatedCentred(dst, src, std::nan(""), {0, 0, 10, 10}), core::Rect{});
    EXPECT_EQ(core::RotatedBounds(10, 10, std::nan("")), core::SizeI{});
}

// Every drawn pixel takes the pen colour at the share of the ink it held, so pixels wholly inked become the
// pen colour exactly and soft edges stay soft; recoloured again, from a translucent pen back to an opaque
// one, the shares come back.
TEST(SetRectMemoShapeColor, EveryDrawnPixelBecomesThePenColourKeepingItsShareOfInk) {
    constexpr std::uint32_t kMarker = 0x600000FF;
    struct Pixel {
        std::uint32_t drawn, red, marker, redAgain;
    } const table[] = {
        {0xFF000000, kRed, kMarker, kRed},
        {0x80123456, 0x80FF0000, 0x300000FF, 0x80FF0000},  // 0x60 * 0x80 / 0xFF = 48.2
        {0x30FF0000, 0x30FF0000, 0x120000FF, 0x30FF0000},  // 0x60 * 0x30 / 0xFF = 18.1
        {0x01FFFFFF, 0x01FF0000, 0x000000FF, 0x00FF0000},  // too faint for the marker
        {0x00FFFFFE, 0x00FF0000, 0x000000FF, 0x00FF0000},  // differs from the background, holds no ink
    };
    constexpr int kCount = static_cast<int>(std::size(table));
    core::ArgbBitmap picture(30, 20, kScratch);
    for (int i = 0; i < kCount; ++i) picture.at(10 + i, 10) = table[i].drawn;
    auto expect = [&](std::uint32_t Pixel::*column, const char* step) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool shape = y == 10 && x >= 10 && x < 10 + kCount;
                EXPECT_EQ(picture.at(x, y), shape ? table[x - 10].*column : kScratch) << step << " " << x << "," << y;
            }
    };
    core::SetRectMemoShapeColor(picture, kRed);
    expect(&Pixel::red, "red");
    core::SetRectMemoShapeColor(picture, kMarker, 0xFF);
    expect(&Pixel::marker, "marker");
    core::SetRectMemoShapeColor(picture, kRed, kMarker >> 24);
    expect(&Pixel::redAgain, "red again");
}

TEST(SetRectMemoShapeColor, ReferenceIsTheTopLeftPixel) {
    core::ArgbBitmap picture(4, 4, 0x01FFFFFF);  // a frame cleared to the canvas background
    picture.at(2, 2) = 0xFF000000;
    picture.at(3, 3) = kScratch;  // not the background here: a drawn pixel, without ink
    core::SetRectMemoShapeColor(picture, kRed);
    EXPECT_EQ(picture.at(2, 2), kRed);
    EXPECT_EQ(picture.at(3, 3), 0x00FF0000u);
    EXPECT_EQ(picture.at(1, 1), 0x01FFFFFFu);
    core::ArgbBitmap empty;
    core::SetRectMemoShapeColor(empty, kRed);
    EXPECT_EQ(empty.width(), 0);
}

}  // namespace

namespace {

// The board window's one-pass turn shows exactly what turning onto a transparent picture and composing it
// shows.
TEST(TurnIntoPremultiplied, MatchesBlendThenCompose) {
    core::ArgbBitmap src(37, 21, 0);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            src.at(x, y) =
                (x * 7 + y * 3) % 5 == 0 ? 0 : (0x40u + (x * 5 + y) % 0xC0u) << 24 | 0x4169E1u ^ (x * y);
    for (double angle : {0.0, 5.0, 33.0, 90.0, 185.0, 270.0, 355.0}) {
        const core::SizeI q = core::RotatedBounds(src.width(), src.height(), angle);
        const int w = q.width + 3, h = q.height + 2;
        core::ArgbBitmap turned(w, h, 0);
        core::BlendRotatedCentred(turned, src, angle, {0, 0, static_cast<float>(w), static_cast<float>(h)});
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(w) * h, 0xDEADBEEF);
        core::ComposePremultiplied(turned, turned.bounds(), expected.data(), w);
        std::vector<std::uint32_t> got(static_cast<std::size_t>(w) * h, 0xDEADBEEF);
        core::TurnIntoPremultiplied(src, angle, w, h, got.data(), w);
        EXPECT_EQ(got, expected) << angle;
    }
}

}  // namespace
