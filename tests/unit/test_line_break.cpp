/*
 * Checks Japanese line breaking. BreakLines fills each line up to the pixel width given by a
 * measuring callback. It then moves the break earlier so that no line starts with a character that
 * may not start one and no line ends with one that may not end one. Only when no earlier break
 * obeys the rules does the width alone decide. A table of named cases drives one parameterised
 * test, and a second test checks the two character classes directly.
 */
#include "core/line_break.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Every character (a surrogate pair counts once) 10 pixels wide.
int TenEach(std::u16string_view s) {
    // Low surrogates (DC00..DFFF) are not counted, so a surrogate pair measures 10 like any other
    // character.
    int n = 0;
    for (char16_t c : s)
        if (c < 0xDC00 || c > 0xDFFF) ++n;
    return n * 10;
}

struct Case {
    const char* name;
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
};

// Names each case in gtest's output instead of dumping its fields.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LineBreak : public ::testing::TestWithParam<Case> {};

TEST_P(LineBreak, BreaksByTheRules) {
    const Case& c = GetParam();
    EXPECT_EQ(core::BreakLines(c.text, c.width, TenEach), c.lines);
}

// Each case is traced at 10 px per character. At width 50, "こんにちは" fits, but "、" may not start a
// line, so "は" moves down. In "あいーー" at width 30, breaks before either "ー" are refused, so the
// break falls after "あ".
INSTANTIATE_TEST_SUITE_P(
    Table, LineBreak,
    ::testing::Values(Case{"fitsOnOneLine", u"印刷", 100, {u"印刷"}},
                      Case{"plainBreak", u"あいうえおか", 30, {u"あいう", u"えおか"}},
                      // The settings dialog's tab: the width ends the line before the long-vowel mark.
                      Case{"longVowelPushesOut",
                           u"表示したアニメーションGIF一覧",
                           70,
                           {u"表示したアニ", u"メーションGI", u"F一覧"}},
                      Case{"commaPushesOut", u"こんにちは、世界", 50, {u"こんにち", u"は、世界"}},
                      Case{"fullStopPushesOut", u"書きました。次へ", 50, {u"書きまし", u"た。次へ"}},
                      Case{"closingBracket", u"「メモ」を書く", 30, {u"「メ", u"モ」を", u"書く"}},
                      Case{"closingParenthesis", u"圧縮率（高）です", 40, {u"圧縮率", u"（高）で", u"す"}},
                      Case{"openingBracketMovesDown", u"あいう（えお）", 40, {u"あいう", u"（えお）"}},
                      Case{"smallKana", u"チョコレート", 20, {u"チョ", u"コ", u"レー", u"ト"}},
                      Case{"smallTsu", u"ねまって", 20, {u"ね", u"まっ", u"て"}},
                      Case{"runOfNoStartGoesBackFurther", u"あいーー", 30, {u"あ", u"いーー"}},
                      // Nothing earlier obeys the rules: the width wins rather than an empty line.
                      Case{"noBreakPossibleKeepsWidth", u"ーーーー", 20, {u"ーー", u"ーー"}},
                      Case{"surrogatePairStaysWhole", u"𠮷野家𠮷野", 20, {u"𠮷野", u"家𠮷", u"野"}},
                      Case{"narrowerThanOneCharacter", u"あい", 5, {u"あ", u"い"}},
                      Case{"empty", u"", 50, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Closing marks, the long-vowel mark, small kana and marks such as 々 ・ ？ ！ may not start a line.
// Opening brackets may not end one. The reverse checks show the two classes do not overlap for
// brackets.
TEST(LineBreak, ClassesOfTheRules) {
    for (char16_t c : std::u16string(u"ー。、）」ぁっャョ々・？！"))
        EXPECT_TRUE(core::CannotStartLine(c)) << static_cast<int>(c);
    for (char16_t c : std::u16string(u"（「『【")) EXPECT_TRUE(core::CannotEndLine(c)) << static_cast<int>(c);
    for (char16_t c : std::u16string(u"あアメ漢A1（「"))
        EXPECT_FALSE(core::CannotStartLine(c)) << static_cast<int>(c);
    for (char16_t c : std::u16string(u"あ）」。A"))
        EXPECT_FALSE(core::CannotEndLine(c)) << static_cast<int>(c);
}

}  // namespace
