/*
 * Wraps the Windows shell calls that picture output needs: a save dialog built on the shared
 * dialog arguments, a listing of the plain files in a folder, the desktop path, the program
 * registered for mailto links, and locale-formatted date and time texts. MailProgramPath reads the
 * registry command and hands it to ProgramOfCommand. ProgramOfCommand strips the arguments and
 * quotes and expands the rest to its long path. NowDateTimeTexts reads the local clock and formats
 * it through DateTimeTextsOf. The functions share no state.
 */
#include "platform/memo_output_shell.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

#include "platform/open_file_dialog.h"

namespace platform {

bool SavePictureDialog(HWND owner, const std::wstring& filter, std::wstring& path, int& filterIndex) {
    std::wstring pairs;
    std::vector<wchar_t> buffer;
    // The record points into pairs and buffer, so both stay alive as locals until the dialog has
    // returned.
    OPENFILENAMEW ofn = FileDialogArgs(owner, filter, pairs, buffer);
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_PATHMUSTEXIST |
                OFN_NOCHANGEDIR;
    if (!::GetSaveFileNameW(&ofn)) return false;
    // The dialog writes the chosen path NUL-terminated into buffer, so reading up to the first NUL
    // gives the whole path.
    path = buffer.data();
    filterIndex = static_cast<int>(ofn.nFilterIndex);
    return !path.empty();
}

std::vector<std::wstring> FileNamesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    // The \* pattern lists every entry of the folder; directories, "." and ".." among them, are
    // dropped in the loop.
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(fd.cFileName);
    } while (::FindNextFileW(find, &fd));
    ::FindClose(find);
    return names;
}

std::wstring DesktopFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_DESKTOP, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

std::wstring ProgramOfCommand(const std::wstring& commandLine) {
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    // PathRemoveArgsW and PathUnquoteSpacesW work in place on a buffer of at least MAX_PATH
    // characters, so the copy is padded to that size and always keeps a terminating NUL.
    buffer.resize(std::max<size_t>(buffer.size() + 1, MAX_PATH), L'\0');
    ::PathRemoveArgsW(buffer.data());
    ::PathUnquoteSpacesW(buffer.data());
    std::wstring program = buffer.data();
    while (!program.empty() && program.back() == L' ') program.pop_back();
    if (program.empty()) return {};
    // GetLongPathNameW fails for a file that does not exist, so a missing program gives empty.
    // Called with no buffer, it returns the length needed including the NUL.
    DWORD n = ::GetLongPathNameW(program.c_str(), nullptr, 0);
    if (n == 0) return {};
    std::wstring longPath(n, L'\0');
    n = ::GetLongPathNameW(program.c_str(), longPath.data(), n);
    // On success the second call returns the length without the NUL, so it must be below the
    // buffer size; a larger value means the path changed between the calls.
    if (n == 0 || n >= longPath.size()) return {};
    longPath.resize(n);
    return longPath;
}

std::wstring MailProgramPath() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, L"mailto\\shell\\open\\command", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return {};
    DWORD type = 0, size = 0;
    std::wstring command;
    if (::RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0 && size < 65536) {
        // One zero-filled wchar_t beyond the reported byte count.
        std::vector<wchar_t> value(size / sizeof(wchar_t) + 1, L'\0');
        if (::RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) ==
            ERROR_SUCCESS)
            command = value.data();  // read within the buffer, terminated whether or not the value was
    }
    ::RegCloseKey(key);
    // An empty command gives an empty result.
    return ProgramOfCommand(command);
}

DateTimeTexts DateTimeTextsOf(const SYSTEMTIME& t) {
    DateTimeTexts out;
    wchar_t text[128] = {};
    // A zero return means formatting failed, and the date then stays empty.
    if (::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, nullptr, text, 128) > 0) out.date = text;
    // Only exactly 00:00:00 skips the time: 00:00:01 still gets a time text.
    if (t.wHour != 0 || t.wMinute != 0 || t.wSecond != 0) {
        if (::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &t, nullptr, text, 128) > 0) out.time = text;
    }
    return out;
}

DateTimeTexts NowDateTimeTexts() {
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    return DateTimeTextsOf(t);
}

}  // namespace platform
