/*
 * Tests deleting one board from a numbered list of desktop boards. The deleted board's picture and
 * settings go, later boards' files and sections move down one number, and the shown board number
 * follows. The document is then handed to a save callback. A fake file store records the picture
 * files; the last two tests check that a failed rename or a refused save leaves files, boards,
 * shown number and settings as they were.
 */
#include "core/board_delete.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "fake_numbered_files.h"

namespace {

using core::BoardDeleteResult;
using core::TDeskTopBoardData;

const std::u16string kFolder = u"C:\\data\\DeskTopBoard";

using testing_files::FakeFiles;

// Board n's picture path as the code under test builds it.
std::u16string File(int n) {
    return core::DeskTopBoardFile(kFolder, n);
}

// Three boards, each with a picture file "picture n", place values scaled by n and 3 - n wallpaper
// records. So board 0 has three records and board 2 one, each written to its section; Count is 3
// and board 2 is shown.
struct Fixture {
    FakeFiles fs;
    core::IniDocument doc;
    std::vector<TDeskTopBoardData> boards;
    int shown = 2;

    Fixture() {
        for (int n = 0; n < 3; ++n) {
            fs.files[File(n)] = "picture " + std::to_string(n);
            TDeskTopBoardData d{10 * n, 20 * n, 100 + n, 50 + n, 5.0 * n, {}};
            for (int r = 0; r < 3 - n; ++r)
                d.WallPaperInfo.push_back({u"C:\\w" + std::u16string(1, char16_t(u'0' + n)) + u".jpg",
                                           45000.0 + r, 1000 * n + r + 1});
            boards.push_back(d);
            core::WriteDeskTopBoardPlace(doc, n, d);
            core::WriteWallPaperInfoList(doc, n, d.WallPaperInfo);
        }
        doc.WriteInteger(u"DeskTopBoard", u"Count", 3);
        doc.WriteInteger(u"DeskTopBoard", u"ShowBoardNo", shown);
    }
};

// Board 0 is deleted while board 2 is shown, so the shown number drops to 1.
TEST(BoardDelete, FirstOfThreeWithTheLastShown) {
    Fixture f;
    const auto before = f.boards;
    core::IniDocument saved;
    const auto r =
        core::DeleteDeskTopBoard(f.doc, f.fs, kFolder, f.boards, f.shown, 0, [&](const core::IniDocument& d) {
            saved = d;
            return true;
        });
    ASSERT_EQ(r, BoardDeleteResult::Deleted);
    // Files 1 and 2 became 0 and 1, and nothing else is left.
    EXPECT_EQ(f.fs.files.size(), 2u);
    EXPECT_EQ(f.fs.files[File(0)], "picture 1");
    EXPECT_EQ(f.fs.files[File(1)], "picture 2");
    EXPECT_EQ(f.shown, 1);
    ASSERT_EQ(f.boards.size(), 2u);
    EXPECT_EQ(f.boards[0], before[1]);
    EXPECT_EQ(f.boards[1], before[2]);
    // The sections say the same, read back as the program reads them; the former last section is gone.
    EXPECT_TRUE(saved == f.doc);
    EXPECT_EQ(f.doc.ReadInteger(u"DeskTopBoard", u"Count", -1), 2);
    EXPECT_EQ(f.doc.ReadInteger(u"DeskTopBoard", u"ShowBoardNo", -1), 1);
    EXPECT_TRUE(f.doc.ReadBool(u"DeskTopBoard", u"IsExist", false));
    EXPECT_EQ(core::ReadDeskTopBoardData(f.doc, 0, 10000, 10000), before[1]);
    EXPECT_EQ(core::ReadDeskTopBoardData(f.doc, 1, 10000, 10000), before[2]);
    EXPECT_FALSE(f.doc.SectionExists(u"DeskTopBoard2"));
    // Old board 1 had two tied wallpapers, old board 0 three: no third record stays in section 0.
    EXPECT_FALSE(f.doc.ValueExists(u"DeskTopBoard0", u"WallPaperFileName2"));
}

// A shown board after the deleted one moves down one, a shown board before it keeps its number,
// and deleting the shown board itself leaves board 0 shown.
TEST(BoardDelete, ShownNumberFollows) {
    struct Case {
        int deleted, shown, expected;
    } cases[] = {{0, 2, 1}, {1, 2, 1}, {2, 2, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 1}};
    for (const Case& c : cases) {
        Fixture f;
        f.shown = c.shown;
        ASSERT_EQ(core::DeleteDeskTopBoard(f.doc, f.fs, kFolder, f.boards, f.shown, c.deleted,
                                           [](const core::IniDocument&) { return true; }),
                  BoardDeleteResult::Deleted);
        EXPECT_EQ(f.shown, c.expected) << c.deleted << " " << c.shown;
    }
}

// Board 2's picture cannot be moved, so the result is FileNotMoved. The save callback is never
// called, and files, boards, settings and the shown number all equal their earlier copies.
TEST(BoardDelete, AFailedRenameLosesNoBoard) {
    Fixture f;
    f.fs.unmovable.insert(File(2));
    const auto files = f.fs.files;
    const auto boards = f.boards;
    const core::IniDocument doc = f.doc;
    bool saved = false;
    const auto r =
        core::DeleteDeskTopBoard(f.doc, f.fs, kFolder, f.boards, f.shown, 0, [&](const core::IniDocument&) {
            saved = true;
            return true;
        });
    EXPECT_EQ(r, BoardDeleteResult::FileNotMoved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(f.fs.files, files);
    EXPECT_EQ(f.boards, boards);
    EXPECT_TRUE(f.doc == doc);
    EXPECT_EQ(f.shown, 2);
}

// The callback refuses the save: NotSaved, the pictures are back under their old names, and
// boards, shown number and Count are unchanged.
TEST(BoardDelete, AFailedSettingsWritePutsThePicturesBack) {
    Fixture f;
    const auto files = f.fs.files;
    const auto boards = f.boards;
    const auto r = core::DeleteDeskTopBoard(f.doc, f.fs, kFolder, f.boards, f.shown, 1,
                                            [](const core::IniDocument&) { return false; });
    EXPECT_EQ(r, BoardDeleteResult::NotSaved);
    EXPECT_EQ(f.fs.files, files);
    EXPECT_EQ(f.boards, boards);
    EXPECT_EQ(f.shown, 2);
    EXPECT_EQ(f.doc.ReadInteger(u"DeskTopBoard", u"Count", -1), 3);
}

}  // namespace
