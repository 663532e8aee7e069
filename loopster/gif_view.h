// The picture of a GIF window: its animation stretched over the whole client area, with the GIF's
// transparent pixels in the window's key colour so that the desktop shows through them. Each frame is
// composed when it is due and turned into DIB pixels when it is painted; a window holds only the file's
// bytes and the player's canvas.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "core/gif_animation.h"

namespace loopster {

class GifView {
public:
    // Plays the GIF in `bytes` from its first frame; false, with the picture unchanged, when it has no
    // usable frame.
    bool Open(std::vector<std::uint8_t> bytes);
    // The colour that stands for the GIF's transparent pixels (0x00BBGGRR).
    void SetKeyColor(COLORREF key) {
        key_ = key;
        cacheValid_ = false;
    }
    // Keeps the frame's DIB pixels between paints (for a picture painted many times per frame, such as a
    // gliding one); off by default, so a window holds no second copy of its picture.
    void KeepPixels(bool on) {
        keep_ = on;
        cacheValid_ = false;
        if (!on) cache_ = {};
    }

    bool empty() const { return animation_.empty(); }
    int width() const { return animation_.width(); }
    int height() const { return animation_.height(); }

    // Shows the next frame when it is due; true when the picture changed.
    bool Update(DWORD now) {
        const bool changed = animation_.Update(now);
        if (changed) cacheValid_ = false;
        return changed;
    }
    // Milliseconds until the next frame is due; nullopt when the picture will not change any more.
    std::optional<DWORD> NextFrameIn(DWORD now) const { return animation_.NextFrameIn(now); }
    // Goes on after the window was hidden.
    void Resume(DWORD now) { animation_.Resume(now); }

    // Stretches the current frame over `dest` (the whole client area of a GIF window).
    void Paint(HDC dc, const RECT& dest) const;

private:
    core::GifAnimation animation_;
    COLORREF key_ = RGB(0, 0, 255);
    bool keep_ = false;
    mutable bool cacheValid_ = false;
    mutable std::vector<std::uint32_t> cache_;
};

}  // namespace loopster
