// How a GIF window's size and place follow the user: one wheel notch, the size a newly loaded GIF gives the
// window, and the travel after which a press on the picture becomes a drag of the window.
#pragma once

#include "core/geometry.h"

namespace core {

struct ClientSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

// Client sizes stay within what a window can have on the screen (sizes are 16-bit in window messages).
inline constexpr int kGifWindowMaxClient = 32767;
inline constexpr int kGifWindowWheelStep = 10;
// Shrinking by the wheel stops at this width (or height, with Y held).
inline constexpr int kGifWindowMinWheelSide = 50;

// Which side a wheel notch changes: both keeping the aspect ratio, the width (X held) or the height (Y held).
enum class WheelSide { Both, Width, Height };

// The client size after one wheel notch. A notch towards the user (delta < 0) enlarges by 10 pixels, one
// away shrinks by 10 but not below 50. Sizing both sides changes the width and gives the height the ratio
// height / width of the old size, taken in single precision, times the new width, rounded half to even.
// A shrink never enlarges a side already under 50 pixels; a window without width keeps its height.
ClientSize WheelSizedClient(ClientSize client, int wheelDelta, WheelSide side);

// Whether loading a GIF keeps the window's size or gives it the GIF's own size, and the flags after it.
struct GifLoadSizing {
    bool keepSize = false;
    bool firstChanged = false;  // the first load after start-up has happened
    bool isWPChange = false;    // a wallpaper set's bounds are still to be kept
};
// The first load at start-up of a file that existed then keeps the stored size; a load from a wallpaper
// set keeps the bounds the set gave; every other load takes the GIF's natural size.
GifLoadSizing DecideGifLoadSizing(bool firstChanged, bool fileExistedOnStart, bool isWPChange);

// The pointer may travel this far with the left button held before the window starts to move with it.
inline constexpr int kGifWindowDragThreshold = 5;
// True once the pointer lies more than the threshold away from the press, horizontally or vertically.
bool GifWindowDragStarts(Point pressedAt, Point now);

}  // namespace core
