// What the memo output reads from the shell: the mail program's path taken out of its registered command
// line, the file names a serial number is chosen from, and the date-and-time texts of file names.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/memo_output_shell.h"

namespace {

// A scratch folder in the Wine prefix's temp folder with a few files and a subfolder.
class ScratchFolder {
public:
    // The name joins the process id and the tick count, so test processes running side by side get
    // separate folders; a failed CreateDirectoryW is recorded as a test failure, but construction
    // carries on.
    ScratchFolder() {
        wchar_t tmp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, tmp);
        path_ = std::wstring(tmp) + L"memo-output-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(::GetTickCount());
        EXPECT_TRUE(::CreateDirectoryW(path_.c_str(), nullptr));
    }
    // RemoveDirectoryW removes only empty folders. The files go first, then the subfolders newest
    // first, and the root folder last.
    ~ScratchFolder() {
        for (const std::wstring& f : files_) ::DeleteFileW(f.c_str());
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) ::RemoveDirectoryW(it->c_str());
        ::RemoveDirectoryW(path_.c_str());
    }
    // CREATE_ALWAYS leaves an empty file, truncating any file of that name. The handle is closed
    // at once, so the code under test can open the file. The path is kept so the destructor
    // deletes it.
    std::wstring File(const std::wstring& name) {
        const std::wstring p = path_ + L"\\" + name;
        HANDLE h = ::CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE);
        ::CloseHandle(h);
        files_.push_back(p);
        return p;
    }
    std::wstring Folder(const std::wstring& name) {
        const std::wstring p = path_ + L"\\" + name;
        EXPECT_TRUE(::CreateDirectoryW(p.c_str(), nullptr));
        folders_.push_back(p);
        return p;
    }
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
    std::vector<std::wstring> files_, folders_;
};

// The buffer starts zeroed, so if GetShortPathNameW writes nothing, an empty string comes back.
std::wstring ShortPath(const std::wstring& p) {
    wchar_t s[MAX_PATH] = {};
    ::GetShortPathNameW(p.c_str(), s, MAX_PATH);
    return s;
}

// FileNamesIn is expected to return bare names rather than full paths. The Memo_0500 folder must
// not appear, and a folder that does not exist gives an empty list rather than a failure.
TEST(MemoOutputShell, FileNamesInListsFilesOnlyNotFolders) {
    ScratchFolder f;
    f.File(L"Memo_0007.png");
    f.File(L"Memo_12.png");
    f.File(L"メモ.jpg");
    f.Folder(L"Memo_0500");
    std::vector<std::wstring> names = platform::FileNamesIn(f.path());
    // The listing order is not part of the expectation, so both sides are compared sorted.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Memo_0007.png", L"Memo_12.png", L"メモ.jpg"}));
    EXPECT_TRUE(platform::FileNamesIn(f.path() + L"\\missing").empty());
}

TEST(MemoOutputShell, ProgramOfCommandDropsArgumentsAndQuotes) {
    ScratchFolder f;
    const std::wstring program = f.File(L"mail program.exe");
    const std::wstring plain = f.File(L"mailer.exe");
    struct Case {
        std::wstring command, expected;
    };
    // The cases are a quoted path containing a space, followed by arguments; the same path alone;
    // and an unquoted path, where the first space ends the program.
    const Case cases[] = {
        {L"\"" + program + L"\" /compose \"%1\"", program},
        {L"\"" + program + L"\"", program},
        {plain + L" -mail %1", plain},
        // The short form the registry may hold comes back in its long form.
        {ShortPath(program) + L" %1", program},
        // A program that is not there gives no path, nor does an empty command.
        {L"\"" + f.path() + L"\\gone.exe\" %1", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        // Each wide character is cut to one char, which keeps the trace readable for ASCII paths.
        SCOPED_TRACE(std::string(c.command.begin(), c.command.end()));
        EXPECT_EQ(platform::ProgramOfCommand(c.command), c.expected);
    }
}

TEST(MemoOutputShell, MailProgramPathReadsTheRegisteredMailtoCommand) {
    ScratchFolder f;
    const std::wstring program = f.File(L"my mailer.exe");
    // The test prefix's own mail command is put back afterwards.
    HKEY k = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, L"mailto\\shell\\open\\command", 0, nullptr, 0,
                                KEY_READ | KEY_WRITE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    wchar_t old[1024] = {};
    // The size leaves room for one wchar_t, so the buffer's last zero stays as a terminator even
    // if the stored value has none.
    DWORD oldSize = sizeof(old) - sizeof(wchar_t), type = 0;
    const bool hadValue = ::RegQueryValueExW(k, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(old),
                                             &oldSize) == ERROR_SUCCESS;
    // The size passed includes the terminating zero, as REG_SZ data needs, e.g. 10 characters give
    // 22 bytes.
    auto set = [k](const std::wstring& v) {
        ::RegSetValueExW(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()),
                         static_cast<DWORD>((v.size() + 1) * sizeof(wchar_t)));
    };
    set(L"\"" + program + L"\" -compose \"%1\"");
    const std::wstring found = platform::MailProgramPath();
    set(L"\"" + f.path() + L"\\gone.exe\"");
    const std::wstring missing = platform::MailProgramPath();
    // Both lookups are taken before the old value is put back, and they are checked only
    // afterwards, so the prefix's own mail command is restored whatever they return.
    if (hadValue) {
        ::RegSetValueExW(k, nullptr, 0, type, reinterpret_cast<const BYTE*>(old), oldSize);
    } else {
        ::RegDeleteValueW(k, nullptr);
    }
    ::RegCloseKey(k);
    EXPECT_EQ(found, program);
    EXPECT_EQ(missing, L"");
}

// t{} leaves every time field at zero, so the first call sees exact midnight. Setting only wSecond
// to 1 must produce a time text containing "01" while the date stays the same.
TEST(MemoOutputShell, DateTimeTextsLeaveTheTimeOutOnlyAtMidnight) {
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 9;
    const platform::DateTimeTexts midnight = platform::DateTimeTextsOf(t);
    EXPECT_FALSE(midnight.date.empty());
    EXPECT_NE(midnight.date.find(L"2026"), std::wstring::npos);
    EXPECT_TRUE(midnight.time.empty());
    t.wSecond = 1;
    const platform::DateTimeTexts later = platform::DateTimeTextsOf(t);
    EXPECT_EQ(later.date, midnight.date);
    EXPECT_NE(later.time.find(L"01"), std::wstring::npos);
}

}  // namespace
