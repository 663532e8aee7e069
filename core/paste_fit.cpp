/*
 * Works out the room on the overlay, whether a picture overflows it, the aspect-kept size that
 * fits, and where the pasted frame starts. FitSize computes in 64 bits so the cross-multiplied
 * sides cannot overflow.
 */
#include "core/paste_fit.h"

#include <cstdint>

#include "core/round_half_even.h"

namespace core {

namespace {
// A very thin picture keeps one pixel rather than vanishing into an empty frame.
int AtLeastOne(std::int64_t v) {
    return v < 1 ? 1 : static_cast<int>(v);
}
}  // namespace

PixelSize PasteLimit(int overlayWidth, int overlayHeight) {
    return {overlayWidth - 10, overlayHeight - 10};
}

bool NeedsFit(PixelSize picture, PixelSize limit) {
    return picture.width > limit.width || picture.height > limit.height;
}

PixelSize FitSize(PixelSize picture, PixelSize limit) {
    if (picture.width <= 0 || picture.height <= 0 || limit.width <= 0 || limit.height <= 0) return picture;
    const std::int64_t w = picture.width, h = picture.height, maxW = limit.width, maxH = limit.height;
    // W / MaxW > H / MaxH, compared exactly.
    const bool widthOverflowsMore = w * maxH > h * maxW;
    // For example, 2000x1000 into 1000x800: 2000*800 > 1000*1000, so the width is matched, giving
    // 1000x500.
    if (w > maxW && (h <= maxH || widthOverflowsMore))
        return {limit.width, AtLeastOne(DivRoundHalfEven(h * maxW, w))};
    // The height is matched when the width fits or the height overflows more.
    return {AtLeastOne(DivRoundHalfEven(w * maxH, h)), limit.height};
}

Point PasteFramePosition(Point pointerOnScreen, Point overlayOrigin, PixelSize frame, PixelSize limit) {
    Point p{pointerOnScreen.x - overlayOrigin.x, pointerOnScreen.y - overlayOrigin.y};
    // For example, limit width 1000, frame 300 and pointer x 800 give 705, so the frame's right
    // side lands at 1005, which is the overlay width minus 5.
    if (p.x + frame.width > limit.width) p.x = limit.width - frame.width + 5;
    if (p.y + frame.height > limit.height) p.y = limit.height - frame.height + 5;
    return p;
}

}  // namespace core
