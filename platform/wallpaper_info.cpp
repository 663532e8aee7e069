/*
 * Finds the current wallpaper by reading the user's Desktop "Wallpaper" value, then opens that
 * file for its last-write time and size. When the path is unusable or the file cannot be read as a
 * file, the name is returned without them.
 */
#include "platform/wallpaper_info.h"

#include <windows.h>

#include <algorithm>

#include "platform/handles.h"

namespace platform {
namespace {

std::wstring ReadWallpaperValue() {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return {};
    std::wstring value;
    DWORD type = 0, size = 0;
    // The first query passes no buffer and only learns the size in bytes. Only string types
    // between one wchar_t and 64 KB are read.
    if (::RegQueryValueExW(key, L"Wallpaper", nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size >= sizeof(wchar_t) && size < 64 * 1024) {
        value.resize(size / sizeof(wchar_t));
        if (::RegQueryValueExW(key, L"Wallpaper", nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                               &size) != ERROR_SUCCESS)
            value.clear();
        // The second read may report fewer bytes than the first. Trailing nulls are then stripped.
        // Example: an 8-character path stored with its terminator is 18 bytes, or 9 units, which
        // becomes 8 after the null is removed. REG_EXPAND_SZ is kept unexpanded.
        value.resize(std::min<std::size_t>(value.size(), size / sizeof(wchar_t)));
        while (!value.empty() && value.back() == L'\0') value.pop_back();
    }
    ::RegCloseKey(key);
    return value;
}

// A local FILETIME as a date-time: days since 1899-12-30 (109205 days after 1601-01-01).
double ToDateTime(const FILETIME& local) {
    const ULONGLONG ticks = (static_cast<ULONGLONG>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
    // FILETIME ticks are 100 ns, so 864000000000 ticks make one day.
    return static_cast<double>(ticks) / 864000000000.0 - 109205.0;
}

}  // namespace

core::TWallPaperInfo GetWallPaperInfo() {
    core::TWallPaperInfo info;
    const std::wstring path = ReadWallpaperValue();
    // The wide path is copied unit by unit into FileName.
    info.FileName.assign(path.begin(), path.end());
    if (!core::IsUsableWallPaperPath(info.FileName)) return info;
    // The sharing flags let other programs keep writing, renaming or deleting the file while it is
    // open.
    UniqueFile file(::CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return info;
    HANDLE h = file.get();
    FILETIME written{}, local{};
    LARGE_INTEGER size{};
    BY_HANDLE_FILE_INFORMATION facts{};
    const bool isFile =
        ::GetFileInformationByHandle(h, &facts) && !(facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // Time and size are set together or not at all, so a partial failure leaves both at their
    // defaults.
    if (isFile && ::GetFileTime(h, nullptr, nullptr, &written) &&
        ::FileTimeToLocalFileTime(&written, &local) && ::GetFileSizeEx(h, &size)) {
        info.FileDateTime = ToDateTime(local);
        info.FileSize = size.QuadPart;
    }
    return info;
}

}  // namespace platform
