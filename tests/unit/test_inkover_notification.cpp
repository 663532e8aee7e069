/*
 * Checks how a text notification is parsed into a kind, an accepted flag, a window number and
 * extra fields, and how applying it changes a LoopsterMirror. ParseInkoverNotification yields an
 * InkoverNotification. ApplyInkoverNotification then edits the mirror in place and returns
 * NotificationActions telling the caller what the form must still do. Window numbers 1 to 5 are
 * accepted, 0 means every window for Hide, and showChecked slot 0 tracks whether all five windows
 * are shown. Tests of CopyDataText, which decodes raw message bytes, and SplitQuotedCommaText
 * follow at the end.
 */
#include "core/inkover_notification.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using K = core::InkoverNotificationKind;

// Replaces each non-ASCII unit with ? so a trace label stays printable; the result is only used in
// messages.
std::string Narrow(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) out.push_back(c < 128 ? static_cast<char>(c) : '?');
    return out;
}

// A text is judged by the first pattern it fits, so ShowShowedGIFAni1 misses the exact command and
// becomes a file row for window 1. n keeps the parsed number even when it is refused, as
// TopMost=ON7 shows, while Hide with no digit reports -1.
TEST(InkoverNotification, FirstMatchingRowDecidesAndWindowNumbersAreChecked) {
    struct Row {
        std::u16string text;
        K kind;
        bool accepted;
        int n;
    };
    const Row rows[] = {
        {u"", K::None, false, 0},
        {u"TopMost=ON2", K::TopMost, true, 2},
        {u"TopMost=OFF5", K::TopMost, true, 5},
        {u"TopMost=ON0", K::TopMost, false, 0},
        {u"TopMost=ON", K::TopMost, false, 0},
        {u"TopMost=ON7", K::TopMost, false, 7},
        {u"Hide0", K::Hide, true, 0},
        {u"Hide3", K::Hide, true, 3},
        {u"Hide", K::Hide, false, -1},
        {u"Hide9", K::Hide, false, 9},
        {u"ShowShowedGIFAni", K::ShowShowedGIFAni, true, 0},
        {u"ShowShowedGIFAni1", K::FileShown, true, 1},  // not the exact text: a file for window 1
        {u"CL255,3", K::TransparentColor, true, 3},
        {u"CL255,6", K::TransparentColor, false, 6},
        {u"MenuChangeGIFAniByWallPaper_Changed", K::MenuChangeGIFAniByWallPaper_Changed, true, 0},
        {u"MenuHideGIFAniOnNoConection_Changed", K::MenuHideGIFAniOnNoConection_Changed, true, 0},
        {u"MenuNoTopMostOnConection_Changed", K::MenuNoTopMostOnConection_Changed, true, 0},
        {u"StartSetMoveAnime", K::StartSetMoveAnime, true, 0},
        {u"StopSetMoveAnime", K::StopSetMoveAnime, true, 0},
        {u"FullScreenFormColor,255", K::FullScreenFormColor, true, 0},
        {u"MovingAnimeTopMostChange", K::MovingAnimeTopMostChange, true, 0},
        {u"WPChangeShow,\"C:\\a.gif\",255,,TopMostOFF,4", K::WPChangeShow, true, 4},
        {u"WPChangeShow,\"C:\\a.gif\",255,,TopMostOFF,0", K::WPChangeShow, false, 0},
        {u"DLC:\\dl\\a.gif,2", K::Downloaded, true, 2},
        {u"DLC:\\dl\\a.gif,x", K::Downloaded, false, 0},
        {u"C:\\gif\\a.gif,1", K::FileShown, true, 1},
        {u"C:\\gif\\a.gif,", K::FileShown, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Narrow(r.text));
        const core::InkoverNotification c = core::ParseInkoverNotification(r.text);
        EXPECT_EQ(c.kind, r.kind);
        EXPECT_EQ(c.accepted, r.accepted);
        EXPECT_EQ(c.n, r.n);
    }
}

// Inside the quoted name, commas and spaces are kept, and a doubled quote stands for one quote.
// With 16777215 in the fourth field the notice counts as moving; with that field empty it does
// not.
TEST(InkoverNotification, WPChangeShowKeepsAQuotedNameWithCommasAndSpacesWhole) {
    const auto c = core::ParseInkoverNotification(
        u"WPChangeShow,\"C:\\My GIFs\\cat, dog \"\"best\"\".gif\",65280,16777215,TopMostON,3");
    EXPECT_EQ(c.kind, K::WPChangeShow);
    EXPECT_EQ(c.file, u"C:\\My GIFs\\cat, dog \"best\".gif");
    EXPECT_EQ(c.color, 65280u);
    EXPECT_TRUE(c.moving);
    EXPECT_TRUE(c.topMost);
    EXPECT_EQ(c.n, 3);

    const auto still = core::ParseInkoverNotification(u"WPChangeShow,\"D:\\a b,c.gif\",red,,TopMostOFF,5");
    EXPECT_EQ(still.file, u"D:\\a b,c.gif");
    EXPECT_EQ(still.color, 0u);  // not a number
    EXPECT_FALSE(still.moving);
    EXPECT_FALSE(still.topMost);
}

// The field is the text between the prefix and the final comma and digit. Inner commas therefore
// survive, while CL2 and DL4 leave nothing. A colour that is negative, not numeric or above
// 16777215 falls back to 16711680.
TEST(InkoverNotification, ColourAndFileFieldsSitBetweenPrefixAndTheLastTwoCharacters) {
    struct Case {
        std::u16string text;
        std::uint32_t color;
    };
    const Case colours[] = {
        {u"CL65535,2", 65535},       {u"CLblue,2", 16711680},
        {u"CL,2", 16711680},         {u"CL2", 16711680},
        {u"CL-1,2", 16711680},  // not a colour
        {u"CL16777216,2", 16711680}, {u"CL99999999999999999999999,2", 16711680},
    };
    for (const Case& c : colours) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(core::ParseInkoverNotification(c.text).color, c.color);
    }
    EXPECT_EQ(core::ParseInkoverNotification(u"DLC:\\猫.gif,4").file, u"C:\\猫.gif");
    EXPECT_EQ(core::ParseInkoverNotification(u"DL,4").file, u"");
    EXPECT_EQ(core::ParseInkoverNotification(u"DL4").file, u"");
    EXPECT_EQ(core::ParseInkoverNotification(u"C:\\a,b.gif,1").file, u"C:\\a,b.gif");
    EXPECT_EQ(core::ParseInkoverNotification(u"5").file, u"");
}

// Mirror with every show flag set, slot 0 included.
core::LoopsterMirror AllShown() {
    core::LoopsterMirror m;
    m.showChecked.fill(true);
    return m;
}

core::NotificationActions Apply(std::u16string_view text, core::LoopsterMirror& m) {
    return core::ApplyInkoverNotification(core::ParseInkoverNotification(text), m);
}

// Hide3 clears window 3 and also slot 0, since five windows are no longer all shown. Hide0 clears
// every slot, and a number out of range leaves the flags alone.
TEST(InkoverNotificationDispatch, HideUnchecksOneOrAllShowItems) {
    auto m = AllShown();
    Apply(u"Hide3", m);
    EXPECT_EQ(m.showChecked, (std::array<bool, 6>{false, true, true, false, true, true}));
    m = AllShown();
    Apply(u"Hide0", m);
    EXPECT_EQ(m.showChecked, (std::array<bool, 6>{}));
    m = AllShown();
    Apply(u"Hide", m);  // no number: -1, nothing
    Apply(u"Hide8", m);
    EXPECT_EQ(m.showChecked, AllShown().showChecked);
}

// The colour goes to the window and to the first history entry whose file matches the window's
// file. Here that is index 1, not the later index 2, and the index is returned so the caller can
// write it back. Without a match the index is -1, and window 0 or a non-digit changes nothing.
TEST(InkoverNotificationDispatch, ColourGoesToTheWindowAndItsFirstHistoryEntry) {
    core::LoopsterMirror m;
    m.gifAniFile[2] = u"C:\\b.gif";
    m.history = {{u"C:\\a.gif", 1}, {u"C:\\b.gif", 2}, {u"C:\\b.gif", 3}};
    auto a = Apply(u"CL255,2", m);
    EXPECT_EQ(m.gifAniTransparentColor[2], 255u);
    EXPECT_EQ(m.history[1].TransparentColor, 255u);
    EXPECT_EQ(m.history[2].TransparentColor, 3u);
    EXPECT_EQ(a.writeShowedTransparentColor, 1);

    m.gifAniFile[4] = u"C:\\new.gif";  // not in the history: only the window's colour
    a = Apply(u"CL65280,4", m);
    EXPECT_EQ(m.gifAniTransparentColor[4], 65280u);
    EXPECT_EQ(a.writeShowedTransparentColor, -1);
    EXPECT_EQ(m.history[0].TransparentColor, 1u);

    const auto before = m.gifAniTransparentColor;
    Apply(u"CL255,0", m);
    Apply(u"CL255,x", m);
    EXPECT_EQ(m.gifAniTransparentColor, before);
}

// Adopting a wallpaper GIF sets the window's file, colour, show flag and top-most flag, and slot 0
// is re-derived. aniFormTopMost names the window only when the notice is not moving, and the file
// is not added to history.
TEST(InkoverNotificationDispatch, WPChangeShowAdoptsTheWallpaperGif) {
    core::LoopsterMirror m;
    m.showChecked = {false, true, true, false, true, true};
    m.topMostChecked[3] = false;
    auto a = Apply(u"WPChangeShow,\"C:\\w, x.gif\",255,,TopMostON,3", m);
    EXPECT_EQ(m.gifAniFile[3], u"C:\\w, x.gif");
    EXPECT_EQ(m.gifAniTransparentColor[3], 255u);
    EXPECT_TRUE(m.showChecked[3]);
    EXPECT_TRUE(m.showChecked[0]);  // all five shown now
    EXPECT_TRUE(m.topMostChecked[3]);
    EXPECT_EQ(a.aniFormTopMost, 3);  // not moving
    EXPECT_TRUE(a.processMessages);
    EXPECT_EQ(a.addShowedGIFAni, 0);

    a = Apply(u"WPChangeShow,\"C:\\m.gif\",0,16777215,TopMostOFF,1", m);
    EXPECT_FALSE(m.topMostChecked[1]);
    EXPECT_EQ(a.aniFormTopMost, 0);  // moving on the full-screen form

    const auto files = m.gifAniFile;
    a = Apply(u"WPChangeShow,\"C:\\z.gif\",0,,TopMostON,0", m);
    EXPECT_EQ(m.gifAniFile, files);
    // processMessages is requested even though window 0 leaves nothing to change.
    EXPECT_TRUE(a.processMessages);  // even with no window to change
}

// Plain and DL rows store the file and ask for it to join the history under the window number.
// Only the DL form asks to take the download from the clipboard. An empty name or an out-of-range
// window adds nothing.
TEST(InkoverNotificationDispatch, FileRowsSetTheFileAndAddItToTheHistory) {
    core::LoopsterMirror m;
    auto a = Apply(u"C:\\gif\\a.gif,4", m);
    EXPECT_EQ(m.gifAniFile[4], u"C:\\gif\\a.gif");
    EXPECT_EQ(a.addShowedGIFAni, 4);
    EXPECT_FALSE(a.takeDownloadedFromClipboard);

    a = Apply(u"DLC:\\dl\\b.gif,2", m);
    EXPECT_EQ(m.gifAniFile[2], u"C:\\dl\\b.gif");
    EXPECT_EQ(a.addShowedGIFAni, 2);
    EXPECT_TRUE(a.takeDownloadedFromClipboard);

    a = Apply(u",1", m);  // an empty file name is not added
    EXPECT_EQ(m.gifAniFile[1], u"");
    EXPECT_EQ(a.addShowedGIFAni, 0);

    a = Apply(u"C:\\gif\\c.gif,9", m);
    EXPECT_EQ(a.addShowedGIFAni, 0);
    for (const auto& f : m.gifAniFile) EXPECT_NE(f, u"C:\\gif\\c.gif");
}

// TopMost rows ask for a click on that window's item, with 0 when the number is refused. Each menu
// row maps to one toggle. The move-anime and full-screen colour rows neither toggle nor touch
// files.
TEST(InkoverNotificationDispatch, MenuRowsAskTheFormToAct) {
    core::LoopsterMirror m;
    EXPECT_EQ(Apply(u"TopMost=ON2", m).clickTopMostItem, 2);
    EXPECT_EQ(Apply(u"TopMost=ON0", m).clickTopMostItem, 0);
    EXPECT_TRUE(Apply(u"ShowShowedGIFAni", m).openShowedGIFAniPage);
    EXPECT_EQ(Apply(u"MenuChangeGIFAniByWallPaper_Changed", m).toggle,
              core::MirrorToggle::ChangeGIFAniByWallPaper);
    EXPECT_EQ(Apply(u"MenuHideGIFAniOnNoConection_Changed", m).toggle,
              core::MirrorToggle::HideGIFAniOnNoConection);
    EXPECT_EQ(Apply(u"MenuNoTopMostOnConection_Changed", m).toggle, core::MirrorToggle::NoTopMostOnConection);
    EXPECT_EQ(Apply(u"MovingAnimeTopMostChange", m).toggle, core::MirrorToggle::TopMostMoveAnime);
    for (auto text : {u"StartSetMoveAnime", u"StopSetMoveAnime", u"FullScreenFormColor,255"}) {
        const core::LoopsterMirror before = m;
        const auto a = Apply(text, m);
        EXPECT_EQ(a.toggle, core::MirrorToggle::None);
        EXPECT_EQ(a.addShowedGIFAni, 0);
        EXPECT_EQ(m.gifAniFile, before.gifAniFile);
    }
}

// Bytes are read as little-endian UTF-16 up to the first zero unit or the end of the block, and an
// odd last byte is dropped. A null pointer or zero size gives empty text.
TEST(CopyDataText, ReadsWithinTheBlockOnly) {
    const unsigned char withNul[] = {'H', 0, 'i', 0, 0, 0, 'X', 0};
    EXPECT_EQ(core::CopyDataText(withNul, sizeof withNul), u"Hi");
    const unsigned char noNul[] = {'A', 0, 'B', 0, 'C'};  // odd byte count, no terminator
    EXPECT_EQ(core::CopyDataText(noNul, sizeof noNul), u"AB");
    const unsigned char kanji[] = {0x2B, 0x73};  // U+732B
    EXPECT_EQ(core::CopyDataText(kanji, 2), u"猫");
    EXPECT_EQ(core::CopyDataText(nullptr, 100), u"");
    EXPECT_EQ(core::CopyDataText(withNul, 0), u"");
}

// Empty fields are kept, so empty input gives one empty field. Quotes are removed while their
// inner commas are kept, an unclosed quote runs to the end, and spaces are not trimmed.
TEST(SplitQuotedCommaText, FieldsAndQuotes) {
    using V = std::vector<std::u16string>;
    EXPECT_EQ(core::SplitQuotedCommaText(u"a,,b"), (V{u"a", u"", u"b"}));
    EXPECT_EQ(core::SplitQuotedCommaText(u""), (V{u""}));
    EXPECT_EQ(core::SplitQuotedCommaText(u"\"x,y\",z"), (V{u"x,y", u"z"}));
    EXPECT_EQ(core::SplitQuotedCommaText(u"\"open,end"), (V{u"open,end"}));  // no closing quote
    EXPECT_EQ(core::SplitQuotedCommaText(u"a b, c"), (V{u"a b", u" c"}));
}

}  // namespace
