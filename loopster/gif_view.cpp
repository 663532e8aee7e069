#include "loopster/gif_view.h"

#include <mmsystem.h>

#include <utility>

#include "core/gif_key_image.h"

namespace loopster {

bool GifView::Open(std::vector<std::uint8_t> bytes) {
    if (animation_.Open(std::move(bytes), ::timeGetTime()) != core::GifError::None) return false;
    pixels_.assign(static_cast<std::size_t>(animation_.width()) * animation_.height(), 0);
    pixels_.shrink_to_fit();
    Convert();
    return true;
}

void GifView::SetKeyColor(COLORREF key) {
    key_ = key;
    Convert();
}

bool GifView::Update(DWORD now) {
    if (!animation_.Update(now)) return false;
    Convert();
    return true;
}

void GifView::Convert() {
    core::ToKeyedDibPixels(animation_.canvas(), key_, pixels_);
}

void GifView::Paint(HDC dc, const RECT& client) const {
    if (pixels_.empty()) return;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = animation_.width();
    bmi.bmiHeader.biHeight = -animation_.height();  // top-down, as the canvas is stored
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    // Nearest-pixel stretching: blending would mix the key colour into the picture's edges, and those
    // almost-key pixels would show as a fringe that the colour key does not hide.
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, 0, 0, client.right - client.left, client.bottom - client.top, 0, 0,
                    animation_.width(), animation_.height(), pixels_.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
}

}  // namespace loopster
