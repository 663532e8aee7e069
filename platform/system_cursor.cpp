#include "platform/system_cursor.h"

#include <windows.h>

namespace platform {

namespace {
constexpr DWORD kOcrNormal = 32512;  // OCR_NORMAL
}

bool UseSystemCursorFile(const std::wstring& file, unsigned dpi) {
    const int size = ::MulDiv(32, static_cast<int>(dpi ? dpi : 96), 96);
    HCURSOR cursor = static_cast<HCURSOR>(
        ::LoadImageW(nullptr, file.c_str(), IMAGE_CURSOR, size, size, LR_LOADFROMFILE));
    if (!cursor) cursor = ::LoadCursorFromFileW(file.c_str());
    if (!cursor) return false;
    // The system takes the cursor over on success and destroys it later itself.
    if (::SetSystemCursor(cursor, kOcrNormal)) return true;
    ::DestroyCursor(cursor);
    return false;
}

bool RestoreSystemCursors() {
    return ::SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, 0) != FALSE;
}

}  // namespace platform
