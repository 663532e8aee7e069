/*
 * Checks ReadGifWindowStart, which reads one GIF window's start-up state from the [GIFAni] section
 * using keys that end in the window's number. Bounds that are missing or not numeric fall back to
 * the values passed in as the current state, and width and height are clamped to 0..32767.
 */
#include "core/gif_window_start.h"

#include <gtest/gtest.h>

namespace {

// The fallback state: left 300, top 50, width 242, height 188, with no file name.
const core::GifWindowStart kCurrent{300, 50, 242, 188, u"", false, false, false};

TEST(GifWindowStart, ReadsTheKeysOfItsOwnNumber) {
    const auto doc = core::IniDocument::ParseText(
        u"[GIFAni]\r\nLeft1=1\r\nLeft3=-40\r\nTop3=70\r\nWidth3=480\r\nHeight3=360\r\n"
        u"FileName3=C:\\GIF\\猫.gif\r\nShow3=1\r\nTopMost3=1\r\nIsMove3=1\r\nShow2=0\r\n");
    // Left1 and Show2 belong to other windows and must not leak into window 3.
    const core::GifWindowStart s = core::ReadGifWindowStart(doc, 3, kCurrent);
    EXPECT_EQ(s.left, -40);
    EXPECT_EQ(s.top, 70);
    EXPECT_EQ(s.width, 480);
    EXPECT_EQ(s.height, 360);
    EXPECT_EQ(s.fileName, u"C:\\GIF\\猫.gif");
    EXPECT_TRUE(s.show);
    EXPECT_TRUE(s.topMost);
    EXPECT_TRUE(s.isMove);
}

TEST(GifWindowStart, MissingKeysKeepTheCurrentBounds) {
    const auto doc = core::IniDocument::ParseText(u"[GIFAni]\r\nLeft1=5\r\nTop2=9\r\nShow1=1\r\n");
    // Only Top2 exists for window 2, so every other bound keeps the fallback value.
    const core::GifWindowStart s = core::ReadGifWindowStart(doc, 2, kCurrent);
    EXPECT_EQ(s.left, 300);
    EXPECT_EQ(s.top, 9);
    EXPECT_EQ(s.width, 242);
    EXPECT_EQ(s.height, 188);
    EXPECT_EQ(s.fileName, u"");
    EXPECT_FALSE(s.show);
}

TEST(GifWindowStart, DamagedSizesStayOnTheScreensScale) {
    const auto doc =
        core::IniDocument::ParseText(u"[GIFAni]\r\nWidth4=-30\r\nHeight4=99999999\r\nLeft4=abc\r\n");
    const core::GifWindowStart s = core::ReadGifWindowStart(doc, 4, kCurrent);
    // A width of -30 is raised to 0, and a height of 99999999 is cut to 32767.
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 32767);
    EXPECT_EQ(s.left, 300);  // not a number: the current value
}

}  // namespace
