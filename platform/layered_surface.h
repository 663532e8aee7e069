// What a per-pixel-alpha window shows: a premultiplied 32-bit BGRA picture handed to the window with
// UpdateLayeredWindowIndirect, naming only the rectangle that changed.
#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/handles.h"

namespace platform {

class LayeredSurface {
public:
    // Makes the picture w x h pixels (cleared to fully transparent); false when memory runs out.
    bool Resize(int w, int h);
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint32_t* Pixels() { return pixels_; }
    int Stride() const { return width_; }

    // Shows the picture in the window at `topLeft` (screen). With `dirty`, only that part changed and the
    // window keeps its place and size; the first present after a resize or move always sends everything.
    bool Present(HWND window, POINT topLeft, const RECT* dirty);

private:
    UniqueMemDc dc_;
    UniqueGdiObject bitmap_;
    HGDIOBJ oldBitmap_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool wholePending_ = true;
    POINT shownAt_{};
};

}  // namespace platform
