#include "core/rotate_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <vector>

#include "core/bilinear.h"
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
    // The bar's area, its soft edge pixels counted by how much of the bar they hold (their alpha above the
    // background's).
    double covered = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) covered += ((dst.at(x, y) >> 24) - 1) / 254.0;
    EXPECT_NEAR(covered, 41 * 3, 10);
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

// The board window's one-pass turn shows exactly what turning onto a transparent picture with the nearest
// pixel and composing it shows.
TEST(TurnIntoPremultiplied, MatchesBlendThenCompose) {
    core::ArgbBitmap src(37, 21, 0);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            src.at(x, y) =
                (x * 7 + y * 3) % 5 == 0 ? 0 : ((0x40u + (x * 5 + y) % 0xC0u) << 24 | (0x4169E1u ^ (x * y)));
    for (double angle : {0.0, 5.0, 33.0, 90.0, 185.0, 270.0, 355.0}) {
        const core::SizeI q = core::RotatedBounds(src.width(), src.height(), angle);
        const int w = q.width + 3, h = q.height + 2;
        core::ArgbBitmap turned(w, h, 0);
        core::BlendRotatedCentred(turned, src, angle, {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                  core::Sampling::Nearest);
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(w) * h, 0xDEADBEEF);
        core::ComposePremultiplied(turned, turned.bounds(), expected.data(), w);
        std::vector<std::uint32_t> got(static_cast<std::size_t>(w) * h, 0xDEADBEEF);
        core::TurnIntoPremultiplied(src, angle, w, h, got.data(), w);
        EXPECT_EQ(got, expected) << angle;
    }
}

}  // namespace

namespace {

// A small picture with no symmetry: every pixel its own value, some of them part-transparent.
core::ArgbBitmap Asymmetric() {
    core::ArgbBitmap p(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            p.at(x, y) = (x + y) % 3 == 0
                             ? 0x80000000u | static_cast<std::uint32_t>(0x10 * x + y)
                             : 0xFF000000u | static_cast<std::uint32_t>(0x1000 * x + 0x10 * y + 7);
    return p;
}

struct QuarterCase {
    double degrees;
    int turns;  // clockwise quarter turns
};

class QuarterTurn : public ::testing::TestWithParam<QuarterCase> {};

// Quarter turns move every pixel to its place unchanged: the same as turning the picture pixel by pixel.
TEST_P(QuarterTurn, IsPixelForPixelThePlainTurn) {
    const core::ArgbBitmap src = Asymmetric();
    const int w = src.width(), h = src.height();
    core::ArgbBitmap want = src;
    for (int i = 0; i < GetParam().turns; ++i) {
        // One clockwise quarter turn: the bottom row becomes the left column.
        core::ArgbBitmap next(want.height(), want.width());
        for (int y = 0; y < next.height(); ++y)
            for (int x = 0; x < next.width(); ++x) next.at(x, y) = want.at(y, want.height() - 1 - x);
        want = next;
    }
    // Onto a fully transparent layer source over gives the source itself.
    core::ArgbBitmap dst(12, 12, 0);
    const core::RectF frame{3, 4, static_cast<float>(w), static_cast<float>(h)};
    core::BlendRotatedCentred(dst, src, GetParam().degrees, frame);
    const int left = static_cast<int>(std::lround(frame.left + (frame.width - want.width()) / 2.0));
    const int top = static_cast<int>(std::lround(frame.top + (frame.height - want.height()) / 2.0));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool in = x >= left && y >= top && x < left + want.width() && y < top + want.height();
            EXPECT_EQ(dst.at(x, y), in ? want.at(x - left, y - top) : 0u)
                << GetParam().degrees << " degrees at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurn,
                         ::testing::Values(QuarterCase{0, 0}, QuarterCase{90, 1}, QuarterCase{180, 2},
                                           QuarterCase{270, 3}, QuarterCase{-90, 3}, QuarterCase{450, 1}));

// Halfway between two pixels is their mean; a see-through pixel adds no colour, only transparency, whatever
// colour it holds.
TEST(SampleBilinear, HalfwayBetweenTwoPixelsIsTheirMean) {
    struct Case {
        std::uint32_t a, b, mean;
    };
    for (const Case& c : {Case{0xFF000000, 0xFFFFFFFF, 0xFF808080}, Case{0xFF204060, 0xFF604020, 0xFF404040},
                          Case{0xFFFF0000, 0x0000FF00, 0x80FF0000}, Case{0x80FF0000, 0x80FF0000, 0x80FF0000},
                          Case{0xFF0000FF, 0x550000FF, 0xAA0000FF}}) {
        core::ArgbBitmap p(2, 1);
        p.at(0, 0) = c.a;
        p.at(1, 0) = c.b;
        const std::uint32_t got = core::SampleBilinear(p, 0.5, 0);
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((c.mean >> shift) & 0xFF),
                        1)
                << std::hex << c.a << " and " << c.b << " gave " << got;
        // On a pixel's centre, the pixel; a see-through one as plain transparency.
        EXPECT_EQ(core::SampleBilinear(p, 0, 0), c.a);
        EXPECT_EQ(core::SampleBilinear(p, 1, 0), c.b >> 24 ? c.b : 0u);
    }
}

// A turned picture's edge fades into transparency in the picture's own colour: see-through pixels around it,
// whatever colour they hold, and what lies outside it add none.
TEST(BlendRotatedCentred, EdgesFadeIntoTransparencyInThePicturesOwnColour) {
    core::ArgbBitmap src(24, 14, 0x0000FF00);  // see-through, holding green
    for (int y = 1; y < 13; ++y)
        for (int x = 1; x < 23; ++x) src.at(x, y) = kRed;
    for (double angle : {30.0, 5.0, 135.0}) {
        core::ArgbBitmap dst(40, 40, 0);
        core::BlendRotatedCentred(dst, src, angle, {8, 13, 24, 14});
        int soft = 0, full = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const std::uint32_t p = dst.at(x, y);
                if (p >> 24 == 0) continue;
                EXPECT_EQ(p & 0xFFFFFF, kRed & 0xFFFFFF) << angle << " at " << x << "," << y;
                soft += (p >> 24) < 0xF0;
                full += (p >> 24) == 0xFF;
            }
        // A stepped edge would have no pixels in between.
        EXPECT_GT(soft, 30) << angle;
        EXPECT_GT(full, 150) << angle;
    }
}

// Stretching a two-pixel gradient to twice its width climbs steadily from one end's value to the other's.
TEST(Stretched, TwoPixelGradientStretchedByTwoClimbsSteadily) {
    core::ArgbBitmap p(2, 2);
    p.at(0, 0) = p.at(0, 1) = 0xFF000000;
    p.at(1, 0) = p.at(1, 1) = 0xFFFFFFFF;
    const core::ArgbBitmap s = core::Stretched(p, 4, 4);
    ASSERT_EQ(s.width(), 4);
    ASSERT_EQ(s.height(), 4);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(s.at(0, y), 0xFF000000u);
        EXPECT_EQ(s.at(3, y), 0xFFFFFFFFu);
        for (int x = 1; x < 4; ++x) {
            for (int shift : {0, 8, 16})
                EXPECT_GT((s.at(x, y) >> shift) & 0xFF, (s.at(x - 1, y) >> shift) & 0xFF) << x << "," << y;
            EXPECT_EQ(s.at(x, y) >> 24, 0xFFu);
        }
    }
    // The same size is the picture itself.
    const core::ArgbBitmap a = Asymmetric();
    const core::ArgbBitmap same = core::Stretched(a, a.width(), a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) EXPECT_EQ(same.at(x, y), a.at(x, y));
}

}  // namespace
