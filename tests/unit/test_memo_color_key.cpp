#include "core/memo_color_key.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ChangeBackColor, BandIsEightToTwelveTenthsOfTheSwappedBackground) {
    EXPECT_EQ(core::ChangeBackColorBand(0x00FFFFFF), (core::PixelBand{0x01999999, 0x02666665}));
    EXPECT_EQ(core::ChangeBackColorBand(0xFF000000), (core::PixelBand{0x01999999, 0x02666665}));
    // Swapping to the canvas background itself starts from transparent white.
    EXPECT_EQ(core::ChangeBackColorBand(0x01FFFFFF), (core::PixelBand{0x00CCCCCC, 0x01333332}));
}

TEST(ChangeBackColor, ReplacesExactlyThePixelsInsideTheBand) {
    struct Case {
        std::uint32_t pixel;
        bool replaced;
    };
    const Case cases[] = {
        {0x01FFFFFF, true},   // canvas background
        {0x01999999, true},   // band's low edge
        {0x01999998, false},  // just below
        {0x02666665, true},   // band's high edge
        {0x02666666, false},  // just above
        {0x00FFFFFF, false},  // transparent white already: below the band
        {0xFF4169E1, false},  // an opaque memo stroke
        {0x80FF0000, false},  // a half-transparent marker stroke
    };
    core::ArgbBitmap bmp(static_cast<int>(std::size(cases)), 2);
    for (int y = 0; y < 2; ++y)
        for (size_t x = 0; x < std::size(cases); ++x) bmp.at(static_cast<int>(x), y) = cases[x].pixel;
    core::ChangeBackColor(bmp, 0x00FFFFFF);
    for (int y = 0; y < 2; ++y) {
        for (size_t x = 0; x < std::size(cases); ++x) {
            SCOPED_TRACE(::testing::Message() << std::hex << cases[x].pixel);
            EXPECT_EQ(bmp.at(static_cast<int>(x), y), cases[x].replaced ? 0x00FFFFFFu : cases[x].pixel);
        }
    }
}

TEST(MakeColorTransparent, ChannelRangeIsTenPercentEachWayRoundedHalfToEven) {
    struct Case {
        int key;
        core::ChannelRange expected;
    };
    const Case cases[] = {
        {0, {0, 0}},      {255, {230, 280}},  // 229.5 -> 230, 280.5 -> 280
        {5, {4, 6}},                          // 4.5 -> 4, 5.5 -> 6
        {15, {14, 16}},                       // 13.5 -> 14, 16.5 -> 16
        {100, {90, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(core::KeyChannelRange(c.key), c.expected);
    }
}

TEST(MakeColorTransparent, KeysPixelsWithinTenPercentInAllThreeChannelsAndMakesTheRestOpaque) {
    const std::uint32_t key = 0xFFF0F0F0;  // a nearly white capture: range 216..264 per channel
    struct Case {
        std::uint32_t pixel, expected;
    };
    const Case cases[] = {
        {0xFFF0F0F0, 0x00000000},  // the key itself
        {0xFFFFFFFF, 0x00000000},  // white: within 10 %
        {0xFFD8D8D8, 0x00000000},  // 216 in every channel: low edge
        {0x12D8E0F0, 0x00000000},  // alpha is ignored while scanning
        {0xFFD7F0F0, 0xFFD7F0F0},  // red one below the range
        {0xFFF0F0D7, 0xFFF0F0D7},  // blue one below the range
        {0x204169E1, 0xFF4169E1},  // a memo stroke keeps its colour and becomes opaque
        {0x00000000, 0xFF000000},
    };
    core::ArgbBitmap bmp(static_cast<int>(std::size(cases)), 1);
    for (size_t x = 0; x < std::size(cases); ++x) bmp.at(static_cast<int>(x), 0) = cases[x].pixel;
    core::MakeColorTransparent(bmp, key);
    for (size_t x = 0; x < std::size(cases); ++x) {
        SCOPED_TRACE(::testing::Message() << std::hex << cases[x].pixel);
        EXPECT_EQ(bmp.at(static_cast<int>(x), 0), cases[x].expected);
    }
}

TEST(MakeColorTransparent, ChannelsAreNotMixedUp) {
    // Key pure red: only pixels with red 230..255 and green, blue 0 are keyed.
    core::ArgbBitmap bmp(3, 1);
    bmp.at(0, 0) = 0xFFE60000;
    bmp.at(1, 0) = 0xFF0000E6;  // blue, not red
    bmp.at(2, 0) = 0xFF00E600;  // green
    core::MakeColorTransparent(bmp, 0x00FF0000);
    EXPECT_EQ(bmp.at(0, 0), 0u);
    EXPECT_EQ(bmp.at(1, 0), 0xFF0000E6u);
    EXPECT_EQ(bmp.at(2, 0), 0xFF00E600u);
}

}  // namespace

namespace {

TEST(StampColorKey, PixelNearTheLowerLeftCornerEvenForTinyCaptures) {
    core::ArgbBitmap big(50, 40);
    big.at(3, 37) = 0xFFABCDEF;
    EXPECT_EQ(core::StampColorKey(big), 0xFFABCDEFu);
    core::ArgbBitmap tiny(2, 1);
    tiny.at(1, 0) = 0xFF123456;
    EXPECT_EQ(core::StampColorKey(tiny), 0xFF123456u);  // never read outside the picture
    core::ArgbBitmap three(4, 3);
    three.at(3, 0) = 0xFF00FF00;
    EXPECT_EQ(core::StampColorKey(three), 0xFF00FF00u);
    EXPECT_EQ(core::StampColorKey(core::ArgbBitmap()), 0u);
}

TEST(KeyOutCornerColor, OnlyTheBottomLeftColourExactlyBecomesTransparent) {
    // 3 x 2: the bottom-left pixel is white; alpha does not take part in the comparison.
    core::ArgbBitmap b(3, 2);
    const std::uint32_t top[] = {0xFFFFFFFF, 0xFFFEFFFF, 0xFF102030};
    const std::uint32_t bottom[] = {0xFFFFFFFF, 0x80FFFFFF, 0xFFFFFFFE};
    for (int x = 0; x < 3; ++x) {
        b.row(0)[x] = top[x];
        b.row(1)[x] = bottom[x];
    }
    core::KeyOutCornerColor(b);
    const std::uint32_t wantTop[] = {0x00000000, 0xFFFEFFFF, 0xFF102030};
    const std::uint32_t wantBottom[] = {0x00000000, 0x00000000, 0xFFFFFFFE};
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(b.row(0)[x], wantTop[x]) << x;
        EXPECT_EQ(b.row(1)[x], wantBottom[x]) << x;
    }
}

}  // namespace
