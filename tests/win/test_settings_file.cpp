// "Config.ini" on disk: files that Windows' own profile functions read and write agree with ours, and two
// programs writing at once (or one killed mid-write) never lose or tear anything.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/config_keys.h"
#include "core/config_migrations.h"
#include "core/ini_encoding.h"
#include "platform/handles.h"
#include "platform/settings_file.h"
#include "platform/settings_file_system.h"
#include "platform/text_convert.h"
#include "tests/win/settings_writer_protocol.h"

using platform::SettingsFile;
using platform::ToU16;
using platform::ToWide;

namespace {

// A fresh folder of its own for every test.
class SettingsFileTest : public testing::Test {
protected:
    // Builds the folder name from the temp path, this process's id and a running serial, so tests
    // in one run and test processes running at the same time each get their own folder.
    // CreateDirectoryW fails on a folder that already exists, and that stops the test before it
    // can touch stale files.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        // Shared by every test of the fixture in this process and incremented before use, so the
        // first folder ends in "_1", the second in "_2".
        static int serial = 0;
        folder_ = std::wstring(temp) + L"ink_settings_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                  std::to_wstring(++serial);
        ASSERT_TRUE(::CreateDirectoryW(folder_.c_str(), nullptr));
        path_ = folder_ + L"\\Config.ini";
    }
    // Deletes only the plain files at the top of the folder, then the folder. RemoveDirectoryW
    // fails on a folder that is not empty, so a test that makes a subfolder removes it itself, as
    // the board picture test does.
    void TearDown() override {
        WIN32_FIND_DATAW found;
        HANDLE find = ::FindFirstFileW((folder_ + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::DeleteFileW((folder_ + L"\\" + found.cFileName).c_str());
            } while (::FindNextFileW(find, &found));
            ::FindClose(find);
        }
        ::RemoveDirectoryW(folder_.c_str());
    }

    // Returns an empty vector when the file cannot be opened, whether it is missing or held
    // without sharing. Resizing to the count actually read keeps a short read from leaving zero
    // bytes at the end.
    std::vector<std::uint8_t> FileBytes() const {
        std::vector<std::uint8_t> bytes;
        platform::UniqueFile file(::CreateFileW(path_.c_str(), GENERIC_READ,
                                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                                0, nullptr));
        if (!file) return bytes;
        bytes.resize(::GetFileSize(file.get(), nullptr));
        DWORD got = 0;
        ::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
        bytes.resize(got);
        return bytes;
    }

    // Reads through Windows' own profile function. The "<missing>" default tells an absent key
    // apart from a key whose value is empty. Values longer than the 4096-character buffer come
    // back cut short.
    std::wstring ProfileString(const std::wstring& section, const std::wstring& key) const {
        std::vector<wchar_t> buffer(4096);
        ::GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<missing>", buffer.data(),
                                   static_cast<DWORD>(buffer.size()), path_.c_str());
        return buffer.data();
    }

    std::wstring folder_;
    std::wstring path_;
};

// The size that WideCharToMultiByte reports includes the terminator, hence size - 1. A failed
// conversion reports 0 and yields an empty string. The result is the path for the narrow
// WritePrivateProfileStringA.
std::string Narrow(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) ::WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    return out;
}

// Expects the helper beside the test executable. The + 1 keeps the trailing backslash; with no
// backslash, npos + 1 wraps to 0 and only the helper's name is left.
std::wstring HelperPath() {
    wchar_t exe[MAX_PATH];
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path = exe;
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"helper_settings_writer.exe";
}

// Quotes the helper and the ini path, since both may hold spaces; prefix and count go unquoted.
// The command line is passed through data() because CreateProcessW may write into that buffer. The
// thread handle is closed at once, and on failure an empty handle comes back, which callers test
// as false.
platform::UniqueKernelHandle StartWriter(const std::wstring& path, const std::wstring& prefix, int count) {
    std::wstring commandLine =
        L"\"" + HelperPath() + L"\" \"" + path + L"\" " + prefix + L" " + std::to_wstring(count);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process))
        return {};
    ::CloseHandle(process.hThread);
    return platform::UniqueKernelHandle(process.hProcess);
}

// A timeout or a failed wait returns STILL_ACTIVE, so a caller expecting 0 fails instead of
// waiting forever.
DWORD WaitForExit(const platform::UniqueKernelHandle& process, DWORD timeoutMs) {
    if (::WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(process.get(), &code);
    return code;
}

// How many of the writer's keys the document holds, checking that they are exactly the first ones, each
// with its whole value.
int CompleteWriterPrefix(const core::IniDocument& doc, const std::wstring& prefix) {
    // Counts the unbroken run prefix0, prefix1, … and stops at the first absent key, checking each
    // value as it goes.
    int n = 0;
    while (const std::u16string* value =
               doc.Find(kSettingsWriterSection, ToU16(prefix + std::to_wstring(n)))) {
        EXPECT_EQ(ToWide(*value), SettingsWriterValue(prefix, n)) << "key " << n;
        ++n;
    }
    // Then counts every key in the section that starts with the prefix (rfind at position 0 is a
    // starts-with test). With keys A0, A1 and A3, n is 2 but present is 3, which reports a gap.
    int present = 0;
    for (const std::u16string& key : doc.ReadSection(kSettingsWriterSection))
        if (key.rfind(ToU16(prefix), 0) == 0) ++present;
    EXPECT_EQ(present, n) << "keys after a gap";
    return n;
}

// Our writer and Windows' reader must agree on non-ASCII sections and keys, leading and trailing
// spaces, quotes, an ideographic space and an empty value.
TEST_F(SettingsFileTest, OurFileReadsTheSameThroughTheProfileFunctions) {
    const struct {
        std::wstring section, key, value;
    } values[] = {
        {L"GIFAni", L"FileName1", L"C:\\Users\\山田\\Documents\\猫の動画.gif"},
        {L"GIFAni", L"Showed0", L"C:\\表示ソフト\\ｱﾆﾒ.gif"},
        {L"設定", L"キー", L"値"},
        {L"Memo", L"SaveFolda", L"  spaced out  "},
        {L"Memo", L"Quoted", L"\"quoted\""},
        {L"Memo", L"Ideographic", L"\u3000全角"},
        {L"Memo", L"Empty", L""},
        {L"SubKey", L"Name", L"[F4]"},
    };
    SettingsFile file(path_);
    for (const auto& v : values) ASSERT_TRUE(file.WriteString(ToU16(v.section), ToU16(v.key), v.value));
    ASSERT_TRUE(file.WriteColor(u"Memo", u"Color", 0xFF4169E1));
    ASSERT_TRUE(file.WriteFloat(u"Memo", u"Width", 3.0));
    ASSERT_TRUE(file.WriteBool(u"IsSavedOnEnd", u"Value", true));

    const std::vector<std::uint8_t> bytes = FileBytes();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(core::DetectIniEncoding(bytes), core::IniEncoding::Utf16LeBom);
    for (const auto& v : values)
        EXPECT_EQ(ProfileString(v.section, v.key), v.value) << core::Utf16ToUtf8(ToU16(v.key));
    // 0xFF4169E1 read as a signed 32-bit integer is 4282477025 - 4294967296 = -12490271: a colour
    // is stored as a signed decimal.
    EXPECT_EQ(static_cast<INT>(::GetPrivateProfileIntW(L"Memo", L"Color", 0, path_.c_str())), -12490271);
    // A float with no fractional part is written as "3", not "3.0".
    EXPECT_EQ(ProfileString(L"Memo", L"Width"), L"3");
    // Section and key are looked up whatever their case, and true is written as 1.
    EXPECT_EQ(::GetPrivateProfileIntW(L"ISSAVEDONEND", L"value", 0, path_.c_str()), 1u);
    EXPECT_EQ(ProfileString(L"Memo", L"Missing"), L"<missing>");
}

TEST_F(SettingsFileTest, FilesOfTheProfileFunctionsReadByOurs) {
    // A new file from WritePrivateProfileStringW is in the ANSI code page (932 on a Japanese system).
    ASSERT_TRUE(
        ::WritePrivateProfileStringW(L"GIFAni", L"Showed0", L"C:\\表示ソフト\\猫.gif", path_.c_str()));
    ASSERT_TRUE(::WritePrivateProfileStringW(L"データ", L"Count", L"3", path_.c_str()));
    ASSERT_TRUE(::WritePrivateProfileStringW(L"データ", L"Name", L"  padded  ", path_.c_str()));
    // Holds only where the ANSI code page is 932, as the comment above says.
    EXPECT_EQ(core::DetectIniEncoding(FileBytes()), core::IniEncoding::Ansi932);
    {
        const core::IniDocument doc = SettingsFile(path_).Read();
        EXPECT_EQ(doc.ReadString(u"GIFAni", u"Showed0"), u"C:\\表示ソフト\\猫.gif");
        // Our reader matches the key "COUNT" against "Count" regardless of case, as the profile
        // functions do.
        EXPECT_EQ(doc.ReadInteger(u"データ", u"COUNT", 0), 3);
        // Compares against what the profile function itself reads back rather than a literal, so
        // both readers agree whatever trimming it applies to "  padded  ".
        EXPECT_EQ(doc.ReadString(u"データ", u"Name"), ToU16(ProfileString(L"データ", L"Name")));
    }
    // The narrow function with code page 932 bytes: "表示" and "データ", whose trail bytes are '\\' and '['.
    const std::string ansiPath = Narrow(path_);
    ASSERT_TRUE(::WritePrivateProfileStringA(
        "GIFAni", "Showed1", "C:\\\x95\x5C\x8E\xA6\\\x83\x66\x81\x5B\x83\x5E.gif", ansiPath.c_str()));
    // Our reader must take each lead byte together with its trail byte, so a trail byte equal to
    // '\\' or '[' is not read as a separator or a section mark.
    EXPECT_EQ(SettingsFile(path_).Read().ReadString(u"GIFAni", u"Showed1"), u"C:\\表示\\データ.gif");

    // A file that is already Unicode stays Unicode under WritePrivateProfileStringW.
    SettingsFile unicode(folder_ + L"\\Unicode.ini");
    // Writing through ours first makes the file Unicode. The value written afterwards holds a
    // character outside the Basic Multilingual Plane, which must come back as a whole surrogate
    // pair.
    ASSERT_TRUE(unicode.WriteString(u"GIFAni", u"ShowedCount", L"0"));
    ASSERT_TRUE(
        ::WritePrivateProfileStringW(L"GIFAni", L"Showed0", L"C:\\絵\\𠮷.gif", unicode.Path().c_str()));
    ASSERT_TRUE(::WritePrivateProfileStringW(L"GIFAni", L"ShowedCount", L"1", unicode.Path().c_str()));
    const core::IniDocument doc = unicode.Read();
    EXPECT_EQ(doc.ReadString(u"GIFAni", u"Showed0"), u"C:\\絵\\𠮷.gif");
    EXPECT_EQ(doc.ReadInteger(u"GIFAni", u"ShowedCount", 0), 1);
}

// Reading a missing file gives the caller's default, and a change that changes nothing leaves no
// file behind.
TEST_F(SettingsFileTest, MissingFileIsSkippedByReadersAndCreatedByTheFirstWrite) {
    SettingsFile file = SettingsFile::InDataFolder(folder_);
    EXPECT_EQ(file.Path(), path_);
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.TryRead());
    EXPECT_EQ(file.ReadInteger(u"SubKey", u"Key", 115), 115);
    // A change that changes nothing creates nothing.
    EXPECT_TRUE(file.EraseSection(u"DeskTopBoardForm"));
    EXPECT_FALSE(file.Exists());

    ASSERT_TRUE(file.WriteBool(u"IsSavedOnEnd", u"Value", false));
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.ReadBool(u"IsSavedOnEnd", u"Value", true));
    // No ".tmp" copy is left beside the file once a write completes.
    EXPECT_EQ(::GetFileAttributesW((path_ + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Two objects on one path stand in for two programs. Each write rereads the file, so keys written
// by the other survive, and a key the other wrote can be deleted.
TEST_F(SettingsFileTest, EachWriteKeepsTheOtherProgramsKeys) {
    SettingsFile inkover(path_);
    SettingsFile loopster(path_);
    ASSERT_TRUE(inkover.WriteColor(u"Memo", u"Color", 0xFF4169E1));
    ASSERT_TRUE(loopster.WriteInteger(u"GIFAni", u"Left1", 40));
    ASSERT_TRUE(inkover.WriteFloat(u"Memo", u"Width", 2.5));
    ASSERT_TRUE(loopster.WriteString(u"GIFAni", u"FileName1", L"C:\\猫.gif"));
    ASSERT_TRUE(inkover.DeleteKey(u"GIFAni", u"Left1"));
    const core::IniDocument doc = loopster.Read();
    EXPECT_EQ(doc.ReadColor(u"Memo", u"Color", 0), 0xFF4169E1u);
    EXPECT_EQ(doc.ReadFloat(u"Memo", u"Width", 0), 2.5);
    EXPECT_EQ(doc.ReadString(u"GIFAni", u"FileName1"), u"C:\\猫.gif");
    EXPECT_FALSE(doc.ValueExists(u"GIFAni", u"Left1"));
}

// Sharing mode 0 blocks both reading and writing. The write must fail without touching the file,
// and once the handle closes the old value 7 is read again.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsNotOverwritten) {
    SettingsFile file(path_);
    ASSERT_TRUE(file.WriteInteger(u"Stanp", u"Count", 7));
    const std::vector<std::uint8_t> before = FileBytes();
    {
        // Another program holds the file without sharing it.
        platform::UniqueFile held(
            ::CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        EXPECT_FALSE(file.WriteInteger(u"Stanp", u"Count", 8));
        EXPECT_FALSE(file.TryRead());
    }
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(file.ReadInteger(u"Stanp", u"Count", 0), 7);
}

TEST_F(SettingsFileTest, OlderBoardPictureMovesIntoTheBoardFolder) {
    const std::wstring oldPicture = folder_ + L"\\DeskTopBoard.png";
    // The unnamed handle closes at the end of the statement, leaving an empty file at the old
    // place.
    platform::UniqueFile(
        ::CreateFileW(oldPicture.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    SettingsFile file(path_);
    ASSERT_TRUE(file.WriteBool(u"DeskTopBoardForm", u"IsExist", true));
    platform::SettingsFileSystem files;
    // The migration runs inside Update, so the moved picture and the new Count are written in one
    // cycle.
    ASSERT_TRUE(file.Update(
        [&](core::IniDocument& doc) { core::MigrateInkoverSettings(doc, files, ToU16(folder_)); }));
    const std::wstring newPicture = folder_ + L"\\DeskTopBoard\\DeskTopBoard0.png";
    EXPECT_TRUE(files.Exists(ToU16(newPicture)));
    EXPECT_FALSE(files.Exists(ToU16(oldPicture)));
    EXPECT_EQ(file.ReadInteger(u"DeskTopBoard", u"Count", 0), 1);
    ::DeleteFileW(newPicture.c_str());
    ::RemoveDirectoryW((folder_ + L"\\DeskTopBoard").c_str());
}

// Each helper writes 2000 keys while the other is writing. Both must finish within 240 s with exit
// code 0, keep every key in order, and leave the key written beforehand in place.
TEST_F(SettingsFileTest, TwoProgramsWritingAtOnceLoseNothing) {
    constexpr int kKeysEach = 2000;
    ASSERT_TRUE(SettingsFile(path_).WriteString(u"Memo", u"SaveFolda", L"C:\\保存"));
    const auto first = StartWriter(path_, L"A", kKeysEach);
    const auto second = StartWriter(path_, L"B", kKeysEach);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(WaitForExit(first, 240000), 0u);
    EXPECT_EQ(WaitForExit(second, 240000), 0u);

    const core::IniDocument doc = SettingsFile(path_).Read();
    EXPECT_EQ(CompleteWriterPrefix(doc, L"A"), kKeysEach);
    EXPECT_EQ(CompleteWriterPrefix(doc, L"B"), kKeysEach);
    EXPECT_EQ(doc.ReadString(u"Memo", u"SaveFolda"), u"C:\\保存");
}

TEST_F(SettingsFileTest, AWriterKilledMidRunLeavesAWholeFile) {
    SettingsFile file(path_);
    ASSERT_TRUE(file.WriteColor(u"Memo", u"Color", 0xFF4169E1));
    int previous = 0;
    // Kills at many points of the write cycle: reading, building, writing the copy, replacing.
    for (int round = 0; round < 10; ++round) {
        // Delays run from 100 ms to 640 ms in steps of 60 ms, while a count of a million keeps the
        // writer busy until it is killed.
        const DWORD delayMs = 100 + 60 * round;
        const auto writer = StartWriter(path_, L"K", 1000000);
        ASSERT_TRUE(writer);
        ::Sleep(delayMs);
        // Waiting for the killed process makes sure its handles are closed before the file is
        // read.
        ASSERT_TRUE(::TerminateProcess(writer.get(), 9));
        ::WaitForSingleObject(writer.get(), INFINITE);

        const std::optional<core::IniDocument> doc = file.TryRead();
        ASSERT_TRUE(doc) << "after " << delayMs << " ms";
        EXPECT_EQ(doc->ReadColor(u"Memo", u"Color", 0), 0xFF4169E1u) << "after " << delayMs << " ms";
        const int written = CompleteWriterPrefix(*doc, L"K");
        // The run of complete K keys may grow from round to round but never shrink.
        EXPECT_GE(written, previous) << "after " << delayMs << " ms";
        previous = written;
        // The killed writer may have held the mutex: the next write must still go through.
        ASSERT_TRUE(file.WriteInteger(u"Stanp", u"Count", round));
        EXPECT_EQ(file.ReadInteger(u"Stanp", u"Count", -1), round);
        // The write of another key must leave the K keys exactly as they were.
        EXPECT_EQ(CompleteWriterPrefix(file.Read(), L"K"), written);
    }
    // At least one killed writer got some keys in, so the kills fell during real writing.
    EXPECT_GT(previous, 0);
}

}  // namespace
