// Which files the shown-GIF list deletes with their entries, as a table: downloads in the GIF folder and
// files the user chose go after the list's usual question; any other GIF only after a second question that
// names it; anything else never.
#include "core/gif_file_deletion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using core::GIFFileDeletion;

constexpr std::u16string_view kAniFile = u"C:\\Program Files\\Inkover\\Data\\AniFile";

struct Row {
    std::u16string file;
    bool chosen;
    bool gif;
    GIFFileDeletion expected;
};

std::string Ascii(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    return out;
}

void PrintTo(const Row& r, std::ostream* os) {
    *os << '"' << Ascii(r.file) << "\" chosen=" << r.chosen << " gif=" << r.gif;
}

class GIFFileDeletionRule : public ::testing::TestWithParam<Row> {};

TEST_P(GIFFileDeletionRule, DecidesAsTheTableSays) {
    const Row& r = GetParam();
    EXPECT_EQ(core::GIFFileDeletionFor(r.file, kAniFile, r.chosen, r.gif), r.expected);
}

constexpr auto kDelete = GIFFileDeletion::Delete;
constexpr auto kAsk = GIFFileDeletion::AskNamingFile;
constexpr auto kRefuse = GIFFileDeletion::Refuse;

INSTANTIATE_TEST_SUITE_P(
    Table, GIFFileDeletionRule,
    ::testing::Values(
        // Downloads in the GIF folder, however the name is spelt.
        Row{u"C:\\Program Files\\Inkover\\Data\\AniFile\\Copy.gif", false, true, kDelete},
        Row{u"c:/program files/inkover/data/anifile/Copy1.gif", false, true, kDelete},
        Row{u"C:\\Program Files\\Inkover\\Data\\AniFile\\old\\a.gif", false, true, kDelete},
        // A folder whose name only begins like the GIF folder's is another folder.
        Row{u"C:\\Program Files\\Inkover\\Data\\AniFile2\\a.gif", false, true, kAsk},
        Row{u"C:\\Program Files\\Inkover\\Data\\AniFile", false, true, kAsk},
        // Climbing out of the GIF folder is no way in: such a name is never deleted.
        Row{u"C:\\Program Files\\Inkover\\Data\\AniFile\\..\\..\\Inkover.exe", false, true, kRefuse},
        Row{u"C:\\Program Files\\Inkover\\Data\\AniFile\\.\\a.gif", false, true, kRefuse},
        // A file the user chose in this run.
        Row{u"D:\\Pictures\\cat.gif", true, true, kDelete},
        Row{u"\\\\server\\share\\cat.gif", true, true, kDelete},
        // The same files named only by the settings file.
        Row{u"D:\\Pictures\\cat.gif", false, true, kAsk},
        Row{u"\\\\server\\share\\cat.gif", false, true, kAsk},
        Row{u"C:\\Windows\\win.ini", false, true, kAsk},
        // Not a GIF: never, wherever it lies and whoever chose it.
        Row{u"C:\\Program Files\\Inkover\\Data\\AniFile\\Copy.gif", false, false, kRefuse},
        Row{u"D:\\Pictures\\cat.gif", true, false, kRefuse},
        Row{u"C:\\Windows\\win.ini", false, false, kRefuse},
        // Names that are not plain absolute file names.
        Row{u"", true, true, kRefuse},
        Row{u"cat.gif", true, true, kRefuse},
        Row{u"\\cat.gif", true, true, kRefuse},
        Row{u"C:cat.gif", true, true, kRefuse},
        Row{u"C:\\", true, true, kRefuse},
        Row{u"C:\\Pictures\\", true, true, kRefuse},
        Row{u"C:\\Pictures\\\\cat.gif", true, true, kRefuse},
        Row{u"C:\\Pictures\\cat.gif:stream", true, true, kRefuse},
        Row{u"C:\\Pictures\\cat.gif.", true, true, kRefuse},
        Row{u"C:\\Pictures\\c?t.gif", true, true, kRefuse},
        Row{u"\\\\?\\C:\\Pictures\\cat.gif", true, true, kRefuse},
        Row{u"\\\\.\\PhysicalDrive0", true, true, kRefuse},
        Row{u"\\\\server", true, true, kRefuse},
        Row{u"\\\\server\\share", true, true, kRefuse}));

TEST(GIFFileDeletion, TheGIFFolderAtADriveRootHoldsEverythingOnThatDriveOnly) {
    EXPECT_TRUE(core::IsInsideFolder(u"E:\\x\\a.gif", u"E:\\"));
    EXPECT_FALSE(core::IsInsideFolder(u"F:\\x\\a.gif", u"E:\\"));
    EXPECT_TRUE(core::IsInsideFolder(u"E:\\AniFile\\a.gif", u"e:\\anifile\\"));
    // A folder name that is itself not plain admits nothing.
    EXPECT_FALSE(core::IsInsideFolder(u"E:\\a\\b.gif", u"E:\\a\\..\\a"));
}

}  // namespace
