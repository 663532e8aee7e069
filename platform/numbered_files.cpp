/*
 * Implements the numbered-files interface with Win32 file calls, converting each UTF-16 path to a
 * wide string first.
 */
#include "platform/numbered_files.h"

#include <windows.h>

#include <string>

namespace platform {
namespace {
std::wstring W(const std::u16string& s) {
    // Copies code unit by code unit; wchar_t is 16 bits on Windows, so the text is unchanged.
    return std::wstring(s.begin(), s.end());
}
}  // namespace

bool DiskNumberedFiles::Exists(const std::u16string& path) const {
    const DWORD a = ::GetFileAttributesW(W(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DiskNumberedFiles::Move(const std::u16string& from, const std::u16string& to) {
    return ::MoveFileW(W(from).c_str(), W(to).c_str()) != FALSE;
}

bool DiskNumberedFiles::Remove(const std::u16string& path) {
    return ::DeleteFileW(W(path).c_str()) != FALSE;
}

}  // namespace platform
