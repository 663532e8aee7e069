/*
 * Tests deleting a stamp picture from a numbered run of files (Stanp0.png, Stanp1.png and so on)
 * in one folder, with FakeFiles standing in for the disk. DeleteStanp closes the gap by renaming
 * each higher file down one number, lowers the Count in the Stanp section, passes the document to
 * a save callback, and moves the palette's selected number so it follows its stamp. A failed
 * rename or save must leave the files, count, selection and document as they were, and a number
 * outside 0 to count - 1 does nothing.
 */
#include "core/stanp_delete.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fake_numbered_files.h"

namespace {

using core::StanpDeleteResult;

const std::u16string kFolder = u"C:\\data\\Stanp";

using testing_files::FakeFiles;

// The number becomes one digit character, so this builds names for 0 to 9 only, which covers every
// test here.
std::u16string File(int n) {
    return kFolder + u"\\Stanp" + std::u16string(1, char16_t(u'0' + n)) + u".png";
}

// The folder's content as the list of stamp pictures by number ("" for a number without a file), with
// anything else in the folder listed after them.
std::vector<std::string> Listing(const FakeFiles& fs) {
    std::vector<std::string> out;
    std::map<std::u16string, std::string> rest = fs.files;
    for (int n = 0; n < 9; ++n) {
        auto it = rest.find(File(n));
        out.push_back(it == rest.end() ? "" : it->second);
        if (it != rest.end()) rest.erase(it);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    // Files with any other name are appended after the numbered ones, so a stray or misnamed file
    // shows up as a mismatch.
    for (const auto& [name, content] : rest) out.push_back("other:" + content);
    return out;
}

TEST(StanpFile, NamesTheNumberInDecimalWithoutPadding) {
    EXPECT_EQ(core::StanpFile(kFolder, 0), u"C:\\data\\Stanp\\Stanp0.png");
    EXPECT_EQ(core::StanpFile(kFolder, 12), u"C:\\data\\Stanp\\Stanp12.png");
}

struct DeleteCase {
    const char* name;
    std::vector<std::string> before;  // pictures by number ("" = the file is missing)
    int selectedImageNo;
    int deleted;
    std::vector<std::string> after;
    int selectedAfter;
    bool paletteReloads;
};

// A worked case: with the palette on stamp 3 and stamp 1 deleted, the files above 1 move down, so
// the palette's stamp becomes 2. Deleting the palette's own stamp, or the only one, sets the
// selection to 0 and reports a reload.
const DeleteCase kCases[] = {
    {"stamp 1 of 4", {"a", "b", "c", "d"}, 0, 1, {"a", "c", "d"}, 0, false},
    {"the palette's stamp", {"a", "b", "c", "d"}, 2, 2, {"a", "b", "d"}, 0, true},
    {"a stamp below the palette's", {"a", "b", "c", "d"}, 3, 1, {"a", "c", "d"}, 2, false},
    {"a stamp above the palette's", {"a", "b", "c", "d"}, 1, 3, {"a", "b", "c"}, 1, false},
    {"the last one", {"a"}, 0, 0, {}, 0, true},
    {"the first of two", {"a", "b"}, 1, 0, {"b"}, 0, false},
    {"a missing file moves its gap down", {"a", "b", "", "d"}, 3, 0, {"b", "", "d"}, 2, false},
    {"the missing file itself", {"a", "", "c"}, 0, 1, {"a", "c"}, 0, false},
};

TEST(StanpDelete, RenumbersTheFilesAndFollowsThePalettesStamp) {
    for (const DeleteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeFiles fs;
        for (size_t n = 0; n < c.before.size(); ++n)
            if (!c.before[n].empty()) fs.files[File(int(n))] = c.before[n];
        core::IniDocument doc;
        int count = int(c.before.size());
        doc.WriteInteger(u"Stanp", u"Count", count);
        int selected = c.selectedImageNo;
        core::IniDocument saved;
        // The callback keeps a copy of the document it is handed, so the test can check that the
        // saved document already holds the lowered count.
        const core::StanpDelete r =
            core::DeleteStanp(doc, fs, kFolder, count, selected, c.deleted, [&](const core::IniDocument& d) {
                saved = d;
                return true;
            });
        ASSERT_EQ(r.result, StanpDeleteResult::Deleted);
        EXPECT_EQ(Listing(fs), c.after);
        EXPECT_EQ(count, int(c.before.size()) - 1);
        EXPECT_EQ(saved.ReadInteger(u"Stanp", u"Count", -1), count);
        EXPECT_EQ(doc.ReadInteger(u"Stanp", u"Count", -1), count);
        EXPECT_EQ(selected, c.selectedAfter);
        EXPECT_EQ(r.paletteStampChanged, c.paletteReloads);
    }
}

struct FailCase {
    const char* name;
    int deleted;
    int unmovable;  // the stamp whose file cannot be renamed
    bool saveFails;
    StanpDeleteResult result;
};

// The third case fails on the last of three renames, after the first two succeed, so the unchanged
// listing it expects means those renames are undone. The first case shows that the deleted stamp's
// own file is renamed too.
const FailCase kFailures[] = {
    {"the deleted stamp's own file", 1, 1, false, StanpDeleteResult::FileNotMoved},
    {"the next one", 1, 2, false, StanpDeleteResult::FileNotMoved},
    {"the last one, after two renames", 0, 3, false, StanpDeleteResult::FileNotMoved},
    {"the count cannot be written", 1, -1, true, StanpDeleteResult::NotSaved},
};

TEST(StanpDelete, AFailedRenameOrWriteLeavesFilesAndCountAsBefore) {
    for (const FailCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        FakeFiles fs;
        const std::vector<std::string> before = {"a", "b", "c", "d"};
        for (int n = 0; n < 4; ++n) fs.files[File(n)] = before[size_t(n)];
        if (c.unmovable >= 0) fs.unmovable.insert(File(c.unmovable));
        core::IniDocument doc;
        doc.WriteInteger(u"Stanp", u"Count", 4);
        int count = 4, selected = 2;
        bool saveCalled = false;
        const core::StanpDelete r =
            core::DeleteStanp(doc, fs, kFolder, count, selected, c.deleted, [&](const core::IniDocument&) {
                saveCalled = true;
                return !c.saveFails;
            });
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(Listing(fs), before);
        EXPECT_EQ(count, 4);
        EXPECT_EQ(selected, 2);
        EXPECT_EQ(doc.ReadInteger(u"Stanp", u"Count", -1), 4);
        // The save runs only after every rename has succeeded, so the rename failures never reach
        // it.
        EXPECT_EQ(saveCalled, c.saveFails);
        EXPECT_FALSE(r.paletteStampChanged);
    }
}

TEST(StanpDelete, ANumberOutsideTheListChangesNothing) {
    // -1 and 2 lie just outside the two stamps, 0 and 1.
    for (int S : {-1, 2}) {
        FakeFiles fs;
        fs.files[File(0)] = "a";
        fs.files[File(1)] = "b";
        core::IniDocument doc;
        int count = 2, selected = 1;
        const auto r = core::DeleteStanp(doc, fs, kFolder, count, selected, S,
                                         [](const core::IniDocument&) { return true; });
        EXPECT_EQ(r.result, StanpDeleteResult::NotFound);
        EXPECT_EQ(Listing(fs), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(count, 2);
    }
}

}  // namespace
