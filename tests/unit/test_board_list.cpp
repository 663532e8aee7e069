/*
 * Tests helpers for the board list. One chooses how to load a tied wallpaper's preview from its
 * path and current size. Another unties one wallpaper record and rewrites that board's section. A
 * third copies renumbered board sections into a settings document without losing other keys. The
 * last keeps a name box above a bottom edge.
 */
#include "core/board_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/desktop_board_data.h"

namespace {

using core::WallPaperPreview;

// size is the file's current size, nullopt when it is absent; recorded is the size stored with the
// record.
struct PreviewCase {
    const char16_t* path;
    std::optional<std::int64_t> size;
    std::int64_t recorded;
    WallPaperPreview expected;
};

// The current size must equal the recorded one exactly, or the result is NoFile. A last path
// component that is exactly TranscodedWallpaper, after either slash or no folder, gives LoadCopy.
// With an extension or a prefix the name loads as usual.
TEST(BoardList, WallPaperPreviewTable) {
    const PreviewCase cases[] = {
        {u"C:\\walls\\sea.jpg", 5000, 5000, WallPaperPreview::Load},
        {u"C:\\walls\\sea.jpg", 5001, 5000, WallPaperPreview::NoFile},  // another picture under the name
        {u"C:\\walls\\sea.jpg", std::nullopt, 5000, WallPaperPreview::NoFile},
        {u"C:\\Users\\u\\Themes\\TranscodedWallpaper", 7000, 7000, WallPaperPreview::LoadCopy},
        {u"C:\\Users\\u\\Themes\\TranscodedWallpaper", 7000, 6999, WallPaperPreview::NoFile},
        {u"C:\\Users\\u\\Themes\\TranscodedWallpaper.jpg", 7000, 7000, WallPaperPreview::Load},
        {u"C:\\Users\\u\\Themes\\MyTranscodedWallpaper", 7000, 7000, WallPaperPreview::Load},
        {u"TranscodedWallpaper", 1, 1, WallPaperPreview::LoadCopy},
        {u"C:/themes/TranscodedWallpaper", 1, 1, WallPaperPreview::LoadCopy},
    };
    for (const PreviewCase& c : cases) {
        EXPECT_EQ(core::ChooseWallPaperPreview(c.path, c.size, c.recorded), c.expected)
            << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
    }
}

// Three records that differ in every field, so any mix-up shows.
std::vector<core::TWallPaperInfo> ThreeWalls() {
    return {{u"C:\\a.jpg", 45000.5, 100}, {u"C:\\b.jpg", 45001.5, 200}, {u"C:\\c.jpg", 45002.5, 300}};
}

// Untying record k of board 1 leaves the other records numbered from 0 without gaps in the section, and no
// key of the former last record.
TEST(BoardList, UntieRewritesTheBoardsSection) {
    // Each position is untied in turn. Board 0's count is written beforehand to prove its section
    // is untouched.
    for (int k = 0; k < 3; ++k) {
        core::IniDocument doc;
        std::vector<core::TWallPaperInfo> list = ThreeWalls();
        core::WriteWallPaperInfoList(doc, 1, list);
        doc.WriteInteger(u"DeskTopBoard0", u"WallPaperInfoCount", 1);
        ASSERT_TRUE(core::UntieWallPaper(doc, 1, list, k));

        std::vector<core::TWallPaperInfo> expected = ThreeWalls();
        expected.erase(expected.begin() + k);
        EXPECT_EQ(list, expected);
        EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard1", u"WallPaperInfoCount", -1), 2);
        const core::TDeskTopBoardData read = core::ReadDeskTopBoardData(doc, 1, 10000, 10000);
        EXPECT_EQ(read.WallPaperInfo, expected) << "k = " << k;
        for (const char16_t* key : {u"WallPaperFileName2", u"WallPaperFileDateTime2", u"WallPaperFileSize2"})
            EXPECT_FALSE(doc.ValueExists(u"DeskTopBoard1", key)) << "k = " << k;
        EXPECT_EQ(doc.ReadInteger(u"DeskTopBoard0", u"WallPaperInfoCount", -1), 1) << "other boards stay";
    }
}

TEST(BoardList, UntieOfAMissingRecordChangesNothing) {
    core::IniDocument doc;
    std::vector<core::TWallPaperInfo> list = ThreeWalls();
    core::WriteWallPaperInfoList(doc, 0, list);
    const core::IniDocument before = doc;
    // An index equal to the size, or negative, returns false and leaves both list and document as
    // they were.
    EXPECT_FALSE(core::UntieWallPaper(doc, 0, list, 3));
    EXPECT_FALSE(core::UntieWallPaper(doc, 0, list, -1));
    EXPECT_EQ(list, ThreeWalls());
    EXPECT_TRUE(doc == before);
}

// The renumbered boards go into the file as it is now: the other program's keys written meanwhile stay,
// the board sections are those of the renumbered list, and a section beyond them is erased.
TEST(BoardList, CopyBoardSectionsKeepsOtherKeys) {
    // The renumbered list: one board, its section holding a Left and one wallpaper name.
    core::IniDocument from;
    from.WriteBool(u"DeskTopBoard", u"IsExist", true);
    from.WriteInteger(u"DeskTopBoard", u"Count", 1);
    from.WriteInteger(u"DeskTopBoard", u"ShowBoardNo", 0);
    from.WriteInteger(u"DeskTopBoard0", u"Left", 7);
    from.WriteString(u"DeskTopBoard0", u"WallPaperFileName0", u"C:\\b.jpg");

    // The file as it is now: two boards, a stale wallpaper key, and keys from elsewhere in the
    // main section and in GIFAni.
    core::IniDocument to;
    to.WriteInteger(u"DeskTopBoard", u"Count", 2);
    to.WriteBool(u"DeskTopBoard", u"ChangeByWallPaper", true);
    to.WriteInteger(u"DeskTopBoard0", u"Left", 1);
    to.WriteString(u"DeskTopBoard0", u"WallPaperFileName1", u"C:\\old.jpg");
    to.WriteInteger(u"DeskTopBoard1", u"Left", 2);
    to.WriteInteger(u"GIFAni", u"ShowedCount", 4);

    // Afterwards the main section's Count, IsExist and ShowBoardNo come from the renumbered list,
    // while ChangeByWallPaper stays. Section 0 is replaced whole rather than merged, so its stale
    // WallPaperFileName1 is gone. DeskTopBoard1 is erased, and GIFAni is untouched.
    core::CopyBoardSections(from, to, 2);
    EXPECT_EQ(to.ReadInteger(u"DeskTopBoard", u"Count", -1), 1);
    EXPECT_TRUE(to.ReadBool(u"DeskTopBoard", u"IsExist", false));
    EXPECT_EQ(to.ReadInteger(u"DeskTopBoard", u"ShowBoardNo", -1), 0);
    EXPECT_TRUE(to.ReadBool(u"DeskTopBoard", u"ChangeByWallPaper", false));
    EXPECT_EQ(to.ReadInteger(u"DeskTopBoard0", u"Left", -1), 7);
    EXPECT_EQ(to.ReadString(u"DeskTopBoard0", u"WallPaperFileName0", u""), u"C:\\b.jpg");
    EXPECT_FALSE(to.ValueExists(u"DeskTopBoard0", u"WallPaperFileName1"));
    EXPECT_FALSE(to.SectionExists(u"DeskTopBoard1"));
    EXPECT_EQ(to.ReadInteger(u"GIFAni", u"ShowedCount", -1), 4);
}

// The top is clamped to at most bottom - margin - height = 385 - 50 - 39 = 296; anything at or
// above that is moved up to 296.
TEST(BoardList, WallPaperNameBoxStaysAboveTheBottom) {
    // A box 39 high, kept 50 above a bottom at 385.
    EXPECT_EQ(core::WallPaperNameTop(100, 39, 385, 50), 100);
    EXPECT_EQ(core::WallPaperNameTop(296, 39, 385, 50), 296);
    EXPECT_EQ(core::WallPaperNameTop(297, 39, 385, 50), 296);
    EXPECT_EQ(core::WallPaperNameTop(380, 39, 385, 50), 296);
}

}  // namespace
