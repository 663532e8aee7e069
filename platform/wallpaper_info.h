// The current wallpaper's identity, read from the registry and the file it names.
#pragma once
#include "core/wallpaper_identity.h"

namespace platform {

// HKCU\Control Panel\Desktop "Wallpaper" (empty when missing) with the file's last-write time and size;
// both stay 0 when the path is not a usable file path or the file cannot be opened for reading.
core::TWallPaperInfo GetWallPaperInfo();

}  // namespace platform
