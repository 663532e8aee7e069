/*
 * Checks ParseLoopsterCommand, which turns one command text into a kind and a number. Fixed words
 * are matched first, in table order, and anything else is treated as a file command. A file
 * command is "file,colour,window", optionally prefixed "DL" for a download. A missing, malformed
 * or out-of-range colour falls back to 16711680.
 */
#include "core/loopster_command.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {
using K = core::LoopsterCommandKind;

// n is the number expected after the command word, or -1 where the tests show a missing number
// reads that way.
struct Row {
    std::u16string text;
    K kind;
    int n;
};

// Non-ASCII characters print as '?' so gtest output stays ASCII.
void PrintTo(const Row& r, std::ostream* os) {
    for (char16_t c : r.text) *os << (c < 128 ? static_cast<char>(c) : '?');
}

class LoopsterCommandTable : public ::testing::TestWithParam<Row> {};

TEST_P(LoopsterCommandTable, FirstMatchingRowDecides) {
    const Row& r = GetParam();
    const core::LoopsterCommand c = core::ParseLoopsterCommand(r.text);
    EXPECT_EQ(c.kind, r.kind);
    EXPECT_EQ(c.n, r.n);
}

// "Show" and "Showx" give 0 when no digits follow, while "TopMostON" and "StopMoveAnime," give -1.
// That lets a missing number be told apart from an explicit 0 for those two kinds.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoopsterCommandTable,
    ::testing::Values(Row{u"", K::None, 0}, Row{u"Show3", K::Show, 3}, Row{u"Show", K::Show, 0},
                      Row{u"Showx", K::Show, 0}, Row{u"Hide5", K::Hide, 5}, Row{u"Close", K::Close, 0},
                      // "Closed" is not "Close": it falls through to the file command without a comma.
                      Row{u"Closed", K::File, 0}, Row{u"TopMostON0", K::TopMostON, 0},
                      Row{u"TopMostON", K::TopMostON, -1}, Row{u"TopMostOFF2", K::TopMostOFF, 2},
                      Row{u"AllGIFTransparentON", K::AllGIFTransparentON, 0},
                      Row{u"AllGIFTransparentOFF", K::AllGIFTransparentOFF, 0}, Row{u"Delete", K::Delete, 0},
                      Row{u"PopupMenuShow", K::PopupMenuShow, 0}, Row{u"InkoveringStart", K::InkoveringStart, 0},
                      Row{u"InkoveringStop", K::InkoveringStop, 0},
                      Row{u"StopMoveAnime,0", K::StopMoveAnime, 0}, Row{u"StopMoveAnime,", K::StopMoveAnime, -1},
                      Row{u"PanelSosaShow", K::PanelSosaShow, 0}, Row{u"PanelSosaClose", K::PanelSosaClose, 0},
                      Row{u"MovingAnimeTopMostChange", K::MovingAnimeTopMostChange, 0},
                      Row{u"MenuNoTopMostOnConection_Changed", K::MenuNoTopMostOnConection_Changed, 0},
                      Row{u"ConectGIFAniToWallPaper", K::ConectGIFAniToWallPaper, 0},
                      Row{u"NotConectGIFAniToWallpaper", K::NotConectGIFAniToWallpaper, 0}),
    [](const ::testing::TestParamInfo<Row>& info) {
        // The text itself, as an identifier ("" for the empty text).
        std::string name = "row" + std::to_string(info.index) + "_";
        // Test names keep ASCII letters and digits and turn everything else into '_'. The index
        // prefix keeps them unique and non-empty, so "StopMoveAnime," becomes row17_StopMoveAnime_
        // and the empty text becomes row0_.
        for (char16_t c : info.param.text) name.push_back(std::isalnum(c < 128 ? c : 0) ? static_cast<char>(c) : '_');
        return name;
    });

TEST(LoopsterFileCommand, SplitsFileColourAndWindow) {
    // Fields are split on commas: the path, then the colour in decimal, then the window number.
    // Without the "DL" prefix, isDownload stays false.
    auto c = core::ParseLoopsterCommand(u"C:\\gif\\猫.gif,255,3");
    EXPECT_EQ(c.kind, K::File);
    EXPECT_EQ(c.file, u"C:\\gif\\猫.gif");
    EXPECT_EQ(c.color, 255u);
    EXPECT_EQ(c.n, 3);
    EXPECT_FALSE(c.isDownload);
}

TEST(LoopsterFileCommand, DownloadPrefixIsRemoved) {
    // Only the leading "DL" is removed. The rest, including the drive letter, stays as the file.
    auto c = core::ParseLoopsterCommand(u"DLC:\\a\\Copy1.gif,16711680,1");
    EXPECT_TRUE(c.isDownload);
    EXPECT_EQ(c.file, u"C:\\a\\Copy1.gif");
    EXPECT_EQ(c.n, 1);
}

TEST(LoopsterFileCommand, CommaInNameTakesHeadAndDefaultsColour) {
    // "a,b.gif,255,2": the file is "a", the colour text "b.gif,255" is no number.
    auto c = core::ParseLoopsterCommand(u"a,b.gif,255,2");
    // The file ends at the first comma and the window number follows the last one. The text
    // between, "b.gif,255", is not a number, so the colour takes its default.
    EXPECT_EQ(c.file, u"a");
    EXPECT_EQ(c.color, 16711680u);
    EXPECT_EQ(c.n, 2);
}

TEST(LoopsterFileCommand, WithoutCommaDoesNothing) {
    // Without a comma the text is still a file command, but hasComma is false and no fields are
    // split.
    auto c = core::ParseLoopsterCommand(u"C:\\x.gif");
    EXPECT_EQ(c.kind, K::File);
    EXPECT_FALSE(c.hasComma);
}

TEST(LoopsterFileCommand, HostileColoursFallBackToBlue) {
    // A negative value, one too long for any integer, 16777216 (one above 0xFFFFFF), an empty
    // field and a text with only one comma all give 16711680.
    for (const char16_t* t : {u"f,-1,1", u"f,99999999999999999999,1", u"f,16777216,1", u"f,,1", u"f,1"}) {
        EXPECT_EQ(core::ParseLoopsterCommand(t).color, 16711680u) << std::string(t, t + 1);
    }
}

}  // namespace
