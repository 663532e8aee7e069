// Reading a rectangle of the screen as the user sees it, layered windows (the memo overlay) included:
// the memo's saved, copied, mailed and printed pictures are such captures.
#pragma once
#include <windows.h>

#include "core/argb_bitmap.h"

namespace platform {

enum class CaptureError {
    None,
    EmptyRect,   // the rectangle has no pixels
    TooLarge,    // more pixels than a picture may hold
    NoDisplay,   // no device context on the display
    NoMemory,    // no memory for the picture or its GDI bitmap
    CopyFailed,  // the display refused the copy
};

struct ScreenCapture {
    core::ArgbBitmap picture;  // opaque pixels; empty unless error is None
    CaptureError error = CaptureError::None;
};

// Copies the screen rectangle (virtual-screen coordinates) with BitBlt SRCCOPY | CAPTUREBLT from a
// device context on "DISPLAY". Parts off every monitor come out as the display gives them (black).
ScreenCapture CaptureScreenRect(const RECT& onScreen);

}  // namespace platform
