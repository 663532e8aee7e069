/*
 * Carries out the settings steps' existence checks and moves on the real disk, converting UTF-16
 * paths with ToWide. Move first creates the target's folder, then moves the file without replacing
 * an existing one, copying across volumes when needed.
 */
#include "platform/settings_file_system.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/text_convert.h"

namespace platform {

bool SettingsFileSystem::Exists(const std::u16string& path) const {
    // An empty path never counts as existing, and GetFileAttributesW is not called for it.
    if (path.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool SettingsFileSystem::Move(const std::u16string& from, const std::u16string& to) {
    const std::wstring target = ToWide(to);
    const std::size_t slash = target.find_last_of(L"\\/");
    // A target with no separator, or with only a leading one as in "\file", gets no folder
    // created.
    if (slash != std::wstring::npos && slash > 0) {
        const std::wstring folder = target.substr(0, slash);
        const int made = ::SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
        // A folder that already exists counts as success; any other error stops the move.
        if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) return false;
    }
    // Never over an existing file: a board picture already there stays.
    return ::MoveFileExW(ToWide(from).c_str(), target.c_str(),
                         MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
