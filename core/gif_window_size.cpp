#include "core/gif_window_size.h"

#include <algorithm>
#include <cstdint>

namespace core {

namespace {

int ClampSide(int v) {
    return std::clamp(v, 0, kGifWindowMaxClient);
}

// height / width rounded to single precision (round half to even), as m / 2^shift. Done in integers so
// that every build rounds the same way, whatever precision its floating-point unit keeps.
struct SingleRatio {
    std::uint64_t mantissa = 0;  // 2^23 <= mantissa < 2^24, or 0
    int shift = 0;
};

SingleRatio RatioInSingle(int height, int width) {
    if (height == 0) return {};
    const std::uint64_t h = static_cast<std::uint64_t>(height), w = static_cast<std::uint64_t>(width);
    // Both sides are at most 2^15, so 23 + 15 bits of shift keep h << shift within 53 bits.
    int shift = 0;
    while (((h << shift) / w) < (std::uint64_t{1} << 23)) ++shift;
    const std::uint64_t num = h << shift;
    std::uint64_t m = num / w;
    const std::uint64_t twiceRest = 2 * (num % w);
    if (twiceRest > w || (twiceRest == w && (m & 1))) ++m;
    if (m == (std::uint64_t{1} << 24)) {
        m >>= 1;
        --shift;
    }
    return {m, shift};
}

// ratio * width rounded to the nearest integer, halves to the even neighbour; the product is exact.
std::int64_t RoundHalfEven(const SingleRatio& r, int width) {
    if (r.mantissa == 0 || width <= 0) return 0;
    const std::uint64_t product = r.mantissa * static_cast<std::uint64_t>(width);
    std::uint64_t whole = product >> r.shift;
    const std::uint64_t fraction = product & ((std::uint64_t{1} << r.shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (r.shift - 1);
    if (fraction > half || (fraction == half && (whole & 1))) ++whole;
    return static_cast<std::int64_t>(whole);
}

int Enlarged(int side) {
    return ClampSide(side + kGifWindowWheelStep);
}

int Shrunk(int side) {
    if (side <= kGifWindowMinWheelSide) return side;
    return std::max(side - kGifWindowWheelStep, kGifWindowMinWheelSide);
}

}  // namespace

ClientSize WheelSizedClient(ClientSize client, int wheelDelta, WheelSide side) {
    const int width = ClampSide(client.width);
    const int height = ClampSide(client.height);
    const bool enlarge = wheelDelta < 0;
    switch (side) {
        case WheelSide::Width:
            return {enlarge ? Enlarged(width) : Shrunk(width), height};
        case WheelSide::Height:
            return {width, enlarge ? Enlarged(height) : Shrunk(height)};
        case WheelSide::Both:
            break;
    }
    const int newWidth = enlarge ? Enlarged(width) : Shrunk(width);
    if (width == 0) return {newWidth, height};
    const std::int64_t newHeight = RoundHalfEven(RatioInSingle(height, width), newWidth);
    return {newWidth, static_cast<int>(std::min<std::int64_t>(newHeight, kGifWindowMaxClient))};
}

GifLoadSizing DecideGifLoadSizing(bool firstChanged, bool fileExistedOnStart, bool isWPChange) {
    if (!firstChanged && fileExistedOnStart) return {true, true, isWPChange};
    if (isWPChange) return {true, firstChanged, false};
    return {false, firstChanged, false};
}

bool GifWindowDragStarts(Point pressedAt, Point now) {
    const auto dx = static_cast<std::int64_t>(now.x) - pressedAt.x;
    const auto dy = static_cast<std::int64_t>(now.y) - pressedAt.y;
    return dx > kGifWindowDragThreshold || -dx > kGifWindowDragThreshold || dy > kGifWindowDragThreshold ||
           -dy > kGifWindowDragThreshold;
}

}  // namespace core
