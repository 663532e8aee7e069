/*
 * Keeps a memory DC with a top-down 32-bit DIB section selected, whose bits the caller draws into
 * through Pixels. Present hands the DC to UpdateLayeredWindowIndirect. wholePending_ and shownAt_
 * decide whether only the dirty rectangle can be sent. A resize or a move forces one full update.
 */
#include "platform/layered_surface.h"

#include <cstring>

namespace platform {

bool LayeredSurface::Resize(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    // At an unchanged size, the existing bitmap is cleared and reused instead of being remade.
    if (w == width_ && h == height_ && pixels_) {
        std::memset(pixels_, 0, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        wholePending_ = true;
        return true;
    }
    if (!dc_) dc_.reset(::CreateCompatibleDC(nullptr));
    if (!dc_) return false;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // rows top to bottom, like the memo layer
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(dc_.get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) return false;
    // The original bitmap is selected back first, so the old DIB is no longer selected when
    // bitmap_.reset deletes it.
    if (oldBitmap_) ::SelectObject(dc_.get(), oldBitmap_);
    bitmap_.reset(bmp);
    oldBitmap_ = ::SelectObject(dc_.get(), bmp);
    pixels_ = static_cast<std::uint32_t*>(bits);
    width_ = w;
    height_ = h;
    wholePending_ = true;
    return true;
}

bool LayeredSurface::Present(HWND window, POINT topLeft, const RECT* dirty) {
    // GdiFlush, just below, makes any batched GDI drawing reach the bits before the window reads
    // them.
    if (!pixels_ || !window) return false;
    ::GdiFlush();
    SIZE size{width_, height_};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof(info);
    info.pptDst = &topLeft;
    info.psize = &size;
    info.hdcSrc = dc_.get();
    info.pptSrc = &origin;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    // Partial updates need a dirty rectangle, no pending full update, and the same position as
    // last shown.
    const bool partial = dirty && !wholePending_ && topLeft.x == shownAt_.x && topLeft.y == shownAt_.y;
    RECT clipped{};
    if (partial) {
        const RECT all{0, 0, width_, height_};
        // A rectangle wholly off the surface, such as {-10,-10,-1,-1}, sends nothing and leaves
        // the state unchanged.
        if (!::IntersectRect(&clipped, dirty, &all)) return true;  // nothing of it is on the window
        info.prcDirty = &clipped;
    }
    if (!::UpdateLayeredWindowIndirect(window, &info)) {
        // Some systems refuse a dirty rectangle in odd states (a window that was just resized); send all.
        if (!partial) return false;
        info.prcDirty = nullptr;
        if (!::UpdateLayeredWindowIndirect(window, &info)) return false;
    }
    wholePending_ = false;
    shownAt_ = topLeft;
    return true;
}

}  // namespace platform
