// Breaking the hint text of a GIF window into its stacked one-line labels.
#include "core/hint_wrap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A stand-in for the labels' font: ASCII 6 pixels, every other character (a surrogate pair counts once)
// 12 pixels, the way a Japanese UI font of 12 pixels measures.
int MeasureText(std::u16string_view text) {
    int width = 0;
    for (char16_t c : text) {
        if (c < 0x80)
            width += 6;
        else if (c < 0xDC00 || c > 0xDFFF)
            width += 12;
    }
    return width;
}

std::u16string Kanji(int n) {
    return std::u16string(n, u'字');
}

struct WrapCase {
    const char* name;
    std::u16string caption;
    int labelWidth;
    int limit;
    int count;
    std::vector<std::u16string> captions;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapHintLabels : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapHintLabels, BreaksIntoLinesThatFitAndLosesNothing) {
    const WrapCase& c = GetParam();
    const core::WrappedHint got = core::WrapHintLabels(c.caption, c.labelWidth, c.limit, MeasureText);
    EXPECT_EQ(got.Count, c.count);
    EXPECT_EQ(got.Captions, c.captions);
    // One caption per element after the "No" label, and together they still hold the whole hint.
    EXPECT_EQ(static_cast<int>(got.Captions.size()), got.Count - 1);
    std::u16string joined;
    for (const auto& line : got.Captions) joined += line;
    EXPECT_EQ(joined, c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrapHintLabels,
    ::testing::Values(
        // 18 pixels in a 300-pixel label: the estimate is 0 lines, element 1 keeps everything.
        WrapCase{"FitsInOneLabel", u"abc", 300, 10, 2, {u"abc"}},
        WrapCase{"EmptyHint", u"", 300, 10, 2, {u""}},
        // 60 pixels against 65 - 5: one break is estimated although it fits; the empty tail still takes a
        // label.
        WrapCase{"FitsOnlyWithTheMarginGivesAnEmptyLabel", u"aaaaaaaaaa", 65, 10, 3, {u"aaaaaaaaaa", u""}},
        // 360 pixels in 200: 16 characters (192 pixels) per label.
        WrapCase{"OneBreak", Kanji(30), 200, 10, 3, {Kanji(16), Kanji(14)}},
        WrapCase{"ThreeBreaks", Kanji(60), 200, 10, 5, {Kanji(16), Kanji(16), Kanji(16), Kanji(12)}},
        // The window's height allows four labels: the last one keeps the rest of the text.
        WrapCase{"StopsAtTheLimit", Kanji(60), 200, 4, 4, {Kanji(16), Kanji(16), Kanji(28)}},
        // A window too low for three labels stops after the first break.
        WrapCase{"LimitBelowThree", Kanji(60), 200, 2, 3, {Kanji(16), Kanji(44)}},
        // 72 pixels over 18 usable: 4 breaks estimated, but only one 12-pixel character fits a 23-pixel
        // label, so the last label keeps what the estimate did not cover.
        WrapCase{"EstimateRunsOutBeforeTheText",
                 Kanji(6),
                 23,
                 10,
                 6,
                 {Kanji(1), Kanji(1), Kanji(1), Kanji(1), Kanji(2)}},
        // A surrogate pair is never split.
        WrapCase{"SurrogatePairStaysWhole", u"aaaa\U0001F600", 30, 10, 3, {u"aaaa", u"\U0001F600"}},
        // Mixed text cut at the last character that still fits (6 * 6 + 12 * 13 = 192 <= 200).
        WrapCase{"MixedWidths", u"No1 [X]" + Kanji(20), 200, 10, 3, {u"No1 [X]" + Kanji(13), Kanji(7)}},
        // Narrower than its margin: every label gives its text away; it ends after the estimated rounds.
        WrapCase{"NarrowerThanTheMargin",
                 u"ab",
                 3,
                 100,
                 14,
                 {u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"ab"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST(WrapHintLabelsText, LoopsterHintInAWindowOf320Pixels) {
    const std::u16string hint =
        u"クリックしてからマウスホイールを回転するとサイズ変更できます。\r\n"
        u"[X]キーを押しながら回転すれば横サイズ、[Y]キーを押しながら回転すれば縦サイズを変更できます。";
    const core::WrappedHint got = core::WrapHintLabels(hint, 320, 20, MeasureText);
    ASSERT_GE(got.Count, 4);
    for (int i = 0; i + 1 < static_cast<int>(got.Captions.size()); ++i)
        EXPECT_LE(MeasureText(got.Captions[i]), 320) << i;
    EXPECT_EQ(got.Captions.front(),
              u"クリックしてからマウスホイールを回転するとサイズ変更");  // 26 * 12 = 312
}

}  // namespace
