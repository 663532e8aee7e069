#include "loopster/gif_view.h"

#include <mmsystem.h>

#include <utility>

#include "core/gif_key_image.h"

namespace loopster {

bool GifView::Open(std::vector<std::uint8_t> bytes) {
    cacheValid_ = false;
    return animation_.Open(std::move(bytes), ::timeGetTime()) == core::GifError::None;
}

void GifView::Paint(HDC dc, const RECT& dest) const {
    if (animation_.empty()) return;
    // One pixel buffer serves every window: paints come one at a time on the one thread, so five windows
    // need not hold five copies of their pictures.
    static std::vector<std::uint32_t> shared;
    std::vector<std::uint32_t>& pixels = keep_ ? cache_ : shared;
    if (!keep_ || !cacheValid_) {
        pixels.resize(animation_.canvas().size());
        core::ToKeyedDibPixels(animation_.canvas(), key_, pixels);
        cacheValid_ = keep_;
    }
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
    ::StretchDIBits(dc, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0, 0,
                    animation_.width(), animation_.height(), pixels.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
}

}  // namespace loopster
