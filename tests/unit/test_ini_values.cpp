// Typed values of the settings file: how each type is written and what reading makes of any text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/ini_datetime.h"
#include "core/ini_document.h"
#include "core/ini_encoding.h"
#include "core/ini_values.h"

using core::IniDocument;

namespace {

// Puts the given text under key k of section s, so the typed readers can be tried on any raw text.
IniDocument WithValue(std::u16string_view text) {
    IniDocument doc;
    doc.WriteString(u"s", u"k", text);
    return doc;
}

// Quotes the UTF-8 form of a value for failure messages, so leading and trailing spaces stay
// visible.
std::string Show(std::u16string_view s) {
    return "\"" + core::Utf16ToUtf8(s) + "\"";
}

// Accepted text is an optional sign plus ASCII digits in the signed 32-bit range, with surrounding
// spaces ignored. Hex forms, inner spaces, fractions, full-width digits and doubled signs are
// refused. The minimum is spelled -2147483647 - 1 because 2147483648 does not fit an int.
TEST(IniValues, IntegerReading) {
    const struct {
        std::u16string_view text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {u"12", 12},
        {u"  -7 ", -7},
        {u"+5", 5},
        {u"-0", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483648", {}},
        {u"-2147483649", {}},
        {u"12abc", {}},
        {u"1 2", {}},
        {u"", {}},
        {u"abc", {}},
        {u"0x10", {}},
        {u"$10", {}},
        {u"1.5", {}},
        {u"１２", {}},
        {u"+-1", {}},
        {u"--1", {}},
        {u"+", {}},
        {u"-", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::ParseIniInteger(c.text), c.value) << Show(c.text);
        // ReadInteger returns its default, here -99, for each text that ParseIniInteger refuses.
        EXPECT_EQ(WithValue(c.text).ReadInteger(u"s", u"k", -99), c.value.value_or(-99)) << Show(c.text);
    }
    // A key that is absent also yields the default.
    EXPECT_EQ(IniDocument().ReadInteger(u"s", u"k", 42), 42);
}

// ReadBool reads the text as an integer, and any nonzero value is true. Text that is not an
// integer, such as true, yes or empty, yields the default. That is why those rows differ between
// the two columns.
TEST(IniValues, BoolIsAnyNonZeroInteger) {
    const struct {
        std::u16string_view text;
        bool readWithTrueDefault;
        bool readWithFalseDefault;
    } cases[] = {
        {u"1", true, true},     {u"2", true, true},     {u"-1", true, true}, {u"0", false, false},
        {u" 0 ", false, false}, {u"true", true, false}, {u"", true, false},  {u"yes", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithValue(c.text).ReadBool(u"s", u"k", true), c.readWithTrueDefault) << Show(c.text);
        EXPECT_EQ(WithValue(c.text).ReadBool(u"s", u"k", false), c.readWithFalseDefault) << Show(c.text);
    }
    IniDocument doc;
    doc.WriteBool(u"s", u"t", true);
    doc.WriteBool(u"s", u"f", false);
    EXPECT_EQ(doc.ReadString(u"s", u"t"), u"1");
    EXPECT_EQ(doc.ReadString(u"s", u"f"), u"0");
}

// 3.0 becomes 3, and 1e20 takes the exponent form 1e+20. Infinity and NaN give no text at all.
TEST(IniValues, FloatIsWrittenAsItsShortestText) {
    const struct {
        double value;
        std::u16string_view text;
    } cases[] = {
        {3.0, u"3"},       {2.5, u"2.5"},    {50.0, u"50"}, {0.1, u"0.1"},
        {-0.25, u"-0.25"}, {1e20, u"1e+20"}, {0.0, u"0"},   {12.345, u"12.345"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::FormatIniFloat(c.value), std::u16string(c.text)) << c.value;
    EXPECT_FALSE(core::FormatIniFloat(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(core::FormatIniFloat(std::nan("")));
}

// The cases include the smallest subnormal, 5e-324, and the largest finite double. The sign bit is
// checked separately because -0.0 == 0.0 would pass even if the minus sign were lost.
TEST(IniValues, FloatTextReadsBackToTheSameBits) {
    const double values[] = {0.1 + 0.2,     1.0 / 3.0, -1e-300, 5e-324, 1.7976931348623157e308,
                             123456789.125, -0.0};
    for (double v : values) {
        const std::u16string text = core::FormatIniFloat(v).value();
        const double back = core::ParseIniFloat(text).value();
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        EXPECT_EQ(back, v) << core::Utf16ToUtf8(text);
    }
}

// A leading dot and an exponent are accepted. A decimal comma, inf, nan, a hexadecimal float,
// trailing letters and an overflowing exponent such as 1e999 are refused, and ReadFloat then
// returns its default.
TEST(IniValues, FloatReading) {
    const struct {
        std::u16string_view text;
        std::optional<double> value;
    } cases[] = {
        {u"3", 3.0},  {u" 1.5e2 ", 150.0}, {u"+2.5", 2.5}, {u".5", 0.5}, {u"-7", -7.0},
        {u"abc", {}}, {u"1,5", {}},        {u"inf", {}},   {u"nan", {}}, {u"1e999", {}},
        {u"", {}},    {u"2.5x", {}},       {u"0x1p3", {}}, {u"+-1", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::ParseIniFloat(c.text), c.value) << Show(c.text);
        EXPECT_EQ(WithValue(c.text).ReadFloat(u"s", u"k", -1.0), c.value.value_or(-1.0)) << Show(c.text);
    }
}

// The colour is written as the signed 32-bit reading of its ARGB bits. For example, 0xFF4169E1 is
// 4282477025, and subtracting 2^32 gives -12490271. Reading maps any text from -2147483648 to
// 4294967295 back to the same bits.
TEST(IniValues, AlphaColourIsASignedInteger) {
    const struct {
        std::uint32_t argb;
        std::u16string_view text;
    } cases[] = {
        {0xFF4169E1u, u"-12490271"}, {0x00000000u, u"0"},          {0xFFFFFFFFu, u"-1"},
        {0x30FF0000u, u"822018048"}, {0x7FFFFFFFu, u"2147483647"}, {0x80000000u, u"-2147483648"},
    };
    for (const auto& c : cases) {
        IniDocument doc;
        doc.WriteColor(u"Memo", u"Color", c.argb);
        EXPECT_EQ(doc.ReadString(u"Memo", u"Color"), c.text);
        EXPECT_EQ(doc.ReadColor(u"Memo", u"Color", 0x12345678u), c.argb);
    }
    // Unsigned text from other writers is understood; anything beyond 32 bits is not.
    EXPECT_EQ(WithValue(u"4282477025").ReadColor(u"s", u"k", 0), 0xFF4169E1u);
    EXPECT_EQ(WithValue(u"4294967296").ReadColor(u"s", u"k", 7), 7u);
    EXPECT_EQ(WithValue(u"-2147483649").ReadColor(u"s", u"k", 7), 7u);
    EXPECT_EQ(WithValue(u"blue").ReadColor(u"s", u"k", 7), 7u);
}

// Shorthand for the day count of a civil date and time: days since 1899-12-30, with the time of
// day as a fraction.
double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return core::EncodeDateTime({y, mo, d, h, mi, s});
}

// 1900-01-01 is 2 because 1899-12-31 is day 1, and noon adds 0.5. For -1.25, the whole part -1
// selects 1899-12-29 and the 0.25 fraction adds six hours. Plain arithmetic would instead give
// 18:00 on the 28th.
TEST(IniDateTime, CountsDaysFrom18991230LikeThePlatform) {
    EXPECT_EQ(At(1899, 12, 30), 0.0);
    EXPECT_EQ(At(2016, 5, 1), 42491.0);
    EXPECT_EQ(At(1900, 1, 1), 2.0);
    EXPECT_DOUBLE_EQ(At(2016, 5, 1, 12), 42491.5);
    // Before 1899-12-30 the time of day still counts forward from midnight.
    EXPECT_DOUBLE_EQ(At(1899, 12, 29, 6), -1.25);
    EXPECT_EQ(core::DecodeDateTime(-1.25), (core::CivilDateTime{1899, 12, 29, 6, 0, 0}));
}

// Each written text is zero-padded as yyyy/MM/dd HH:mm:ss, from year 1 to 9999. The read-back
// value must agree within 1e-9 days, under a tenth of a millisecond, and formatting it again must
// give the same text.
TEST(IniDateTime, WritesFixedTextAndReadsItBack) {
    const struct {
        double value;
        std::u16string_view text;
    } cases[] = {
        {At(2016, 5, 1, 9, 5, 3), u"2016/05/01 09:05:03"},      {0.0, u"1899/12/30 00:00:00"},
        {At(2000, 2, 29, 23, 59, 59), u"2000/02/29 23:59:59"},  {At(1, 1, 1), u"0001/01/01 00:00:00"},
        {At(9999, 12, 31, 23, 59, 59), u"9999/12/31 23:59:59"}, {-1.25, u"1899/12/29 06:00:00"},
    };
    for (const auto& c : cases) {
        IniDocument doc;
        ASSERT_TRUE(doc.WriteDateTime(u"s", u"k", c.value));
        EXPECT_EQ(doc.ReadString(u"s", u"k"), c.text);
        const double back = doc.ReadDateTime(u"s", u"k", -1.0);
        EXPECT_NEAR(back, c.value, 1e-9);
        EXPECT_EQ(core::FormatIniDateTime(back), std::u16string(c.text));
    }
}

// Fractions of a second round to the nearest second. One carry can roll over the minute, hour,
// day, month and year at once, as at the last second of 2016.
TEST(IniDateTime, RoundsToTheNearestSecond) {
    const double second = 1.0 / 86400;
    EXPECT_EQ(core::FormatIniDateTime(At(2016, 5, 1, 9, 5, 3) + 0.4 * second), u"2016/05/01 09:05:03");
    EXPECT_EQ(core::FormatIniDateTime(At(2016, 5, 1, 9, 5, 3) + 0.6 * second), u"2016/05/01 09:05:04");
    EXPECT_EQ(core::FormatIniDateTime(At(2016, 12, 31, 23, 59, 59) + 0.6 * second), u"2017/01/01 00:00:00");
}

// Reading also takes unpadded fields, a missing seconds or time part, dashes used throughout, and
// extra spaces. It refuses impossible dates, hour 24, minute 60, a T separator, day-first order,
// mixed separators, year 0, an AM/PM suffix, a lone hour and a trailing colon.
TEST(IniDateTime, ReadsOtherWritersShortForms) {
    const struct {
        std::u16string_view text;
        std::optional<double> value;
    } cases[] = {
        {u"2016/05/01 9:05:03", At(2016, 5, 1, 9, 5, 3)},
        {u"2016/5/1 9:05", At(2016, 5, 1, 9, 5, 0)},
        {u"2016/05/01", At(2016, 5, 1)},
        {u"2016-05-01 09:05:03", At(2016, 5, 1, 9, 5, 3)},
        {u" 2016/05/01  09:05:03 ", At(2016, 5, 1, 9, 5, 3)},
        {u"2016/13/01", {}},
        {u"2016/02/30", {}},
        {u"2015/02/29", {}},
        {u"2016/05/01 24:00:00", {}},
        {u"2016/05/01 9:60", {}},
        {u"2016/05/01T09:05:03", {}},
        {u"05/01/2016", {}},
        {u"2016/05-01", {}},
        {u"", {}},
        {u"abc", {}},
        {u"2016/05/01 9:05:03 PM", {}},
        {u"0/01/01", {}},
        {u"2016/05/01 9", {}},
        {u"2016/05/01 9:05:", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::ParseIniDateTime(c.text), c.value) << Show(c.text);
        EXPECT_EQ(WithValue(c.text).ReadDateTime(u"s", u"k", -5.0), c.value.value_or(-5.0)) << Show(c.text);
    }
}

// Formatting refuses NaN, infinity, and values whose date falls outside years 1 to 9999, such as
// 1e12 days or the day after 9999-12-31.
TEST(IniDateTime, ValuesWithoutADateAreNotWritten) {
    for (double v :
         {std::nan(""), std::numeric_limits<double>::infinity(), 1e12, -1e12, At(9999, 12, 31) + 1})
        EXPECT_FALSE(core::FormatIniDateTime(v)) << v;
}

}  // namespace
