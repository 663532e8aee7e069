/*
 * Pixel passes over ARGB bitmaps that key colours out: a whole-value band swap for memo-only
 * copies, a per-channel tolerance key for stamps, and an exact corner-colour key for clipboard
 * stamps. Bounds are scaled in tenths with DivRoundHalfEven.
 */
#include "core/memo_color_key.h"

#include "core/round_half_even.h"

namespace core {

namespace {
constexpr std::uint32_t kCanvasBackground = 0x01FFFFFF;
constexpr std::uint32_t kTransparentWhite = 0x00FFFFFF;

std::uint32_t ScaledBound(std::uint32_t value, std::int64_t tenths) {
    return static_cast<std::uint32_t>(DivRoundHalfEven(static_cast<std::int64_t>(value) * tenths, 10));
}
}  // namespace

PixelBand ChangeBackColorBand(std::uint32_t col) {
    // Worked: for col 0x00FFFFFF the base is 0x01FFFFFF = 33554431. That gives low 26843545 (from
    // 26843544.8) and high 40265317 (from 40265317.2).
    const std::uint32_t b = col == kCanvasBackground ? kTransparentWhite : kCanvasBackground;
    return {ScaledBound(b, 8), ScaledBound(b, 12)};
}

void ChangeBackColor(ArgbBitmap& bitmap, std::uint32_t col) {
    const PixelBand band = ChangeBackColorBand(col);
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint32_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x)
            if (p[x] >= band.low && p[x] <= band.high) p[x] = col;
    }
}

// Worked: channel 25 gives 22.5 and 27.5, which round half to even to 22 and 28. Channel 255 gives
// 230 to 280, so any value from 230 up matches.
ChannelRange KeyChannelRange(int keyChannel) {
    return {static_cast<int>(DivRoundHalfEven(keyChannel * 9, 10)),
            static_cast<int>(DivRoundHalfEven(keyChannel * 11, 10))};
}

void MakeColorTransparent(ArgbBitmap& bitmap, std::uint32_t key) {
    const ChannelRange r = KeyChannelRange((key >> 16) & 0xFF);
    const ChannelRange g = KeyChannelRange((key >> 8) & 0xFF);
    const ChannelRange b = KeyChannelRange(key & 0xFF);
    auto in = [](const ChannelRange& range, std::uint32_t v) {
        return static_cast<int>(v) >= range.low && static_cast<int>(v) <= range.high;
    };
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint32_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            const std::uint32_t v = p[x];
            // Keyed pixels become fully transparent; all others get alpha 0xFF, so no pixel is
            // left partly transparent.
            if (in(r, (v >> 16) & 0xFF) && in(g, (v >> 8) & 0xFF) && in(b, v & 0xFF))
                p[x] = 0;
            else
                p[x] = v | 0xFF000000u;
        }
    }
}

std::uint32_t StampColorKey(const ArgbBitmap& capture) {
    if (capture.width() <= 0 || capture.height() <= 0) return 0;
    // Column 3 or else the last column, and row three from the bottom or else row 0.
    const int x = capture.width() > 3 ? 3 : capture.width() - 1;
    const int y = capture.height() >= 3 ? capture.height() - 3 : 0;
    return capture.at(x, y);
}

}  // namespace core

namespace core {

void KeyOutCornerColor(ArgbBitmap& bitmap) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return;
    // Only the low 24 bits form the key, so pixels that differ from the corner in alpha alone are
    // cleared too.
    const std::uint32_t key = bitmap.row(bitmap.height() - 1)[0] & 0x00FFFFFF;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::uint32_t* p = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x)
            if ((p[x] & 0x00FFFFFF) == key) p[x] = 0;
    }
}

}  // namespace core
