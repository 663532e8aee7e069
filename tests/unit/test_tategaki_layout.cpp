/*
 * Tests the vertical-text helpers. TategakiText swaps the long-vowel mark for a vertical bar, and
 * TategakiTrim strips blanks and control characters. TategakiLayout turns each non-blank line into
 * a strip of cells laid left to right, with strips stacked downward and a rotation for each glyph.
 * TategakiCropSource picks the middle part of a rendered glyph. The layout takes a font size and
 * an advance function; Advance here is a fixed table, so every expected rectangle can be worked
 * out by hand.
 */
#include "core/tategaki_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using core::RectF;

// Advance widths of a made-up font; the line height is 24.
float Advance(const std::u16string& c) {
    // Characters not in the table advance 20, so every kana in these tests gets a cell 20 tall.
    static const std::map<std::u16string, float> widths = {{u"i", 6}, {u"W", 16}, {u"A", 12}};
    const auto it = widths.find(c);
    return it == widths.end() ? 20.0f : it->second;
}

struct TextCase {
    std::u16string in;
    std::u16string out;
};

TEST(TategakiText, LongVowelMarkBecomesVerticalBar) {
    const std::vector<TextCase> cases = {
        {u"ラーメン", u"ラ｜メン"}, {u"ーー", u"｜｜"}, {u"abc", u"abc"}, {u"", u""}};
    for (const TextCase& c : cases) EXPECT_TRUE(core::TategakiText(c.in) == c.out);
}

TEST(TategakiTrim, BlanksAndControlCharactersAtBothEnds) {
    const std::vector<TextCase> cases = {{u"  あい \t", u"あい"}, {u"   ", u""},        {u"\r\n", u""},
                                         {u"あ い", u"あ い"},    {u"\x01x\x1f", u"x"}, {u"　あ", u"　あ"}};
    for (const TextCase& c : cases) EXPECT_TRUE(core::TategakiTrim(c.in) == c.out);
}

TEST(TategakiLayout, LinesBecomeStripsBlankLinesGiveNone) {
    // The empty line and the whitespace-only line are dropped, leaving two strips. Each cell is 21
    // wide and as tall as its glyph's advance, which is 20 here.
    const core::TategakiPicture p = core::TategakiLayout({u"あー。", u"", u"   ", u"いう"}, 24, Advance);
    // Cell width round(0.86 * 24) = 21.
    ASSERT_EQ(p.glyphs.size(), 5u);
    struct Expected {
        std::u16string text;
        RectF cell;
        int rotation;
    };
    // The full stop turns +90 while the other glyphs turn -90. The bar stands where the long-vowel
    // mark was, since the text is converted before layout. The second strip starts at top 20,
    // right below the first.
    const std::vector<Expected> expected = {{u"あ", {0, 0, 21, 20}, -90},
                                            {u"｜", {21, 0, 21, 20}, -90},
                                            {u"。", {42, 0, 21, 20}, 90},
                                            {u"い", {0, 20, 21, 20}, -90},
                                            {u"う", {21, 20, 21, 20}, -90}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(p.glyphs[i].text == expected[i].text) << i;
        EXPECT_EQ(p.glyphs[i].cell, expected[i].cell) << i;
        EXPECT_EQ(p.glyphs[i].rotation, expected[i].rotation) << i;
    }
    // Width is three cells of 21 from the longest strip, 63. Height is two strips of 20, 40.
    EXPECT_EQ(p.width, 63);
    EXPECT_EQ(p.height, 40);
}

TEST(TategakiLayout, NarrowCellsCentredOnlyAfterAWiderOne) {
    // Advances 6, 16, 12, 6: the first stays at the strip's top, later ones are centred in the strip as
    // tall as the tallest cell so far.
    const core::TategakiPicture p = core::TategakiLayout({u"iWAi"}, 24, Advance);
    ASSERT_EQ(p.glyphs.size(), 4u);
    // After W the tallest cell so far is 16. So A (12) sits at (16 - 12) / 2 = 2 and the last i
    // (6) at (16 - 6) / 2 = 5, while the first i, with nothing wider before it, stays at 0.
    const float tops[] = {0, 0, 2, 5};
    const float heights[] = {6, 16, 12, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.glyphs[i].cell.top, tops[i]) << i;
        EXPECT_EQ(p.glyphs[i].cell.height, heights[i]) << i;
        EXPECT_EQ(p.glyphs[i].cell.left, 21.0f * i) << i;
        EXPECT_EQ(p.glyphs[i].rotation, -90) << i;  // half-width letters stand upright like the rest
    }
    EXPECT_EQ(p.height, 16);
    EXPECT_EQ(p.width, 84);
}

TEST(TategakiLayout, StripsStackByTheirOwnHeightWidthIsTheWidest) {
    // Cell width is 0.86 * 50 = 43. The three-cell middle strip sets the width to 3 * 43 = 129,
    // and the strips stack at tops 0, 6 and 26 for a height of 6 + 20 + 16 = 42.
    const core::TategakiPicture p = core::TategakiLayout({u"ii", u"あいう", u"W"}, 50, Advance);
    // Cell width round(43) = 43; strips 6, 20 and 16 tall.
    ASSERT_EQ(p.glyphs.size(), 6u);
    EXPECT_EQ(p.glyphs[2].cell.top, 6);
    EXPECT_EQ(p.glyphs[5].cell.top, 26);
    EXPECT_EQ(p.width, 129);
    EXPECT_EQ(p.height, 42);
}

TEST(TategakiLayout, NothingToShow) {
    // No lines, an empty line and whitespace-only lines all give an empty picture of size 0 by 0.
    for (const auto& lines : std::vector<std::vector<std::u16string>>{{}, {u""}, {u"  ", u"\t"}}) {
        const core::TategakiPicture p = core::TategakiLayout(lines, 24, Advance);
        EXPECT_TRUE(p.glyphs.empty());
        EXPECT_EQ(p.width, 0);
        EXPECT_EQ(p.height, 0);
    }
}

TEST(TategakiLayout, SurrogatePairIsOneCharacter) {
    // The first character is a surrogate pair, two UTF-16 units. It must make one glyph, so the
    // second glyph starts one cell, 21, to the right.
    const core::TategakiPicture p = core::TategakiLayout({u"𠮷野"}, 24, Advance);
    ASSERT_EQ(p.glyphs.size(), 2u);
    EXPECT_TRUE(p.glyphs[0].text == u"𠮷");
    EXPECT_EQ(p.glyphs[1].cell.left, 21);
}

TEST(TategakiCropSource, MiddleEightySixPercentAcross) {
    // 86 percent of a width of 100 is 86, centred by cutting 7 from each side. The full height of
    // 30 is kept.
    EXPECT_EQ(core::TategakiCropSource(100, 30), (RectF{7, 0, 86, 30}));
}

}  // namespace
