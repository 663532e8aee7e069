/*
 * Locates the program's folders and tests or creates paths through Win32 and shell calls.
 * DataFolder appends a shared suffix to the Documents folder, so when Documents cannot be found
 * the result is the suffix alone.
 */
#include "platform/paths.h"

#include <windows.h>
#include <shlobj.h>

#include "common/data_folder.h"
#include "platform/text_convert.h"

namespace platform {

std::wstring ExeFolder() {
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return L".\\";
        // A return equal to the buffer size means the name was cut short. The buffer then doubles
        // and the call repeats, e.g. a 300-character path fails at 260 and fits at 520.
        if (n < buf.size()) {
            buf.resize(n);
            break;
        }
        buf.resize(buf.size() * 2);
    }
    auto slash = buf.find_last_of(L"\\/");
    // Keeps everything up to and including the last separator; with no separator at all, the
    // current folder stands in.
    return slash == std::wstring::npos ? L".\\" : buf.substr(0, slash + 1);
}

std::wstring DocumentsFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

std::wstring DataFolder() {
    return DocumentsFolder() + ToWide(common::kDataFolderSuffix);
}

bool FileExists(const std::wstring& path) {
    DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::wstring& path) {
    DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDirectoryTree(const std::wstring& path) {
    if (path.empty()) return false;
    if (DirectoryExists(path)) return true;
    int r = ::SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
    // ERROR_ALREADY_EXISTS counts as success, and the final check accepts a folder that another
    // process created meanwhile.
    return r == ERROR_SUCCESS || r == ERROR_ALREADY_EXISTS || DirectoryExists(path);
}

}  // namespace platform
