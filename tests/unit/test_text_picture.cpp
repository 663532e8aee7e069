#include "core/text_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::ArgbBitmap;

TEST(MemoTextLines, BreaksOfEveryKindEndLinesAndAFinalBreakAddsNone) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> lines;
    };
    const std::vector<Case> cases = {
        {u"", {}},
        {u"あいう", {u"あいう"}},
        {u"ab\r\ncd", {u"ab", u"cd"}},
        {u"ab\r\n", {u"ab"}},
        {u"ab\r\n\r\n", {u"ab", u""}},  // two lines, the second empty
        {u"\r\nab", {u"", u"ab"}},
        {u"a\nb\rc", {u"a", u"b", u"c"}},
        {u"a\n\rb", {u"a", u"", u"b"}},  // "\n\r" is two breaks, not one
        {u"   ", {u"   "}},
    };
    for (const Case& c : cases) EXPECT_TRUE(core::MemoTextLines(c.text) == c.lines) << c.lines.size();
}

TEST(MemoTextFrame, WidestLinePlusTenAndLineCountTimesHeightPlusFive) {
    const core::RectF f = core::MemoTextFrame({30, 40}, 120, 24, 2);
    EXPECT_EQ(f, (core::RectF{30, 40, 130, 53}));
}

// A 3 x 2 picture with a distinct value per pixel: 10 * x + y.
ArgbBitmap Numbered(int w, int h) {
    ArgbBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.at(x, y) = static_cast<std::uint32_t>(10 * x + y);
    return b;
}

TEST(TurnQuarter, CornersGoWhereAQuarterTurnTakesThem) {
    const ArgbBitmap g = Numbered(3, 2);  // top-left 0, top-right 20, bottom-left 1, bottom-right 21
    const ArgbBitmap acw = core::TurnQuarter(g, false);
    ASSERT_EQ(acw.width(), 2);
    ASSERT_EQ(acw.height(), 3);
    // Anticlockwise: the top-right corner comes to the top-left, the top row runs up the left column.
    EXPECT_EQ(acw.at(0, 0), 20u);
    EXPECT_EQ(acw.at(0, 2), 0u);
    EXPECT_EQ(acw.at(1, 0), 21u);
    EXPECT_EQ(acw.at(1, 2), 1u);
    const ArgbBitmap cw = core::TurnQuarter(g, true);
    // Clockwise: the bottom-left corner comes to the top-left, the top row runs down the right column.
    EXPECT_EQ(cw.at(0, 0), 1u);
    EXPECT_EQ(cw.at(1, 0), 0u);
    EXPECT_EQ(cw.at(1, 2), 20u);
    EXPECT_EQ(cw.at(0, 2), 21u);
    // Four quarter turns give the picture back; a clockwise and an anticlockwise turn cancel.
    ArgbBitmap r = g;
    for (int i = 0; i < 4; ++i) r = core::TurnQuarter(r, true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(r.at(x, y), g.at(x, y));
            EXPECT_EQ(core::TurnQuarter(cw, false).at(x, y), g.at(x, y));
        }
}

TEST(StretchInto, TheCroppedMiddleFillsTheCellAndNothingOutsideIt) {
    // A 100-wide source whose columns number themselves; the middle 86 (7 cut from each side) go into a
    // cell 86 wide: a copy of columns 7..92 without any stretch.
    ArgbBitmap src(100, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 100; ++x) src.at(x, y) = static_cast<std::uint32_t>(x);
    ArgbBitmap dst(100, 6, 0xDEADBEEF);
    core::StretchInto(dst, {5, 1, 86, 4}, src, {7, 0, 86, 4});
    for (int x = 0; x < 86; ++x) EXPECT_EQ(dst.at(5 + x, 2), static_cast<std::uint32_t>(7 + x)) << x;
    EXPECT_EQ(dst.at(4, 2), 0xDEADBEEFu);
    EXPECT_EQ(dst.at(91, 2), 0xDEADBEEFu);
    EXPECT_EQ(dst.at(20, 0), 0xDEADBEEFu);
    EXPECT_EQ(dst.at(20, 5), 0xDEADBEEFu);
    // Stretched to twice the width every source column shows twice; a cell partly outside the picture is
    // cut, not wrapped.
    ArgbBitmap wide(30, 1, 0);
    core::StretchInto(wide, {-4, 0, 40, 1}, src, {0, 0, 20, 1});
    EXPECT_EQ(wide.at(0, 0), 2u);
    EXPECT_EQ(wide.at(1, 0), 2u);
    EXPECT_EQ(wide.at(2, 0), 3u);
    EXPECT_EQ(wide.at(29, 0), 16u);
}

TEST(CoverageToColor, CoverageBecomesAlphaOfThePenColour) {
    struct Case {
        std::uint32_t coverage, color, out;
    };
    const std::vector<Case> cases = {
        {0x000000, 0xFF4169E1, 0x00FFFFFF},  // uncovered: transparent white
        {0xFFFFFF, 0xFF4169E1, 0xFF4169E1},  // covered: exactly the pen colour
        {0x808080, 0xFF4169E1, 0x804169E1},
        {0xFFFFFF, 0x30FF0000, 0x30FF0000},  // a marker colour keeps its alpha
        {0x808080, 0x30FF0000, 0x18FF0000},
        {0x010101, 0x30FF0000, 0x00FFFFFF},  // too little to show at the marker's alpha
        {0x20FF20, 0xFF000000, 0xFF000000},  // unequal channels: the strongest counts
    };
    for (const Case& c : cases) {
        ArgbBitmap b(1, 1, c.coverage);
        core::CoverageToColor(b, c.color);
        EXPECT_EQ(b.at(0, 0), c.out) << std::hex << c.coverage << " " << c.color;
    }
}

}  // namespace
