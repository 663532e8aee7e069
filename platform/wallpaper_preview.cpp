/*
 * Decides through core::ChooseWallPaperPreview whether a tied wallpaper's file can still be shown,
 * based on its size now and its size when tied. It then loads the file directly, loads it through
 * a copy, or returns the placeholder.
 */
#include "platform/wallpaper_preview.h"

#include <windows.h>

#include "core/board_list.h"
#include "platform/handles.h"
#include "platform/picture_file.h"

namespace platform {

std::optional<std::int64_t> CurrentFileSize(const std::wstring& path) {
    // Writers are allowed to share the file, so a file that is open for writing can still be
    // measured.
    UniqueFile h(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!h || !::GetFileSizeEx(h.get(), &size)) return std::nullopt;
    return size.QuadPart;
}

core::ArgbBitmap LoadWallPaperPreview(const core::TWallPaperInfo& w, const std::wstring& copyPath,
                                      const core::ArgbBitmap& placeholder) {
    const std::wstring path(w.FileName.begin(), w.FileName.end());
    const std::optional<std::int64_t> size =
        core::IsUsableWallPaperPath(w.FileName) ? CurrentFileSize(path) : std::nullopt;
    switch (core::ChooseWallPaperPreview(w.FileName, size, w.FileSize)) {
        case core::WallPaperPreview::NoFile:
            return placeholder;
        case core::WallPaperPreview::LoadCopy: {
            core::ArgbBitmap picture;
            // FALSE overwrites an earlier copy. If the copy fails or loads empty, the original
            // path is read instead.
            if (::CopyFileW(path.c_str(), copyPath.c_str(), FALSE)) picture = LoadArgb(copyPath);
            return picture.width() > 0 ? picture : LoadArgb(path);
        }
        case core::WallPaperPreview::Load:
            break;
    }
    return LoadArgb(path);
}

}  // namespace platform
