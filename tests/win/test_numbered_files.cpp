// Deleting a stamp on the real file system: MoveFileW never replaces a file, and a rename the system refuses
// (the next stamp held open by another program without delete sharing) undoes the renames before it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stanp_delete.h"
#include "platform/numbered_files.h"

namespace {

// A temporary folder named from the tick count and process id, holding numbered stamp files for
// one test.
class Folder {
public:
    Folder() {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        path_ = std::wstring(temp) + L"stanp-" + std::to_wstring(::GetTickCount()) + L"-" +
                std::to_wstring(::GetCurrentProcessId());
        EXPECT_TRUE(::CreateDirectoryW(path_.c_str(), nullptr));
    }
    // Every plain file found is deleted, including any leftover from a deletion, so
    // RemoveDirectoryW can remove the now empty folder.
    ~Folder() {
        WIN32_FIND_DATAW d{};
        HANDLE h = ::FindFirstFileW((path_ + L"\\*").c_str(), &d);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::DeleteFileW((path_ + L"\\" + d.cFileName).c_str());
            } while (::FindNextFileW(h, &d));
            ::FindClose(h);
        }
        ::RemoveDirectoryW(path_.c_str());
    }
    const std::wstring& path() const { return path_; }
    // Each wchar_t is copied unit for unit into a char16_t; both are 16 bits wide on Windows.
    std::u16string u16() const { return std::u16string(path_.begin(), path_.end()); }
    // The path comes from core::StanpFile, the same naming the deletion code uses, so the test and
    // the code under test agree on which file is stamp n.
    std::wstring file(int n) const {
        const std::u16string f = core::StanpFile(u16(), n);
        return std::wstring(f.begin(), f.end());
    }
    void write(int n, const std::string& content) const {
        HANDLE h = ::CreateFileW(file(n).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        ::CloseHandle(h);
    }
    // The stamps' contents by number ("" for a missing file), up to the last file there is.
    std::vector<std::string> listing() const {
        std::vector<std::string> out;
        // Only numbers 0 to 7 are looked at. Trailing missing numbers are trimmed, so stamps 0 and
        // 2 give {"a", "", "b"}.
        for (int n = 0; n < 8; ++n) {
            HANDLE h = ::CreateFileW(file(n).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
            if (h == INVALID_HANDLE_VALUE) {
                out.emplace_back();
                continue;
            }
            // At most 64 bytes are read; each test writes one byte per stamp.
            char buf[64] = {};
            DWORD read = 0;
            ::ReadFile(h, buf, sizeof(buf), &read, nullptr);
            ::CloseHandle(h);
            out.emplace_back(buf, read);
        }
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }

private:
    std::wstring path_;
};

// Moving stamp 1 onto the existing stamp 0 must fail and leave both files as they were. Moving it
// to the free number 2 succeeds and leaves a gap at 1.
TEST(DiskNumberedFiles, ARenameNeverReplacesAFile) {
    Folder f;
    f.write(0, "a");
    f.write(1, "b");
    platform::DiskNumberedFiles files;
    EXPECT_FALSE(files.Move(core::StanpFile(f.u16(), 1), core::StanpFile(f.u16(), 0)));
    EXPECT_EQ(f.listing(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(files.Move(core::StanpFile(f.u16(), 1), core::StanpFile(f.u16(), 2)));
    EXPECT_EQ(f.listing(), (std::vector<std::string>{"a", "", "b"}));
}

TEST(DiskNumberedFiles, DeletingAStampRenamesTheLaterOnesDown) {
    Folder f;
    for (int n = 0; n < 4; ++n) f.write(n, std::string(1, char('a' + n)));
    platform::DiskNumberedFiles files;
    core::IniDocument doc;
    // Deleting stamp 1 of 4 with stamp 3 selected removes "b" and renames "c" and "d" down to 1
    // and 2. The count drops to 3, and the selection moves to 2 because it was past the deleted
    // stamp.
    int count = 4, selected = 3;
    const auto r = core::DeleteStanp(doc, files, f.u16(), count, selected, 1,
                                     [](const core::IniDocument&) { return true; });
    EXPECT_EQ(r.result, core::StanpDeleteResult::Deleted);
    EXPECT_EQ(f.listing(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(selected, 2);
    // No ".deleting" file for stamp 1 may remain once the deletion has finished.
    EXPECT_EQ(::GetFileAttributesW((f.file(1) + L".deleting").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(DiskNumberedFiles, ARefusedRenameLeavesEveryStampWhereItWas) {
    Folder f;
    for (int n = 0; n < 4; ++n) f.write(n, std::string(1, char('a' + n)));
    // Another program holds the last stamp open without letting it be renamed.
    HANDLE held =
        ::CreateFileW(f.file(3).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    platform::DiskNumberedFiles files;
    core::IniDocument doc;
    // The held handle shares only reading, not deletion, so renaming stamp 3 is refused. The
    // earlier renames must be undone, the count must stay 4, and the save callback must never run.
    int count = 4, selected = 0;
    bool saved = false;
    const auto r = core::DeleteStanp(doc, files, f.u16(), count, selected, 1, [&](const core::IniDocument&) {
        saved = true;
        return true;
    });
    ::CloseHandle(held);
    EXPECT_EQ(r.result, core::StanpDeleteResult::FileNotMoved);
    EXPECT_EQ(f.listing(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(saved);
}

}  // namespace
