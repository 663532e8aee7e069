// Shortcut files as the start-up registration uses them: written by the shell's link object, found again
// by the program they start (whatever their name and the case of the path), read back and removed.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "platform/shell_link.h"

namespace {

// Path of the running test executable, used as the target of the program's own shortcut.
std::wstring ThisProgram() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Drops the last backslash and what follows it, giving a folder with no trailing separator.
std::wstring FolderOf(const std::wstring& file) {
    return file.substr(0, file.find_last_of(L'\\'));
}

// Upper-cases in place across the whole string, so paths can be compared whatever their case.
std::wstring Upper(std::wstring s) {
    ::CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
    return s;
}

bool Exists(const std::wstring& file) {
    return ::GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class ShellLink : public ::testing::Test {
protected:
    // The folder name holds Japanese characters and spaces, so paths of both kinds go through the
    // link functions. It is named by process id only, so a folder left behind makes
    // CreateDirectoryW fail.
    void SetUp() override {
        wchar_t tmp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, tmp);
        folder_ = std::wstring(tmp) + L"スタートアップ link " + std::to_wstring(::GetCurrentProcessId());
        ASSERT_TRUE(::CreateDirectoryW(folder_.c_str(), nullptr));
    }
    // The find also returns "." and ".."; deleting those just fails, and the loop goes on to the
    // files.
    void TearDown() override {
        WIN32_FIND_DATAW fd;
        HANDLE find = ::FindFirstFileW((folder_ + L"\\*").c_str(), &fd);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                ::DeleteFileW((folder_ + L"\\" + fd.cFileName).c_str());
            } while (::FindNextFileW(find, &fd));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(folder_.c_str());
    }
    std::wstring folder_;
};

// The names A, B and C set the order in the folder: the search has to pass a shortcut to another
// program and a file that is no shortcut before it finds its own.
TEST_F(ShellLink, FindsTheShortcutToTheProgramAmongOthersAndRemovesIt) {
    const std::wstring self = ThisProgram();
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring other = std::wstring(system) + L"\\notepad.exe";
    // A shortcut to another program sorts first; a plain file with the extension is no shortcut.
    ASSERT_TRUE(platform::CreateShortcut(folder_ + L"\\A other.lnk", other, system));
    {
        HANDLE f = ::CreateFileW((folder_ + L"\\B broken.lnk").c_str(), GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ::WriteFile(f, "not a link", 10, &written, nullptr);
        ::CloseHandle(f);
    }
    const std::wstring mine = folder_ + L"\\C 起動.lnk";
    ASSERT_TRUE(platform::CreateShortcut(mine, self, FolderOf(self)));
    ASSERT_TRUE(Exists(mine));

    EXPECT_EQ(Upper(platform::ShortcutTarget(mine)), Upper(self));
    EXPECT_EQ(Upper(platform::ShortcutTarget(folder_ + L"\\A other.lnk")), Upper(other));
    // A file that cannot be loaded as a link gives an empty target rather than a failure.
    EXPECT_EQ(platform::ShortcutTarget(folder_ + L"\\B broken.lnk"), L"");

    // The upper-cased target must still find the shortcut: the search ignores the case of the
    // path.
    EXPECT_EQ(platform::FindShortcutTo(folder_, Upper(self)), mine);
    EXPECT_EQ(platform::FindShortcutTo(folder_, other), folder_ + L"\\A other.lnk");

    EXPECT_TRUE(platform::DeleteShortcut(mine));
    EXPECT_FALSE(Exists(mine));
    EXPECT_EQ(platform::FindShortcutTo(folder_, self), L"");
    // Already gone, or no file known: the removal fails.
    EXPECT_FALSE(platform::DeleteShortcut(mine));
    EXPECT_FALSE(platform::DeleteShortcut(L""));
}

// The working folder is read back through the shell's own link object, so it is checked against
// what the system stores.
TEST_F(ShellLink, ASavedShortcutKeepsItsWorkingFolder) {
    const std::wstring self = ThisProgram();
    const std::wstring link = folder_ + L"\\Inkover.lnk";
    ASSERT_TRUE(platform::CreateShortcut(link, self, FolderOf(self)));
    // Read back with the shell's own object, not ours.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* sl = nullptr;
    ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                             reinterpret_cast<void**>(&sl))));
    IPersistFile* pf = nullptr;
    ASSERT_TRUE(SUCCEEDED(sl->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pf))));
    ASSERT_TRUE(SUCCEEDED(pf->Load(link.c_str(), STGM_READ)));
    wchar_t dir[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(sl->GetWorkingDirectory(dir, MAX_PATH)));
    EXPECT_EQ(Upper(dir), Upper(FolderOf(self)));
    pf->Release();
    sl->Release();
    ::CoUninitialize();
}

// The startup folder must exist, must be a folder, and must end without a backslash, so callers
// can append "\\name.lnk" to it.
TEST(StartupFolder, IsAnExistingFolderWithoutTrailingSeparator) {
    const std::wstring folder = platform::StartupFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'\\');
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace
