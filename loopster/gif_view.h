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
    void SetKeyColor(COLORREF key) { key_ = key; }

    bool empty() const { return animation_.empty(); }
    int width() const { return animation_.width(); }
    int height() const { return animation_.height(); }

    // Shows the next frame when it is due; true when the picture changed.
    bool Update(DWORD now) { return animation_.Update(now); }
    // Milliseconds until the next frame is due; nullopt when the picture will not change any more.
    std::optional<DWORD> NextFrameIn(DWORD now) const { return animation_.NextFrameIn(now); }
    // Goes on after the window was hidden.
    void Resume(DWORD now) { animation_.Resume(now); }

    void Paint(HDC dc, const RECT& client) const;

private:
    core::GifAnimation animation_;
    COLORREF key_ = RGB(0, 0, 255);
};

}  // namespace loopster
