// The picture of a GIF window: its animation stretched over the whole client area, with the GIF's
// transparent pixels in the window's key colour so that the desktop shows through them. Each frame is
// composed when it is due; only the file's bytes, the canvas and one DIB of the GIF's size are held.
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
    void SetKeyColor(COLORREF key);

    bool empty() const { return animation_.empty(); }
    int width() const { return animation_.width(); }
    int height() const { return animation_.height(); }

    // Shows the next frame when it is due; true when the picture changed.
    bool Update(DWORD now);
    // Milliseconds until the next frame is due; nullopt when the picture will not change any more.
    std::optional<DWORD> NextFrameIn(DWORD now) const { return animation_.NextFrameIn(now); }
    // Goes on after the window was hidden.
    void Resume(DWORD now) { animation_.Resume(now); }

    void Paint(HDC dc, const RECT& client) const;

private:
    void Convert();

    core::GifAnimation animation_;
    std::vector<std::uint32_t> pixels_;  // 32-bit top-down DIB of the GIF's size
    COLORREF key_ = RGB(0, 0, 255);
};

}  // namespace loopster
