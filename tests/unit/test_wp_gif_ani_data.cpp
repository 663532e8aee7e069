/*
 * Tests the animated-picture sets that are tied to a wallpaper. It covers the checks on a
 * wallpaper record for applying and for tying, and matching a stored set to the current wallpaper.
 * It covers writing sets to an INI document and reading them back with clamping, and capturing the
 * live windows into a set. It covers planning an action for each window when a set is applied, and
 * reporting gone files once. Windows are numbered 1 to 5 in each set, and the WPChangeShow text
 * must parse back through the inkover notification parser.
 */
#include "core/wp_gif_ani_data.h"

#include <gtest/gtest.h>

#include <set>

#include "core/inkover_notification.h"

namespace {
using core::IniDocument;
using core::TWallPaperInfo;
using core::TWPGIFAniData;
using core::TWPGIFAniWindow;
using core::WPGIFAniAction;

// A long absolute path that stays under 260 characters. Only its equality between stored and
// current records matters.
constexpr char16_t kPath[] =
    u"C:\\Users\\me\\AppData\\Roaming\\Microsoft\\Windows\\Themes\\TranscodedWallpaper";
// Desktop rectangle passed to the reader, which pulls windows lying far off it back toward the
// screen.
const core::Rect kDesktop{0, 0, 1920, 1080};

TEST(WPGIFAniWallPaper, ValidityForApplyingAndForTying) {
    struct Case {
        const char* what;
        TWallPaperInfo info;
        bool applying;
        bool tying;
    };
    // A record holds path, date-time and file size. Applying needs a positive date-time and size.
    // Tying accepts a negative date-time or size, but not zero, an empty path, a wildcard or a
    // 260-character path.
    const Case cases[] = {
        {"an ordinary wallpaper", {kPath, 45000.5, 1234}, true, true},
        {"no wallpaper", {u"", 0, 0}, false, false},
        {"a path but no file", {kPath, 0, 0}, false, false},
        {"a date-time before 1899", {kPath, -3.5, 1234}, false, true},
        {"a size read as negative", {kPath, 45000.5, -5}, false, true},
        {"date-time 0", {kPath, 0, 1234}, false, false},
        {"size 0", {kPath, 45000.5, 0}, false, false},
        {"a path with a wildcard", {u"C:\\w*.jpg", 45000.5, 1234}, false, false},
        {"a path of 260 characters", {std::u16string(260, u'a'), 45000.5, 1234}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::IsValidWallPaper(c.info), c.applying) << c.what;
        EXPECT_EQ(core::IsValidWallPaperForTying(c.info), c.tying) << c.what;
    }
}

TEST(WPGIFAniWallPaper, SetMatchingTable) {
    // 0x1'2345'6789 has low 32 bits 0x2345'6789, which is the value the stored record holds in the
    // over-4-GiB case.
    const std::int64_t big = 0x1'2345'6789LL;  // over 4 GiB
    const std::int64_t over2GiB = 0xC000'0000LL;
    struct Case {
        const char* what;
        TWallPaperInfo stored;
        TWallPaperInfo current;
        bool match;
    };
    // Only path and size decide a match: the date-time may differ, and the path comparison is
    // case-sensitive. Sizes compare as if on their low 32 bits. So 0xC000'0000 stored as a
    // negative int32 matches the 64-bit value, while 0x4000'0000 does not.
    const Case cases[] = {
        {"same path and size, other date-time", {kPath, 1.0, 1234}, {kPath, 45000.5, 1234}, true},
        {"same path, other size", {kPath, 1.0, 1234}, {kPath, 1.0, 1235}, false},
        {"same size, path differs in case", {u"c:\\a.jpg", 1.0, 1234}, {u"C:\\a.jpg", 1.0, 1234}, false},
        {"over 2 GiB, stored signed",
         {kPath, 1.0, static_cast<std::int32_t>(0xC000'0000u)},
         {kPath, 1.0, over2GiB},
         true},
        {"over 4 GiB, stored as low bits", {kPath, 1.0, 0x2345'6789}, {kPath, 1.0, big}, true},
        {"over 2 GiB against a small one",
         {kPath, 1.0, static_cast<std::int32_t>(0xC000'0000u)},
         {kPath, 1.0, 0x4000'0000LL},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::WallPaperMatches(c.stored, c.current), c.match) << c.what;
        TWPGIFAniData other;
        other.WallPaperInfo = {u"D:\\other.jpg", 1.0, c.current.FileSize};
        TWPGIFAniData set;
        set.WallPaperInfo = c.stored;
        // The search returns the first match. The other set differs by path, so a match is found
        // at index 1 rather than the duplicate at 2, and -1 means none was found.
        EXPECT_EQ(core::FindWPGIFAniData({other, set, set}, c.current), c.match ? 1 : -1) << c.what;
    }
}

TEST(WPGIFAniWallPaper, ALargeWallpaperMatchesItsOwnSetAfterSavingAndReading) {
    // Sizes at and around the 2 GiB and 4 GiB limits. After write, Serialize and Parse, each set
    // must still match its own size with a later date-time, and reject size + 1.
    for (const std::int64_t size : {0x7FFF'FFFFLL, 0x8000'0000LL, 0xFFFF'FFFFLL, 0x1'0000'0005LL}) {
        TWPGIFAniData set;
        set.WallPaperInfo = {kPath, 45000.5, size};
        IniDocument doc;
        core::WriteWPGIFAniCount(doc, 1);
        core::WriteWPGIFAniDataRecord(doc, 0, set);
        const auto read = core::ReadWPGIFAniData(IniDocument::Parse(doc.Serialize()), kDesktop);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(core::FindWPGIFAniData(read, {kPath, 45001.0, size}), 0) << size;
        EXPECT_EQ(core::FindWPGIFAniData(read, {kPath, 45001.0, size + 1}), -1) << size;
    }
}

TEST(WPGIFAniData, EditedValuesAreBroughtIntoRange) {
    struct Case {
        const char* what;
        const char16_t* keys;
        TWPGIFAniWindow expected;
    };
    // Builds the window expected after reading: shown, named a.gif, with the given pattern and
    // place and every other field at its default.
    const auto window = [](int no, int l, int t, int w, int h) {
        TWPGIFAniWindow x;
        x.IsShow = true;
        x.FileName = u"a.gif";
        x.MoveAnimeDataNo = no;
        x.Left = l;
        x.Top = t;
        x.Width = w;
        x.Height = h;
        return x;
    };
    // Read values are clamped: the pattern to 0..4 and width and height to 1..32767. A window far
    // off the desktop is moved until 32 pixels remain on it, so Left 5000 becomes 1920 - 32 and
    // Left -5000 with width 80 becomes -80 + 32. A window smaller than that is kept whole: Top
    // 2000 with height 10 becomes 1080 - 10 = 1070, and Left -50 becomes 0. A missing pattern key
    // reads as 0.
    const Case cases[] = {
        {"in range", u"MoveAnimeDataNo1=4\r\nLeft1=100\r\nTop1=200\r\nWidth1=80\r\nHeight1=60\r\n",
         window(4, 100, 200, 80, 60)},
        {"pattern above 4", u"MoveAnimeDataNo1=9\r\nLeft1=100\r\nTop1=200\r\nWidth1=80\r\nHeight1=60\r\n",
         window(4, 100, 200, 80, 60)},
        {"negative pattern", u"MoveAnimeDataNo1=-3\r\nLeft1=100\r\nTop1=200\r\nWidth1=80\r\nHeight1=60\r\n",
         window(0, 100, 200, 80, 60)},
        {"size 0 and negative", u"Left1=100\r\nTop1=200\r\nWidth1=0\r\nHeight1=-50\r\n",
         window(0, 100, 200, 1, 1)},
        {"size too large", u"Left1=0\r\nTop1=0\r\nWidth1=99999\r\nHeight1=40000\r\n",
         window(0, 0, 0, 32767, 32767)},
        {"far right and below", u"Left1=5000\r\nTop1=3000\r\nWidth1=80\r\nHeight1=60\r\n",
         window(0, 1920 - 32, 1080 - 32, 80, 60)},
        {"far left and above", u"Left1=-5000\r\nTop1=-900\r\nWidth1=80\r\nHeight1=60\r\n",
         window(0, -80 + 32, -60 + 32, 80, 60)},
        {"partly off the desktop stays", u"Left1=-40\r\nTop1=1040\r\nWidth1=80\r\nHeight1=60\r\n",
         window(0, -40, 1040, 80, 60)},
        {"a small window kept whole", u"Left1=-50\r\nTop1=2000\r\nWidth1=20\r\nHeight1=10\r\n",
         window(0, 0, 1070, 20, 10)},
    };
    for (const Case& c : cases) {
        // Wraps the case's keys in a one-set file that names window 1 as shown with a.gif, so only
        // the keys under test vary.
        const std::u16string text = std::u16string(u"[WPGIFAniData]\r\nCount=1\r\n[WPGIFAniData0]\r\n") +
                                    u"WPFileName=C:\\w.jpg\r\nIsShow1=1\r\nFileName1=a.gif\r\n" + c.keys;
        const auto sets = core::ReadWPGIFAniData(IniDocument::ParseText(text), kDesktop);
        ASSERT_EQ(sets.size(), 1u) << c.what;
        EXPECT_EQ(sets[0].Windows[1], c.expected) << c.what;
    }
}

TEST(WPGIFAniData, CountShowNoAndColoursFromAnEditedFile) {
    // Count is 5 but section 2 is missing, so reading stops after sets 0 and 1 and section 3 is
    // never reached. A colour of -1 becomes 0xFFFFFF, a non-numeric colour falls back to the
    // default, and a negative size is kept as written.
    const auto doc = IniDocument::ParseText(
        u"[WPGIFAniData]\r\nCount=5\r\nShowNo=1\r\n"
        u"[WPGIFAniData0]\r\nWPFileName=C:\\a.jpg\r\nWPFileSize=-1073741824\r\nMoveAnimeFormColor=-1\r\n"
        u"IsShow2=1\r\nFileName2=b.gif\r\nFormColor2=abc\r\n"
        u"[WPGIFAniData1]\r\nWPFileName=C:\\b.jpg\r\n"
        u"[WPGIFAniData3]\r\nWPFileName=C:\\d.jpg\r\n");
    const auto sets = core::ReadWPGIFAniData(doc, kDesktop);
    ASSERT_EQ(sets.size(), 2u) << "a count beyond the sections present ends at the first missing one";
    EXPECT_EQ(sets[0].WallPaperInfo.FileSize, -1073741824);
    EXPECT_EQ(sets[0].MoveAnimeFormColor, 0xFFFFFFu);
    EXPECT_EQ(sets[0].Windows[2].FormColor, core::kWPGIFAniDefaultColor);
    // ShowNo is returned when it is below the number of sets passed in: 1 with 2 sets. Otherwise,
    // or when the key is missing, the result is -1.
    EXPECT_EQ(core::ReadWPGIFAniShowNo(doc, 2), 1);
    EXPECT_EQ(core::ReadWPGIFAniShowNo(doc, 1), -1);
    EXPECT_EQ(core::ReadWPGIFAniShowNo(IniDocument{}, 2), -1);
    // A negative count reads as no sets, even though a set section is present.
    EXPECT_TRUE(core::ReadWPGIFAniData(
                    IniDocument::ParseText(u"[WPGIFAniData]\r\nCount=-4\r\n[WPGIFAniData0]\r\n"), kDesktop)
                    .empty());
}

TEST(WPGIFAniData, OnlyTheShownWindowsKeysAreWrittenAndOldOnesStay) {
    // Window 3's old keys must survive the write, so the writer adds and replaces keys without
    // clearing the section.
    IniDocument doc = IniDocument::ParseText(u"[WPGIFAniData0]\r\nFileName3=old.gif\r\nLeft3=7\r\n");
    TWPGIFAniData set;
    set.WallPaperInfo = {kPath, 45000.5, 1234};
    set.Windows[1].IsShow = true;
    set.Windows[1].FileName = u"C:\\猫.gif";
    set.Windows[3].FileName = u"new.gif";  // not shown: not written
    core::WriteWPGIFAniDataRecord(doc, 0, set);
    const auto keys = doc.ReadSection(u"WPGIFAniData0");
    const std::set<std::u16string> got(keys.begin(), keys.end());
    // The set-wide keys and IsShow1 to IsShow5 are written, but the per-window block only for
    // window 1, the one window shown.
    const std::set<std::u16string> want = {u"FileName3",    u"Left3",
                                           u"WPFileName",   u"WPFileDateTime",
                                           u"WPFileSize",   u"MoveAnimeFormColor",
                                           u"IsShow1",      u"IsShow2",
                                           u"IsShow3",      u"IsShow4",
                                           u"IsShow5",      u"FileName1",
                                           u"IsMoveAnime1", u"MoveAnimeDataNo1",
                                           u"Left1",        u"Top1",
                                           u"Width1",       u"Height1",
                                           u"IsTopMost1",   u"FormColor1"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(doc.ReadString(u"WPGIFAniData0", u"FileName3"), u"old.gif");
}

// A set of two windows, No2 moving on the stage and No4 standing in its window, goes through the settings
// file and is applied again.
TEST(WPGIFAniData, CaptureSaveReadApplyRoundTrip) {
    // Live state of windows 1 to 5; index 0 is unused. Window 2 has its window hidden but its
    // picture visible, the state of a window moving on the stage. Bounds are left, top, right,
    // bottom.
    std::array<core::WPGIFAniWindowNow, 6> now{};
    now[2].windowVisible = false;
    now[2].pictureVisible = true;
    now[2].file = u"C:\\アニメ\\走る.gif";
    now[2].currentMoveAnimeDataNo = 3;
    now[2].bounds = {300, 400, 380, 460};  // the window's place from before it started moving
    now[2].isTopMost = true;
    now[2].color = 0x00FF00;
    now[4].windowVisible = true;
    now[4].file = u"D:\\still.gif";
    now[4].currentMoveAnimeDataNo = 1;
    now[4].bounds = {-20, 700, 100, 790};
    now[4].color = 0x123456;
    now[5].file = u"E:\\hidden.gif";  // neither shown nor moving

    // A size above 2 GiB, so it has to survive capture, write and read as well.
    const TWallPaperInfo wallpaper{kPath, 45000.25, 0x9000'0000LL};
    std::vector<TWPGIFAniData> sets(2);
    sets[0].WallPaperInfo = {kPath, 44000.0, 999};
    sets[1].WallPaperInfo = wallpaper;
    sets[1].Windows[5].FileName = u"E:\\kept.gif";
    // Capture fills set 1 from the live windows and takes the stage colour passed in. Set 0 is a
    // decoy with another size.
    core::CaptureWPGIFAniData(sets[1], now, 0x00FF00FF);

    IniDocument doc;
    core::WriteWPGIFAniCount(doc, 2);
    for (int s = 0; s < 2; ++s) core::WriteWPGIFAniDataRecord(doc, s, sets[static_cast<std::size_t>(s)]);
    const auto read = core::ReadWPGIFAniData(IniDocument::Parse(doc.Serialize()), kDesktop);
    ASSERT_EQ(read.size(), 2u);

    // Found again with a later date-time, because only path and size decide a match.
    const int s = core::FindWPGIFAniData(read, {kPath, 45100.0, 0x9000'0000LL});
    ASSERT_EQ(s, 1);
    const TWPGIFAniData& set = read[1];
    EXPECT_EQ(set.MoveAnimeFormColor, 0x00FF00FFu);
    // Window 2 reads back as shown and moving, with its pattern, top-most flag and colour kept.
    // Its size, 80 x 60, comes from bounds 300..380 and 400..460.
    TWPGIFAniWindow moving;
    moving.FileName = u"C:\\アニメ\\走る.gif";
    moving.IsShow = moving.IsMoveAnime = moving.IsTopMost = true;
    moving.MoveAnimeDataNo = 3;
    moving.Left = 300;
    moving.Top = 400;
    moving.Width = 80;
    moving.Height = 60;
    moving.FormColor = 0x00FF00;
    EXPECT_EQ(set.Windows[2], moving);
    // Window 4 is shown but not moving. Its size, 120 x 90, comes from bounds -20..100 and
    // 700..790, and Left -20 stays since most of the window is on the desktop.
    TWPGIFAniWindow still;
    still.FileName = u"D:\\still.gif";
    still.IsShow = true;
    still.MoveAnimeDataNo = 1;
    still.Left = -20;
    still.Top = 700;
    still.Width = 120;
    still.Height = 90;
    still.FormColor = 0x123456;
    EXPECT_EQ(set.Windows[4], still);
    EXPECT_FALSE(set.Windows[5].IsShow);

    const std::set<std::u16string> files = {u"C:\\アニメ\\走る.gif", u"D:\\still.gif", u"E:\\kept.gif"};
    // The callback decides which files count as present. The plan holds one action per window
    // number 1 to 5.
    const auto plan =
        core::PlanWPGIFAniApply(set, [&](const std::u16string& f) { return files.count(f) > 0; });
    // Windows 2 and 4 are shown with present files, so they load; windows 1, 3 and 5 are not shown
    // and hide.
    const std::array<WPGIFAniAction, 5> want = {WPGIFAniAction::Hide, WPGIFAniAction::Load,
                                                WPGIFAniAction::Hide, WPGIFAniAction::Load,
                                                WPGIFAniAction::Hide};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(plan[i], want[i - 1]) << i;

    // A window moves only when it is set to move and some record names its file. Window 4's file
    // has a record, but it is not set to move.
    std::vector<core::TMoveAnimeData> records(2);
    records[0].FileName = u"D:\\still.gif";
    records[1].FileName = u"C:\\アニメ\\走る.gif";
    EXPECT_TRUE(core::WPGIFAniWindowMoves(set.Windows[2], records));
    EXPECT_FALSE(core::WPGIFAniWindowMoves(set.Windows[4], records))
        << "a stopped window stays in its window";
    records.pop_back();
    EXPECT_FALSE(core::WPGIFAniWindowMoves(set.Windows[2], records)) << "no record: shown without moving";
}

TEST(WPGIFAniData, AGoneFileLeavesItsWindowAlone) {
    TWPGIFAniData set;
    set.Windows[1].IsShow = true;
    set.Windows[1].FileName = u"C:\\gone.gif";
    set.Windows[2].IsShow = true;  // shown with no file name at all
    set.Windows[3].IsShow = true;
    set.Windows[3].FileName = u"C:\\here.gif";
    const auto plan =
        core::PlanWPGIFAniApply(set, [](const std::u16string& f) { return f == u"C:\\here.gif"; });
    // A shown window whose file is missing, or which has no file name, is marked FileMissing
    // rather than hidden. An unshown window hides.
    EXPECT_EQ(plan[1], WPGIFAniAction::FileMissing);
    EXPECT_EQ(plan[2], WPGIFAniAction::FileMissing);
    EXPECT_EQ(plan[3], WPGIFAniAction::Load);
    EXPECT_EQ(plan[4], WPGIFAniAction::Hide);
}

TEST(WPGIFAniData, AGoneFileIsToldOfOnce) {
    TWPGIFAniData set;
    const char16_t* files[6] = {u"", u"C:\\gone.gif", u"C:\\here.gif", u"C:\\gone.gif", u"C:\\lost.gif", u""};
    for (int i = 1; i <= 5; ++i) {
        set.Windows[i].IsShow = true;
        set.Windows[i].FileName = files[i];
    }
    std::set<std::u16string> present = {u"C:\\here.gif"};
    const auto exists = [&](const std::u16string& f) { return present.count(f) > 0; };
    // told keeps the files already reported across calls, so applying the set again reports no
    // file twice.
    std::vector<std::u16string> told;
    EXPECT_EQ(core::GoneFilesToTell(set, core::PlanWPGIFAniApply(set, exists), told),
              (std::vector<std::u16string>{u"C:\\gone.gif", u"C:\\lost.gif"}))
        << "two windows with the same gone file: told once; a window without a name: nothing to tell";
    EXPECT_TRUE(core::GoneFilesToTell(set, core::PlanWPGIFAniApply(set, exists), told).empty())
        << "the set applied again tells nothing new";
    // A newly gone file is still reported after the earlier ones were told.
    set.Windows[3].FileName = u"C:\\other.gif";
    EXPECT_EQ(core::GoneFilesToTell(set, core::PlanWPGIFAniApply(set, exists), told),
              (std::vector<std::u16string>{u"C:\\other.gif"}));
}

TEST(WPGIFAniData, WPChangeShowIsReadBackByInkover) {
    struct Case {
        bool moving;
        bool topMost;
        int n;
    };
    // The file name holds a comma, so the round trip also checks that the quoting keeps it as one
    // field.
    for (const Case c : {Case{true, true, 2}, Case{false, false, 5}}) {
        const std::u16string text =
            core::WPChangeShowText(u"C:\\a,b.gif", 0x00FF00, c.moving, 0xFF00FF, c.topMost, c.n);
        const core::InkoverNotification got = core::ParseInkoverNotification(text);
        EXPECT_EQ(got.kind, core::InkoverNotificationKind::WPChangeShow);
        EXPECT_EQ(got.n, c.n);
        EXPECT_EQ(got.file, u"C:\\a,b.gif");
        EXPECT_EQ(got.color, 0x00FF00u);
        EXPECT_EQ(got.moving, c.moving);
        EXPECT_EQ(got.topMost, c.topMost);
    }
    // The fields are the quoted file, the colour, the stage colour only when moving (empty
    // otherwise), the top-most flag and the window number.
    EXPECT_EQ(core::WPChangeShowText(u"x.gif", 255, false, 7, false, 3),
              u"WPChangeShow,\"x.gif\",255,,TopMostOFF,3");
    EXPECT_EQ(core::WPChangeShowText(u"x.gif", 255, true, 7, true, 1),
              u"WPChangeShow,\"x.gif\",255,7,TopMostON,1");
}

}  // namespace
