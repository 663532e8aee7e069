#include "platform/system_cursor.h"

#include <windows.h>

namespace platform {

namespace {
constexpr DWORD kOcrNormal = 32512;  // OCR_NORMAL
}

bool UseSystemCursorFile(const std::wstring& file) {
    HCURSOR cursor = ::LoadCursorFromFileW(file.c_str());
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
