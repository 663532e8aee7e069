// Older layouts of "Config.ini" and the start-up clean-up of the shown-GIF history.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/config_keys.h"
#include "core/config_migrations.h"
#include "core/ini_encoding.h"

using core::IniDocument;
namespace cfg = common::cfg;

namespace {

constexpr std::u16string_view kData = u"C:\\Users\\山田\\Documents\\Quillhaven\\InkoverData";

// Files held as a set of paths. Move fails when the source is missing or the target exists, and
// logs each successful move in order so tests can check the exact rename.
class FakeFiles : public core::SettingsFiles {
public:
    explicit FakeFiles(std::set<std::u16string> files = {}) : files_(std::move(files)) {}
    bool Exists(const std::u16string& path) const override { return files_.count(path) != 0; }
    bool Move(const std::u16string& from, const std::u16string& to) override {
        if (!files_.count(from) || files_.count(to)) return false;
        files_.erase(from);
        files_.insert(to);
        moves.emplace_back(from, to);
        return true;
    }
    std::vector<std::pair<std::u16string, std::u16string>> moves;

private:
    std::set<std::u16string> files_;
};

// kData followed by the given tail, so expected paths sit in the same folder the migration is
// given.
std::u16string Data(std::u16string_view rest) {
    return std::u16string(kData) + std::u16string(rest);
}

// The older single-board layout, plus an unrelated Memo section that must survive unchanged.
constexpr std::u16string_view kOldBoard =
    u"[DeskTopBoardForm]\r\nShow=0\r\nIsExist=1\r\nLeft=10\r\nTop=-20\r\nWidth=300\r\nHeight=200\r\n"
    u"RotationAngle=12.5\r\n[Memo]\r\nColor=-12490271\r\n";

// One old layout: whether its picture file exists and what the migration must leave behind.
struct BoardCase {
    const char* name;
    std::u16string text;
    bool picture;
    int count;    // [DeskTopBoard] Count afterwards (-1: not written)
    int boardNo;  // the section the old board went to (-1: none)
    bool isExist;
};

class DeskTopBoardFormMigration : public testing::TestWithParam<BoardCase> {};

// Any old picture moves from the data folder's DeskTopBoard.png into the DeskTopBoard subfolder
// under the new board's numbered name. The old section goes, and Show=0 ends as [DeskTopBoard]
// Show false.
TEST_P(DeskTopBoardFormMigration, BecomesANumberedBoard) {
    const BoardCase& c = GetParam();
    FakeFiles files(c.picture ? std::set<std::u16string>{Data(u"\\DeskTopBoard.png")}
                              : std::set<std::u16string>{});
    IniDocument doc = IniDocument::ParseText(c.text);
    EXPECT_TRUE(core::MigrateDeskTopBoardForm(doc, files, kData));

    EXPECT_FALSE(doc.SectionExists(u"DeskTopBoardForm"));
    EXPECT_FALSE(doc.ReadBool(u"DeskTopBoard", u"Show", true));
    // The default is the opposite of the expected value, so a missing key fails the check.
    EXPECT_EQ(doc.ReadBool(u"DeskTopBoard", u"IsExist", !c.isExist), c.isExist);
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard", u"Count", -1), c.count);
    if (c.boardNo >= 0) {
        const std::u16string board = cfg::Numbered(u"DeskTopBoard", c.boardNo);
        EXPECT_EQ(doc.ReadInteger(board, u"Left", 0), 10);
        EXPECT_EQ(doc.ReadInteger(board, u"Top", 0), -20);
        EXPECT_EQ(doc.ReadInteger(board, u"Width", 0), 300);
        EXPECT_EQ(doc.ReadInteger(board, u"Height", 0), 200);
        EXPECT_EQ(doc.ReadFloat(board, u"RotationAngle", 0), 12.5);
    }
    if (c.picture) {
        const std::u16string target =
            Data(u"\\DeskTopBoard\\") + cfg::Numbered(u"DeskTopBoard", c.boardNo) + u".png";
        ASSERT_EQ(files.moves.size(), 1u);
        EXPECT_EQ(files.moves[0], std::make_pair(Data(u"\\DeskTopBoard.png"), target));
    } else {
        EXPECT_TRUE(files.moves.empty());
    }
    // Done once: a second start finds nothing to do.
    const IniDocument after = doc;
    EXPECT_FALSE(core::MigrateDeskTopBoardForm(doc, files, kData));
    EXPECT_EQ(doc, after);
}

// With IsExist=0 no board is created and Count is never written. A picture without IsExist still
// makes board 0 and sets IsExist. When two boards already exist the old one becomes board 2 and
// Count becomes 3.
INSTANTIATE_TEST_SUITE_P(
    OlderLayouts, DeskTopBoardFormMigration,
    testing::Values(
        BoardCase{"with_picture", std::u16string(kOldBoard), true, 1, 0, true},
        BoardCase{"picture_missing", std::u16string(kOldBoard), false, 1, 0, true},
        BoardCase{"no_board_at_all", u"[DeskTopBoardForm]\r\nShow=0\r\nIsExist=0\r\n", false, -1, -1, false},
        BoardCase{"picture_without_is_exist",
                  u"[DeskTopBoardForm]\r\nShow=0\r\nLeft=10\r\nTop=-20\r\nWidth=300\r\n"
                  u"Height=200\r\nRotationAngle=12.5\r\n",
                  true, 1, 0, true},
        BoardCase{"numbered_boards_exist_already",
                  std::u16string(kOldBoard) + u"[DeskTopBoard]\r\nCount=2\r\nShowBoardNo=1\r\n"
                                              u"[DeskTopBoard0]\r\nLeft=1\r\n[DeskTopBoard1]\r\nLeft=2\r\n",
                  true, 3, 2, true}),
    [](const testing::TestParamInfo<BoardCase>& info) { return std::string(info.param.name); });

// The old section is removed and the new ones are appended after Memo, which keeps its value.
TEST(DeskTopBoardFormMigration, LeavesOtherSectionsAlone) {
    FakeFiles files;
    IniDocument doc = IniDocument::ParseText(kOldBoard);
    core::MigrateDeskTopBoardForm(doc, files, kData);
    EXPECT_EQ(doc.ReadSections(), (std::vector<std::u16string>{u"Memo", u"DeskTopBoard", u"DeskTopBoard0"}));
    EXPECT_EQ(doc.ReadInteger(u"Memo", u"Color", 0), -12490271);
}

// The existing boards keep their values and the shown board stays 1, even though the old board
// joins the list.
TEST(DeskTopBoardFormMigration, KeepsExistingBoardsAndTheShownOne) {
    FakeFiles files;
    IniDocument doc = IniDocument::ParseText(std::u16string(kOldBoard) +
                                             u"[DeskTopBoard]\r\nCount=2\r\nShowBoardNo=1\r\n"
                                             u"[DeskTopBoard0]\r\nLeft=1\r\n[DeskTopBoard1]\r\nLeft=2\r\n");
    core::MigrateDeskTopBoardForm(doc, files, kData);
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard", u"ShowBoardNo", -1), 1);
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard0", u"Left", -1), 1);
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard1", u"Left", -1), 2);
}

// With no Show in the old section, true is written over [DeskTopBoard] Show=0. ShowBoardNo becomes
// 0 when there were no numbered boards.
TEST(DeskTopBoardFormMigration, OldShowDefaultsToTrue) {
    FakeFiles files;
    IniDocument doc =
        IniDocument::ParseText(u"[DeskTopBoardForm]\r\nIsExist=1\r\n[DeskTopBoard]\r\nShow=0\r\n");
    core::MigrateDeskTopBoardForm(doc, files, kData);
    EXPECT_EQ(doc.ReadString(u"DeskTopBoard", u"Show"), u"1");
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard", u"ShowBoardNo", -1), 0);
}

// Only FileName, Show and TopMost get the suffix 1. The renamed keys go to the end of the section
// in that order, their values are unchanged, and Left and Show2 stay put. A second call has
// nothing to do and returns false.
TEST(GIFAniMigration, InkoverNumbersItsThreeKeysOnly) {
    IniDocument doc = IniDocument::ParseText(
        u"[GIFAni]\r\nFileName=C:\\gif\\猫.gif\r\nShow=1\r\nTopMost=0\r\nLeft=5\r\nShow2=1\r\n");
    EXPECT_TRUE(core::MigrateGIFAniWindowOneKeys(doc, cfg::kInkoverWindowOneKeys));
    EXPECT_EQ(doc.ReadSection(u"GIFAni"),
              (std::vector<std::u16string>{u"Left", u"Show2", u"FileName1", u"Show1", u"TopMost1"}));
    EXPECT_EQ(doc.ReadString(u"GIFAni", u"FileName1"), u"C:\\gif\\猫.gif");
    EXPECT_TRUE(doc.ReadBool(u"GIFAni", u"Show1", false));
    EXPECT_EQ(doc.ReadString(u"GIFAni", u"TopMost1"), u"0");
    EXPECT_FALSE(core::MigrateGIFAniWindowOneKeys(doc, cfg::kInkoverWindowOneKeys));
}

// The old Left overwrites a stale Left1=999. The eight keys left show that no unnumbered key or
// duplicate remains.
TEST(GIFAniMigration, LoopsterNumbersAllSevenKeysAndOverwritesStaleNumberedOnes) {
    IniDocument doc = IniDocument::ParseText(
        u"[GIFAni]\r\nLeft=5\r\nTop=6\r\nWidth=7\r\nHeight=8\r\nFileName=a.gif\r\nShow=1\r\nTopMost=1\r\n"
        u"Left1=999\r\nShowedCount=0\r\n");
    EXPECT_TRUE(core::MigrateGIFAniWindowOneKeys(doc, cfg::kLoopsterWindowOneKeys));
    const std::pair<std::u16string_view, std::u16string_view> expected[] = {
        {u"Left1", u"5"},         {u"Top1", u"6"},  {u"Width1", u"7"},   {u"Height1", u"8"},
        {u"FileName1", u"a.gif"}, {u"Show1", u"1"}, {u"TopMost1", u"1"}, {u"ShowedCount", u"0"}};
    EXPECT_EQ(doc.ReadSection(u"GIFAni").size(), std::size(expected));
    for (auto [key, value] : expected) EXPECT_EQ(doc.ReadString(u"GIFAni", key, u"missing"), value);
}

// b.gif is gone, so c.gif moves down to number 1 together with its transparent colour, and number
// 2's keys are deleted.
TEST(ShowedGIFAniHistory, SecondOfThreeGoneLeavesTwoWithTheThirdRenumbered) {
    FakeFiles files({u"C:\\a.gif", u"C:\\c.gif"});
    IniDocument doc = IniDocument::ParseText(
        u"[GIFAni]\r\nShowedCount=3\r\n"
        u"Showed0=C:\\a.gif\r\nShowedTransparentColor0=16711680\r\n"
        u"Showed1=C:\\b.gif\r\nShowedTransparentColor1=255\r\n"
        u"Showed2=C:\\c.gif\r\nShowedTransparentColor2=65280\r\n");
    EXPECT_TRUE(core::CleanShowedGIFAniHistory(doc, files));
    EXPECT_EQ(doc.ReadInteger(u"GIFAni", u"ShowedCount", -1), 2);
    EXPECT_EQ(doc.ReadString(u"GIFAni", u"Showed0"), u"C:\\a.gif");
    EXPECT_EQ(doc.ReadString(u"GIFAni", u"Showed1"), u"C:\\c.gif");
    EXPECT_EQ(doc.ReadInteger(u"GIFAni", u"ShowedTransparentColor1", 0), 65280);
    EXPECT_FALSE(doc.ValueExists(u"GIFAni", u"Showed2"));
    EXPECT_FALSE(doc.ValueExists(u"GIFAni", u"ShowedTransparentColor2"));
}

// An entry with an empty name is dropped even though the file set holds an empty path. A missing
// numbered entry is skipped, and a huge count keeps only the entries found. Without any history,
// ShowedCount is still written as 0.
TEST(ShowedGIFAniHistory, EdgeCases) {
    const struct {
        const char* name;
        std::u16string text;
        std::set<std::u16string> files;
        int count;
        std::vector<std::u16string> shown;
    } cases[] = {
        {"all_present",
         u"[GIFAni]\r\nShowedCount=2\r\nShowed0=a\r\nShowed1=b\r\n",
         {u"a", u"b"},
         2,
         {u"a", u"b"}},
        {"all_gone", u"[GIFAni]\r\nShowedCount=2\r\nShowed0=a\r\nShowed1=b\r\n", {}, 0, {}},
        {"consecutive_gone",
         u"[GIFAni]\r\nShowedCount=4\r\nShowed0=a\r\nShowed1=b\r\nShowed2=c\r\nShowed3=d\r\n",
         {u"a", u"d"},
         2,
         {u"a", u"d"}},
        {"empty_name_and_missing_entry",
         u"[GIFAni]\r\nShowedCount=3\r\nShowed0=\r\nShowed2=c\r\n",
         {u"c", u""},
         1,
         {u"c"}},
        {"count_larger_than_list", u"[GIFAni]\r\nShowedCount=1000000000\r\nShowed1=b\r\n", {u"b"}, 1, {u"b"}},
        {"no_history", u"[GIFAni]\r\nShow1=1\r\n", {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFiles files(c.files);
        IniDocument doc = IniDocument::ParseText(c.text);
        core::CleanShowedGIFAniHistory(doc, files);
        EXPECT_EQ(doc.ReadInteger(u"GIFAni", u"ShowedCount", -1), c.count);
        for (int i = 0; i < static_cast<int>(c.shown.size()); ++i)
            EXPECT_EQ(doc.ReadString(u"GIFAni", cfg::Numbered(u"Showed", i)), c.shown[i]);
        // The key one past the kept list must be gone, so no stale entry lingers.
        EXPECT_FALSE(doc.ValueExists(u"GIFAni", cfg::Numbered(u"Showed", static_cast<int>(c.shown.size()))));
    }
}

// In listed sections ToEdgeMode becomes ToEdgeModeX0 and ToEdgeModeY0 with the same value, and
// unsuffixed pattern keys get suffix 0, appended in the order shown. Keys that already carry a
// number, such as dx1, stay where they were.
TEST(MoveAnimeDataMigration, ToEdgeModeSplitsAndPatternKeysGetNumberZero) {
    IniDocument doc = IniDocument::ParseText(
        u"[MoveAnimeData]\r\nCount=2\r\n"
        u"[MoveAnimeData0]\r\nFileName=a.gif\r\nToEdgeMode=2\r\ndx=3\r\ndy=-4\r\nRandomXMini=-10\r\n"
        u"IsMoveRect=1\r\nMoveRect_Bottom=700\r\ndx1=9\r\n"
        u"[MoveAnimeData1]\r\nToEdgeMode=1\r\nToEdgeModeX0=5\r\n"
        u"[MoveAnimeData4]\r\nToEdgeMode=3\r\ndx=1\r\n");
    EXPECT_TRUE(core::MigrateMoveAnimeData(doc));

    EXPECT_EQ(
        doc.ReadSection(u"MoveAnimeData0"),
        (std::vector<std::u16string>{u"FileName", u"dx1", u"dx0", u"dy0", u"ToEdgeModeX0", u"ToEdgeModeY0",
                                     u"RandomXMini0", u"IsMoveRect0", u"MoveRect_Bottom0"}));
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData0", u"ToEdgeModeX0", -1), 2);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData0", u"ToEdgeModeY0", -1), 2);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData0", u"dy0", 0), -4);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData0", u"dx1", 0), 9);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData0", u"MoveRect_Bottom0", 0), 700);
    // The older mode replaces a pattern-0 value it finds.
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData1", u"ToEdgeModeX0", -1), 1);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData1", u"ToEdgeModeY0", -1), 1);
    // An older per-window section outside the list: only the mode is split.
    EXPECT_EQ(doc.ReadSection(u"MoveAnimeData4"),
              (std::vector<std::u16string>{u"dx", u"ToEdgeModeX", u"ToEdgeModeY"}));

    // A second run changes nothing and reports so.
    const IniDocument once = doc;
    EXPECT_FALSE(core::MigrateMoveAnimeData(doc));
    EXPECT_EQ(doc, once);
}

// Both programs' start-up sets run on one file. The missing gone.gif leaves the history, Left
// becomes Left1 and dx becomes dx0. A second run of both reports no change and leaves the document
// equal.
TEST(SettingsMigrations, EachProgramsStartUpSetIsStableOnASecondRun) {
    FakeFiles files({Data(u"\\DeskTopBoard.png"), u"a.gif"});
    IniDocument doc = IniDocument::ParseText(
        std::u16string(kOldBoard) +
        u"[GIFAni]\r\nLeft=1\r\nShow=1\r\nShowedCount=2\r\nShowed0=gone.gif\r\nShowed1=a.gif\r\n"
        u"[MoveAnimeData]\r\nCount=1\r\n[MoveAnimeData0]\r\ndx=2\r\n");
    EXPECT_TRUE(core::MigrateInkoverSettings(doc, files, kData));
    EXPECT_TRUE(core::MigrateLoopsterSettings(doc));
    EXPECT_EQ(doc.ReadString(u"GIFAni", u"Showed0"), u"a.gif");
    EXPECT_EQ(doc.ReadInteger(u"GIFAni", u"Left1", 0), 1);
    EXPECT_EQ(doc.ReadInteger(u"MoveAnimeData0", u"dx0", 0), 2);
    const IniDocument once = doc;
    EXPECT_FALSE(core::MigrateInkoverSettings(doc, files, kData));
    EXPECT_FALSE(core::MigrateLoopsterSettings(doc));
    EXPECT_EQ(doc, once);
}

}  // namespace
