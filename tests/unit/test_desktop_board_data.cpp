/*
 * Tests the desktop-board logic that ties a board to a wallpaper and stores boards in an INI
 * document. Wallpaper records are checked for validity and matched on exact path and size, never
 * time. ChooseBoardForWallPaper and FindTiedBoard then pick a board from those matches. Other
 * tests cover the rotated window geometry and wheel steps, background removal by a value band
 * around 0x01FFFFFF, and the read and write round trip with out-of-range values brought into
 * range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "common/config_keys.h"
#include "core/desktop_board_data.h"
#include "core/wallpaper_identity.h"

namespace {

using core::TDeskTopBoardData;
using core::TWallPaperInfo;

// Several pictures can share this one path, which is why size takes part in matching.
const std::u16string kPath = u"C:\\users\\me\\Wallpaper\\TranscodedWallpaper";

// Valid means a non-empty path under 260 characters ("C:\\" plus 256 is 259), a non-zero time and
// size, and no wildcard, control character or colon after the drive.
TEST(WallPaperIdentity, ValidityTable) {
    struct Case {
        const char* what;
        TWallPaperInfo info;
        bool valid;
    } cases[] = {
        {"complete", {kPath, 45000.5, 1234}, true},
        {"empty path", {u"", 45000.5, 1234}, false},
        {"259 characters", {u"C:\\" + std::u16string(256, u'a'), 45000.5, 1234}, true},
        {"260 characters", {u"C:\\" + std::u16string(257, u'a'), 45000.5, 1234}, false},
        {"missing file (no time, no size)", {kPath, 0, 0}, false},
        {"size 0", {kPath, 45000.5, 0}, false},
        {"time 0", {kPath, 0, 1234}, false},
        {"wildcard", {u"C:\\w*.jpg", 45000.5, 1234}, false},
        {"colon past the drive", {u"C:\\a:b.jpg", 45000.5, 1234}, false},
        {"control character", {u"C:\\a\nb.jpg", 45000.5, 1234}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(core::IsValidWallPaper(c.info), c.valid) << c.what;
}

// Matching ignores the time: 1.0 and 45000.5 still match. The path must match exactly, including
// case, and so must the size.
TEST(WallPaperIdentity, MatchesOnPathAndSizeNeverTime) {
    const TWallPaperInfo current{kPath, 45000.5, 1234};
    EXPECT_TRUE(core::WallPaperMatches({kPath, 1.0, 1234}, current));
    // Same shared path, another picture: its size tells it apart.
    EXPECT_FALSE(core::WallPaperMatches({kPath, 45000.5, 1235}, current));
    // The path compares exactly, case included.
    EXPECT_FALSE(
        core::WallPaperMatches({u"c:\\users\\me\\Wallpaper\\TranscodedWallpaper", 45000.5, 1234}, current));
    // Index 1 is returned because record 0 has the right size but another path.
    EXPECT_EQ(core::FindMatchingWallPaper({{u"D:\\x.jpg", 1, 1234}, {kPath, 2, 1234}}, current), 1);
}

// The shown board, index 1, accepts a record on size alone, while the other boards need both path
// and size. The result carries the kind, the board index and the record index.
TEST(WallPaperChoice, ShownBoardMatchesOnSizeAloneOthersOnPathAndSize) {
    const TWallPaperInfo current{u"C:\\b.jpg", 45000.5, 500};
    std::vector<TDeskTopBoardData> boards(3);
    boards[0].WallPaperInfo = {{u"C:\\b.jpg", 1, 500}};
    boards[1].WallPaperInfo = {{u"C:\\a.jpg", 1, 100}, {u"C:\\other.jpg", 1, 500}};
    boards[2].WallPaperInfo = {{u"C:\\b.jpg", 1, 500}};

    // Board 1 shown: its second record has the size, another path; the exception keeps board 1.
    auto c = core::ChooseBoardForWallPaper(boards, 1, current);
    EXPECT_EQ(c.kind, core::WallPaperChoice::ShownMatches);
    EXPECT_EQ(c.board, 1);
    EXPECT_EQ(c.record, 1);

    // Board 1 without that record: the first other board in number order that matches.
    boards[1].WallPaperInfo.pop_back();
    // Once the shown board has no size match, the lowest-numbered other board that matches is
    // chosen, so board 0 is picked over board 2.
    c = core::ChooseBoardForWallPaper(boards, 1, current);
    EXPECT_EQ(c.kind, core::WallPaperChoice::SwitchTo);
    EXPECT_EQ(c.board, 0);
    EXPECT_EQ(c.record, 0);

    // Other boards need the path too.
    boards[0].WallPaperInfo[0].FileName = u"C:\\elsewhere.jpg";
    // "C:\\B.jpg" differs only in case, and that is enough to fail the path comparison.
    boards[2].WallPaperInfo[0].FileName = u"C:\\B.jpg";
    c = core::ChooseBoardForWallPaper(boards, 1, current);
    EXPECT_EQ(c.kind, core::WallPaperChoice::NoMatch);
    // With -1 no board is found, and after board 2's path is restored it is found. Passing 2 as
    // the last argument gives -1, so board 2 is not returned then.
    EXPECT_EQ(core::FindTiedBoard(boards, current, -1), -1);
    boards[2].WallPaperInfo[0].FileName = u"C:\\b.jpg";
    EXPECT_EQ(core::FindTiedBoard(boards, current, -1), 2);
    EXPECT_EQ(core::FindTiedBoard(boards, current, 2), -1);
}

// The turned window must be the bounding box of a w x h rectangle rotated by the angle, e.g. 300
// by 300 at 90 degrees. It must also keep the centre of the unturned window, each within one
// pixel.
TEST(BoardRotation, TurnedWindowKeepsItsCentreWithinOnePixel) {
    const int w = 300, h = 120;
    for (double angle : {0.0, 5.0, 45.0, 90.0, 135.0, 180.0, 275.0, 355.0}) {
        const core::Rect win{1000, 500, 1000 + w, 500 + h};
        const core::Rect t = core::TurnedBoardWindow(win, w, h, angle);
        // The bounding box of a w x h rectangle turned by `angle`, worked out here independently.
        const double r = angle * std::numbers::pi / 180.0;
        const double bw = w * std::fabs(std::cos(r)) + h * std::fabs(std::sin(r));
        const double bh = w * std::fabs(std::sin(r)) + h * std::fabs(std::cos(r));
        EXPECT_NEAR(t.width(), bw, 1.0) << angle;
        EXPECT_NEAR(t.height(), bh, 1.0) << angle;
        EXPECT_NEAR((t.left + t.right) / 2.0, 1000 + w / 2.0, 1.0) << angle;
        EXPECT_NEAR((t.top + t.bottom) / 2.0, 500 + h / 2.0, 1.0) << angle;
    }
}

// A delta of 120 steps the angle by 5 degrees, and the result wraps into 0..360: 0 minus 5 gives
// 355, and 355 plus 5 gives 0.
TEST(BoardRotation, WheelNotchesStayWithinAFullTurn) {
    EXPECT_DOUBLE_EQ(core::NextBoardAngle(0, 120), 5);
    EXPECT_DOUBLE_EQ(core::NextBoardAngle(0, -120), 355);
    EXPECT_DOUBLE_EQ(core::NextBoardAngle(355, 120), 0);
}

// Pixels are compared as whole 32-bit values against round(0.8 * k) and round(1.2 * k); with k =
// 33554431 that is 26843545 to 40265317. Both ends are cleared, while values just outside and the
// black stroke are kept.
TEST(BoardBackground, OnlyTheBandAroundTheCornerValueGoes) {
    const std::uint32_t k = 0x01FFFFFF;
    const auto lo = static_cast<std::uint32_t>(std::llround(0.8 * k));
    const auto hi = static_cast<std::uint32_t>(std::llround(1.2 * k));
    core::ArgbBitmap p(6, 1, 0);
    p.at(0, 0) = k;
    p.at(1, 0) = lo;
    p.at(2, 0) = lo - 1;
    p.at(3, 0) = hi;
    p.at(4, 0) = hi + 1;
    p.at(5, 0) = 0xFF000000;  // a black stroke
    core::RemoveBoardBackground(p);
    EXPECT_EQ(p.at(0, 0), 0u);
    EXPECT_EQ(p.at(1, 0), 0u);
    EXPECT_EQ(p.at(2, 0), lo - 1);
    EXPECT_EQ(p.at(3, 0), 0u);
    EXPECT_EQ(p.at(4, 0), hi + 1);
    EXPECT_EQ(p.at(5, 0), 0xFF000000u);

    // The overlay's white background (alpha 1) next to an alpha-0 white and a grey stroke.
    core::ArgbBitmap board(3, 1, k);
    board.at(1, 0) = 0x00FFFFFF;
    board.at(2, 0) = 0xFF808080;
    core::RemoveBoardBackground(board);
    EXPECT_EQ(board.at(0, 0), 0u);
    EXPECT_EQ(board.at(1, 0), 0x00FFFFFFu);
    EXPECT_EQ(board.at(2, 0), 0xFF808080u);
}

TEST(BoardRecord, OutOfRangeValuesAreBroughtIntoRange) {
    auto doc = core::IniDocument::ParseText(
        u"[DeskTopBoard1]\r\nLeft=-50\r\nTop=20\r\nWidth=99999\r\nHeight=-4\r\nRotationAngle=725\r\n"
        u"WallPaperInfoCount=5\r\nWallPaperFileName0=C:\\a.jpg\r\nWallPaperFileDateTime0=2020/01/02 "
        u"03:04:05\r\n"
        u"WallPaperFileSize0=-1\r\n");
    // Out-of-range values are brought into range. Left may stay negative, Width is capped at the
    // given 3840, Height -4 becomes 0, and angle 725 becomes 725 - 720 = 5. A count of 5 with only
    // record 0 present yields one record.
    const TDeskTopBoardData d = core::ReadDeskTopBoardData(doc, 1, 3840, 1080);
    EXPECT_EQ(d.Left, -50);
    EXPECT_EQ(d.Width, 3840);
    EXPECT_EQ(d.Height, 0);
    EXPECT_DOUBLE_EQ(d.RotationAngle, 5);
    ASSERT_EQ(d.WallPaperInfo.size(), 1u);
    EXPECT_EQ(d.WallPaperInfo[0].FileName, u"C:\\a.jpg");
    EXPECT_EQ(d.WallPaperInfo[0].FileSize, 0xFFFFFFFFll);  // the low 32 bits of the size
    auto neg = core::IniDocument::ParseText(u"[DeskTopBoard0]\r\nRotationAngle=-30\r\n");
    // A negative angle wraps upward: -30 plus 360 gives 330.
    EXPECT_DOUBLE_EQ(core::ReadDeskTopBoardData(neg, 0, 100, 100).RotationAngle, 330);
}

// Writing a shorter list updates the count and removes the keys of the old last index. Reading the
// board back then gives exactly the list that was written.
TEST(BoardRecord, WallPaperListRewriteDropsTheFormerLastRecord) {
    core::IniDocument doc;
    std::vector<TWallPaperInfo> list = {{u"C:\\a.jpg", 45000, 10}, {u"C:\\b.jpg", 45001, 20}};
    core::WriteWallPaperInfoList(doc, 0, list);
    list.erase(list.begin());
    core::WriteWallPaperInfoList(doc, 0, list);
    EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard0", u"WallPaperInfoCount", -1), 1);
    EXPECT_EQ(doc.ReadString(u"DeskTopBoard0", u"WallPaperFileName0", u""), u"C:\\b.jpg");
    EXPECT_FALSE(doc.ValueExists(u"DeskTopBoard0", u"WallPaperFileName1"));
    EXPECT_FALSE(doc.ValueExists(u"DeskTopBoard0", u"WallPaperFileSize1"));
    EXPECT_EQ(core::ReadDeskTopBoardData(doc, 0, 100, 100).WallPaperInfo, list);
}

}  // namespace
