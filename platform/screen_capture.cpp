/*
 * Copies a screen rectangle into an opaque ArgbBitmap. The size is checked against the picture
 * limits before any GDI object exists. The display is then copied into a 32-bit top-down DIB
 * section selected into a memory DC, and the DIB's rows are copied out with the alpha byte set.
 * Each failure returns an empty picture with the matching CaptureError.
 */
#include "platform/screen_capture.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "core/dib.h"
#include "platform/handles.h"

namespace platform {

ScreenCapture CaptureScreenRect(const RECT& onScreen) {
    // The sides are computed in 64 bits, so extreme coordinates such as left = -2147483648 and
    // right = 2147483647 cannot overflow before the checks.
    const std::int64_t w = std::int64_t{onScreen.right} - onScreen.left;
    const std::int64_t h = std::int64_t{onScreen.bottom} - onScreen.top;
    if (w <= 0 || h <= 0) return {{}, CaptureError::EmptyRect};
    const core::DibLimits limits;
    // The product w * h also stays in 64 bits, and these checks run before any DC is made, so an
    // oversized rectangle costs nothing.
    if (w > limits.maxSide || h > limits.maxSide || w * h > limits.maxPixels)
        return {{}, CaptureError::TooLarge};

    UniqueMemDc display(::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr));
    if (!display) return {{}, CaptureError::NoDisplay};
    UniqueMemDc memory(::CreateCompatibleDC(display.get()));
    if (!memory) return {{}, CaptureError::NoMemory};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(w);
    info.bmiHeader.biHeight = -static_cast<LONG>(h);  // top-down, the picture's own row order
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueGdiObject bitmap(::CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return {{}, CaptureError::NoMemory};
    BOOL copied = FALSE;
    {
        // The bitmap stays selected only within this block, around the BitBlt; the DIB bits are
        // read after the block ends.
        SelectObjectScope select(memory.get(), bitmap.get());
        // CAPTUREBLT takes layered windows, the overlay with the memos, into the copy.
        copied = ::BitBlt(memory.get(), 0, 0, static_cast<int>(w), static_cast<int>(h), display.get(),
                          onScreen.left, onScreen.top, SRCCOPY | CAPTUREBLT);
    }
    if (!copied) return {{}, CaptureError::CopyFailed};
    ::GdiFlush();

    // GdiFlush above makes GDI finish the batched BitBlt, so the DIB bits hold the copy before
    // they are read here.
    ScreenCapture result;
    // A failed allocation of the picture is reported as NoMemory instead of letting the exception
    // leave the function.
    try {
        result.picture = core::ArgbBitmap(static_cast<int>(w), static_cast<int>(h));
    } catch (const std::bad_alloc&) {
        return {{}, CaptureError::NoMemory};
    }
    const auto* src = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < result.picture.height(); ++y) {
        std::uint32_t* row = result.picture.row(y);
        // A 32-bit row needs no padding, so the DIB's stride is exactly w pixels; size_t
        // arithmetic keeps y * w from overflowing int.
        const std::uint32_t* from = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        // What the screen shows is opaque; the display leaves the fourth byte undefined.
        for (int x = 0; x < result.picture.width(); ++x) row[x] = from[x] | 0xFF000000u;
    }
    return result;
}

}  // namespace platform
