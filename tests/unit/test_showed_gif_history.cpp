// Reading the shown-GIF history that Inkover keeps and Loopster reloads on "Delete".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/showed_gif_history.h"

using core::IniDocument;
using core::ReadShowedGIFAniHistory;

namespace {

// Entries come from Showed<n> and ShowedTransparentColor<n> in [GIFAni] for n below ShowedCount.
// The lowercase showed1 still reads as entry 1, so keys match without regard to case. Showed3 lies
// past the count of 3 and is never read.
TEST(ShowedGIFAniHistoryRead, ReadsEntriesInOrderWithTheirColours) {
    const IniDocument doc = IniDocument::ParseText(
        u"[GIFAni]\r\nShowedCount=3\r\n"
        u"Showed0=C:\\アニメ\\猫.gif\r\nShowedTransparentColor0=255\r\n"
        u"showed1=b.gif\r\n"  // colour never written: the blue default
        u"Showed2=c.gif\r\nShowedTransparentColor2=not a number\r\n"
        u"Showed3=beyond the count.gif\r\n");
    const auto h = ReadShowedGIFAniHistory(doc);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].FileName, u"C:\\アニメ\\猫.gif");
    EXPECT_EQ(h[0].TransparentColor, 255u);
    EXPECT_EQ(h[1].FileName, u"b.gif");
    // A colour key that is missing (entry 1) or not a number (entry 2) gives the same default,
    // 16711680.
    EXPECT_EQ(h[1].TransparentColor, 16711680u);
    EXPECT_EQ(h[2].FileName, u"c.gif");
    EXPECT_EQ(h[2].TransparentColor, 16711680u);
}

// A count that is empty, negative or not a number gives no entries. A huge count is cut to 2 here
// instead of being trusted as a length.
TEST(ShowedGIFAniHistoryRead, CountsThatTheFileCannotHoldAreCut) {
    const struct {
        const char16_t* text;
        size_t expected;
    } cases[] = {
        {u"", 0},
        {u"[GIFAni]\r\nShowedCount=-5\r\nShowed0=a.gif\r\n", 0},
        {u"[GIFAni]\r\nShowedCount=x\r\nShowed0=a.gif\r\n", 0},
        // A hostile count must not make the reader loop or allocate two billion entries.
        {u"[GIFAni]\r\nShowedCount=2147483647\r\nShowed0=a.gif\r\n", 2},
        // A gap inside the count reads as an empty entry, as the dense numbering promises nothing else.
        {u"[GIFAni]\r\nShowedCount=2\r\nShowed1=b.gif\r\nLeft1=3\r\n", 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadShowedGIFAniHistory(IniDocument::ParseText(cases[i].text)).size(), cases[i].expected);
    }
    // The gap case is read again to check what it holds. Entry 0 has no Showed0 key and comes back
    // with an empty name rather than being skipped, so b.gif keeps its number 1.
    const auto gap = ReadShowedGIFAniHistory(
        IniDocument::ParseText(u"[GIFAni]\r\nShowedCount=2\r\nShowed1=b.gif\r\nLeft1=3\r\n"));
    ASSERT_EQ(gap.size(), 2u);
    EXPECT_EQ(gap[0].FileName, u"");
    EXPECT_EQ(gap[1].FileName, u"b.gif");
}

}  // namespace

namespace {

// The result is an index into history, matched by file name. The file of the lowest shown window
// from 1 to 5 is looked up, or window 1's file when none is shown; with windows 3 and 4 shown,
// window 3's c.gif is entry 2. An empty or unlisted file gives 0, a repeated name gives its first
// entry, and an empty history gives -1.
TEST(ShowedGIFAniEntryOnEnter, SelectsTheFileOfTheFirstShownWindow) {
    using Show = std::array<bool, 6>;
    using Files = std::array<std::u16string, 6>;
    const std::vector<core::ShowedGIFAniData> history = {{u"a.gif", 1}, {u"b.gif", 2}, {u"c.gif", 3}};
    const Files files = {u"", u"b.gif", u"", u"c.gif", u"a.gif", u"x.gif"};
    struct Case {
        const char* name;
        std::vector<core::ShowedGIFAniData> history;
        Show show;
        Files files;
        int expected;
    } cases[] = {
        {"nothing shown: window 1's file", history, Show{}, files, 1},
        {"window 3 shown first", history, Show{false, false, false, true, true, false}, files, 2},
        {"window 4 alone", history, Show{false, false, false, false, true, false}, files, 0},
        {"the all item does not count", history, Show{true, false, false, false, false, false}, files, 1},
        {"a file not listed: entry 0", history, Show{false, false, false, false, false, true}, files, 0},
        {"window 2 has no file: entry 0", history, Show{false, false, true, false, false, false}, files, 0},
        {"the same file twice: its first entry", {{u"c.gif", 1}, {u"b.gif", 2}, {u"b.gif", 3}}, Show{},
         files, 1},
        {"empty history", {}, Show{false, true, false, false, false, false}, files, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::ShowedGIFAniEntryOnEnter(c.history, c.show, c.files), c.expected) << c.name;
}

}  // namespace

namespace {

// The section starts with keys that only look like history keys (FileName1, ShowedCountX), and
// another section holds Showed5. After the write these must all remain, while every old Showed<n>
// and ShowedTransparentColor<n> key is gone, including those past the count or in lower case.
TEST(ShowedGIFAniHistoryWrite, WritesExactlyTheEntriesKeptAndDropsTheRest) {
    struct Case {
        const char* name;
        std::u16string before;  // the [GIFAni] section's lines before the write
        std::vector<core::ShowedGIFAniData> history;
    } cases[] = {
        {"one of three removed",
         u"ShowedCount=3\r\nShowed0=a.gif\r\nShowedTransparentColor0=1\r\nShowed1=b.gif\r\n"
         u"ShowedTransparentColor1=2\r\nShowed2=c.gif\r\nShowedTransparentColor2=3\r\n",
         {{u"a.gif", 1}, {u"c.gif", 3}}},
        {"the last one removed", u"ShowedCount=1\r\nShowed0=a.gif\r\nShowedTransparentColor0=1\r\n", {}},
        {"a count far beyond the keys, and keys beyond the count",
         u"ShowedCount=2000000000\r\nShowed0=a.gif\r\nShowed7=x.gif\r\nshowedtransparentcolor9=5\r\n",
         {{u"a.gif", 16711680}}},
    };
    for (const Case& c : cases) {
        IniDocument doc = IniDocument::ParseText(u"[GIFAni]\r\nFileName1=keep.gif\r\nShowedCountX=keep\r\n" +
                                                 c.before + u"[Other]\r\nShowed5=keep\r\n");
        core::WriteShowedGIFAniHistory(doc, c.history);
        // Read back through the reader, and key by key.
        const auto back = ReadShowedGIFAniHistory(doc);
        ASSERT_EQ(back.size(), c.history.size()) << c.name;
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(back[i].FileName, c.history[i].FileName) << c.name;
            EXPECT_EQ(back[i].TransparentColor, c.history[i].TransparentColor) << c.name;
        }
        // ShowedCount stays even when the history is empty, and each entry gets both its name and
        // its colour key, the default colour included. The one-digit names work only for fewer
        // than ten entries.
        std::vector<std::u16string> expected = {u"FileName1", u"ShowedCountX", u"ShowedCount"};
        for (size_t i = 0; i < c.history.size(); ++i) {
            expected.push_back(u"Showed" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
            expected.push_back(u"ShowedTransparentColor" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
        }
        // Sorting both lists makes the check ignore the order of keys within the section.
        std::vector<std::u16string> keys = doc.ReadSection(u"GIFAni");
        std::sort(keys.begin(), keys.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected) << c.name;
        EXPECT_EQ(doc.ReadString(u"Other", u"Showed5", u""), u"keep") << c.name;
    }
}

}  // namespace
