// The picture a tied wallpaper's thumbnail shows in the settings dialog's board list.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/argb_bitmap.h"
#include "core/wallpaper_identity.h"

namespace platform {

// The size of a file as it is now, or nothing when it cannot be opened.
std::optional<std::int64_t> CurrentFileSize(const std::wstring& path);

// The tied wallpaper's picture while its file is still the one that was tied (the same size); the system's
// "TranscodedWallpaper", which has no extension, is read through a copy written to `copyPath` (or read as
// it is when the copy cannot be written). A file that is gone or changed gives `placeholder`; one that is
// there but cannot be read gives an empty picture.
core::ArgbBitmap LoadWallPaperPreview(const core::TWallPaperInfo& w, const std::wstring& copyPath,
                                      const core::ArgbBitmap& placeholder);

}  // namespace platform
