/*
 * Tests the memo font helpers: building the sorted family list from enumerated names, finding a
 * family in it, clamping and parsing sizes, and switching a font to vertical writing. Each test
 * feeds fixed inputs and compares exact results.
 */
#include "core/memo_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::wstring>;

// Names starting with "@" and the empty name are left out, "Ari@l Odd" is expected to be left out
// too, and the second "Arial" and "MS Gothic" appear only once.
TEST(MemoFont, FamilyListLeavesOutVerticalVariantsEmptyNamesAndRepeats) {
    const Names enumerated = {L"MS Gothic",  L"@MS Gothic", L"",          L"Arial", L"MS Gothic",
                              L"@IPAGothic", L"IPAGothic",  L"Ari@l Odd", L"Arial", L"Tahoma"};
    EXPECT_EQ(core::FontFamilyList(enumerated), (Names{L"Arial", L"IPAGothic", L"MS Gothic", L"Tahoma"}));
}

TEST(MemoFont, FamilyListSortsWithoutRegardToCaseAndKeepsNamesDifferingInCase) {
    // Ordinal order would put every capital before "arial" and "ｍ" after everything Latin.
    const Names enumerated = {L"Zapf",    L"tahoma",    L"ＭＳ ゴシック", L"Arial",   L"arial",
                              L"Courier", L"ｍｓ 明朝", L"MS UI Gothic",  L"メイリオ"};
    const Names list = core::FontFamilyList(enumerated);
    // In case-insensitive order "Arial" and "arial" sit together, with the capital first as the
    // tie-break. The full-width and Japanese names follow every Latin name.
    EXPECT_EQ(list, (Names{L"Arial", L"arial", L"Courier", L"MS UI Gothic", L"tahoma", L"Zapf", L"メイリオ",
                           L"ＭＳ ゴシック", L"ｍｓ 明朝"}));
}

TEST(MemoFont, FamilyOrderIsTotalAndIndependentOfEnumerationOrder) {
    // Reversing the input checks that names differing only in case are ordered by a fixed rule,
    // not by input order. At the first differing position the capital comes first, giving A, a and
    // Ab, aB, ab.
    Names a = {L"b", L"B", L"a", L"A", L"ab", L"Ab", L"aB"};
    Names b(a.rbegin(), a.rend());
    EXPECT_EQ(core::FontFamilyList(a), core::FontFamilyList(b));
    EXPECT_EQ(core::FontFamilyList(a), (Names{L"A", L"a", L"Ab", L"aB", L"ab", L"B", L"b"}));
    EXPECT_TRUE(core::FontFamilyList({}).empty());
    // An input holding only a vertical variant and an empty name yields an empty list.
    EXPECT_TRUE(core::FontFamilyList({L"@x", L""}).empty());
}

TEST(MemoFont, FindFamilyIsExactAndTakesTheFirstEntry) {
    const Names list = {L"Arial", L"arial", L"IPAGothic"};
    // The lookup compares exactly, so "arial" finds index 1 rather than the "Arial" at 0, and
    // "ARIAL" or the empty name gives -1.
    EXPECT_EQ(core::FindFontFamily(list, L"arial"), 1);
    EXPECT_EQ(core::FindFontFamily(list, L"IPAGothic"), 2);
    EXPECT_EQ(core::FindFontFamily(list, L"ARIAL"), -1);
    EXPECT_EQ(core::FindFontFamily(list, L""), -1);
}

TEST(MemoFont, SizeStaysInRangeOnTheStep) {
    struct Row {
        int in, out;
    };
    // The rows show a range of 8 to 100 with sizes rounded up to an even step: 9 gives 10, 41
    // gives 42 and 99 gives 100. Anything below 8 gives 8, and anything above 100, up to 1 << 30,
    // gives 100.
    const Row rows[] = {{-5, 8},  {0, 8},   {7, 8},    {8, 8},     {9, 10},    {18, 18},
                        {40, 40}, {41, 42}, {99, 100}, {100, 100}, {101, 100}, {1 << 30, 100}};
    for (const Row& r : rows) EXPECT_EQ(core::ClampMemoFontSize(r.in), r.out) << r.in;
}

TEST(MemoFont, TypedSizeIsReadDefensively) {
    struct Row {
        const wchar_t* text;
        std::optional<int> size;
    };
    // Surrounding spaces, including the ideographic space, are skipped, and full-width digits
    // count. In-range parsing then clamps: "3" gives 8, and a number too large for int gives 100.
    // A sign, a decimal point, an inner space or letters give no value.
    const Row rows[] = {
        {L"18", 18},  {L" 40 ", 40}, {L"\u3000２４", 24}, {L"3", 8},    {L"99999999999999999999", 100},
        {L"", {}},    {L"  ", {}},   {L"1 8", {}},        {L"-20", {}}, {L"18.5", {}},
        {L"abc", {}}, {L"+18", {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(core::ParseMemoFontSize(r.text), r.size) << std::wstring(r.text).size();
}

TEST(MemoFont, VerticalWritingTakesUnderlineAndStrikeOutAway) {
    core::MemoFont f;
    f.bold = f.italic = f.underLine = f.strikeOut = true;
    // Turning vertical writing on keeps bold and italic but clears underline and strike-out.
    const core::MemoFont v = core::WithTategaki(f, true);
    EXPECT_TRUE(v.tategaki);
    EXPECT_TRUE(v.bold && v.italic);
    EXPECT_FALSE(v.underLine || v.strikeOut);
    EXPECT_FALSE(core::UnderLineAndStrikeOutEnabled(true));

    // Back to horizontal the boxes are enabled again but stay unticked.
    const core::MemoFont h = core::WithTategaki(v, false);
    EXPECT_FALSE(h.tategaki);
    EXPECT_FALSE(h.underLine || h.strikeOut);
    EXPECT_TRUE(core::UnderLineAndStrikeOutEnabled(false));

    // Horizontal text keeps whatever style it has.
    EXPECT_EQ(core::WithTategaki(f, false), f);
}

}  // namespace
