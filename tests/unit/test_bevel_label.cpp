// The bevelled label's copies of its caption: which text, where, in which colour and in which order.
#include "core/bevel_label_paint.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace core {
// Readable copies in failure messages (found by argument-dependent lookup).
void PrintTo(const TextCopy& c, std::ostream* os) {
    *os << "(" << c.X << "," << c.Y << " #" << std::hex << c.Color << std::dec << ")";
}
}  // namespace core

namespace {

using core::BevelLook;
using core::TBevelType;
using core::TextCopy;

constexpr core::BgrColor kTeal = 0x808000;  // clTeal, a new label's font colour
constexpr core::BgrColor kLime = 0x00FF00;

// One row of the parameterised table; expected lists the copies in the order they are drawn.
struct PassCase {
    const char* name;
    TBevelType type;
    int width;
    std::vector<TextCopy> expected;  // highlight 0xAAAAAA, shadow 0x111111, font kLime, no blending
};

// Lets gtest print the case by its name instead of dumping its bytes in failure output.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

// Distinct highlight and shadow values, left unblended, so each expected copy's colour shows which
// pass drew it.
constexpr core::BgrColor H = 0xAAAAAA;
constexpr core::BgrColor S = 0x111111;

class BevelPasses : public ::testing::TestWithParam<PassCase> {};

// In every row the shadow side gets BevelWidth copies and the highlight side gets one. The copies
// at negative y come first, running from the farthest to the nearest; the copies at positive y
// follow, running outward. The caption at 0,0 is always last. For example, LeftTop3 gives shadows
// at -3, -2, -1, then the highlight at +1.
TEST_P(BevelPasses, FirstPassThenSecondPassThenTheCaption) {
    const PassCase& c = GetParam();
    BevelLook look;
    look.HighLight = H;
    look.Shadow = S;
    look.BevelType = c.type;
    look.BevelWidth = c.width;
    look.ColorBrend = false;
    EXPECT_EQ(core::BevelTextCopies(look, kLime), c.expected);
}

// The last argument turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    EveryTypeAndWidth, BevelPasses,
    ::testing::Values(
        PassCase{"LeftTop1", TBevelType::btLeftTop, 1, {{-1, -1, S}, {1, 1, H}, {0, 0, kLime}}},
        PassCase{"LeftTop3",
                 TBevelType::btLeftTop,
                 3,
                 {{-3, -3, S}, {-2, -2, S}, {-1, -1, S}, {1, 1, H}, {0, 0, kLime}}},
        PassCase{"RightBottom1", TBevelType::btRightBottom, 1, {{-1, -1, H}, {1, 1, S}, {0, 0, kLime}}},
        PassCase{"RightBottom3",
                 TBevelType::btRightBottom,
                 3,
                 {{-1, -1, H}, {1, 1, S}, {2, 2, S}, {3, 3, S}, {0, 0, kLime}}},
        PassCase{"RightTop2", TBevelType::btRightTop, 2, {{2, -2, S}, {1, -1, S}, {-1, 1, H}, {0, 0, kLime}}},
        PassCase{
            "LeftBottom2", TBevelType::btLeftBottom, 2, {{1, -1, H}, {-1, 1, S}, {-2, 2, S}, {0, 0, kLime}}},
        PassCase{"NoneDrawsOnlyTheCaption", TBevelType::btNone, 4, {{0, 0, kLime}}},
        // A width below one behaves as one.
        PassCase{"WidthZeroIsOne", TBevelType::btRightBottom, 0, {{-1, -1, H}, {1, 1, S}, {0, 0, kLime}}},
        PassCase{"NegativeWidthIsOne", TBevelType::btLeftTop, -5, {{-1, -1, S}, {1, 1, H}, {0, 0, kLime}}}),
    [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

// The blended colours trace per channel: the white highlight with teal gives (FF+80)/2 = BF, BF
// and (FF+00)/2 = 7F, which is 0xBFBF7F. The black shadow with teal gives 0x404000. Width 2 yields
// two shadow copies.
TEST(BevelPasses, DefaultsGiveAHalfWayHighlightUpLeftAndATwoPixelHalfWayShadowDownRight) {
    // A new label: teal font, white highlight, black shadow, right-bottom, width 2, blended.
    const std::vector<TextCopy> expected = {
        {-1, -1, 0xBFBF7F}, {1, 1, 0x404000}, {2, 2, 0x404000}, {0, 0, kTeal}};
    EXPECT_EQ(core::BevelTextCopies(BevelLook{}, kTeal), expected);
}

// Each 8-bit channel is (own + font) / 2, rounded down. For 0x010203 with 0x030201 every channel
// sums to 4, which gives 0x020202. FE + FF = 1FD halves to FE within its own channel.
TEST(BevelPasses, BlendingAveragesEachChannelWithTheFontColourRoundingDown) {
    struct Case {
        core::BgrColor own, font, blended;
    };
    const Case cases[] = {
        {0xFFFFFF, 0x000000, 0x7F7F7F},
        {0x000000, 0xFFFFFF, 0x7F7F7F},
        {0x0000FF, 0x0000FF, 0x0000FF},
        {0x010203, 0x030201, 0x020202},
        {0xFF0000, 0x00FF00, 0x7F7F00},
        {0x000001, 0x000000, 0x000000},
        // Channels never carry into each other.
        {0x00FF00, 0x00FF00, 0x00FF00},
        {0xFEFEFE, 0xFFFFFF, 0xFEFEFE},
    };
    for (const Case& c : cases) EXPECT_EQ(core::BlendColors(c.own, c.font), c.blended) << std::hex << c.own;

    // LeftBottom draws the highlight first, so copies[0] is the highlight and copies[1] the
    // shadow.
    BevelLook look;
    look.HighLight = 0x0000FF;
    look.Shadow = 0xFF0000;
    look.BevelType = TBevelType::btLeftBottom;
    look.BevelWidth = 1;
    const auto copies = core::BevelTextCopies(look, 0x00FF00);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].Color, 0x007F7Fu);  // highlight red + green font
    EXPECT_EQ(copies[1].Color, 0x7F7F00u);  // shadow blue + green font
    EXPECT_EQ(copies[2].Color, 0x00FF00u);  // the caption keeps the font colour
}

// The white copy sits at the origin and the grey copy, drawn after it, sits one pixel up-left; the
// grey comes from the argument.
TEST(BevelPasses, DisabledLabelDrawsWhiteThenGreyTextUpLeftOnly) {
    const std::vector<TextCopy> expected = {{0, 0, 0xFFFFFF}, {-1, -1, 0x6D6D6D}};
    EXPECT_EQ(core::DisabledTextCopies(0x6D6D6D), expected);
}

// Only the first ampersand goes, wherever it is. So a doubled pair keeps one, a trailing one
// vanishes, a lone one leaves an empty string, and non-ASCII text and CR LF pass through
// untouched.
TEST(BevelText, OnlyTheFirstAmpersandIsRemoved) {
    struct Case {
        std::u16string caption, text;
    };
    const Case cases[] = {
        {u"Inkover", u"Inkover"},
        {u"&File", u"File"},
        {u"A&&B", u"A&B"},
        {u"a&b&c", u"ab&c"},
        {u"&", u""},
        {u"", u""},
        {u"end&", u"end"},
        {u"色&の点", u"色の点"},
        {u"No1\r\nヒント", u"No1\r\nヒント"},
    };
    for (const Case& c : cases) EXPECT_EQ(core::BevelText(c.caption), c.text);
}

// Same rule as the WidthZeroIsOne and NegativeWidthIsOne paint cases: anything below one becomes
// one, larger widths are kept.
TEST(BevelWidth, ZeroAndBelowAreStoredAsOne) {
    EXPECT_EQ(core::NormalBevelWidth(0), 1);
    EXPECT_EQ(core::NormalBevelWidth(-3), 1);
    EXPECT_EQ(core::NormalBevelWidth(1), 1);
    EXPECT_EQ(core::NormalBevelWidth(7), 7);
}

}  // namespace
