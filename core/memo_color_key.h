// Colour rules that turn parts of a captured or copied picture transparent: the canvas-background swap of
// memo-only copies and the colour key of stamps.
#pragma once
#include <cstdint>

#include "core/argb_bitmap.h"

namespace core {

// Inclusive band of whole 32-bit pixel values.
struct PixelBand {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    friend bool operator==(const PixelBand&, const PixelBand&) = default;
};

// The band ChangeBackColor replaces: 0.8 to 1.2 times the background it swaps away from (0x00FFFFFF when
// col is the canvas background 0x01FFFFFF, else 0x01FFFFFF), rounded half to even.
PixelBand ChangeBackColorBand(std::uint32_t col);

// Every pixel whose whole value lies in ChangeBackColorBand(col) becomes col. With col 0x00FFFFFF the canvas
// background and near-transparent pixels become fully transparent, leaving only the memos.
void ChangeBackColor(ArgbBitmap& bitmap, std::uint32_t col);

// Inclusive range of one colour channel that counts as the key: 0.9 to 1.1 times the key's channel,
// rounded half to even.
struct ChannelRange {
    int low = 0;
    int high = 0;
    friend bool operator==(const ChannelRange&, const ChannelRange&) = default;
};
ChannelRange KeyChannelRange(int keyChannel);

// Stamp colour key (key is 0x..RRGGBB; its top byte is ignored, like every pixel's alpha while scanning):
// a pixel whose red, green and blue each lie in KeyChannelRange of the key's channel becomes 0x00000000,
// every other pixel keeps its colour and becomes opaque.
void MakeColorTransparent(ArgbBitmap& bitmap, std::uint32_t key);

// The stamp's key colour: the captured pixel at (3, height - 3), near the lower-left corner where the
// background shows. A capture too small for that point uses its nearest pixel; an empty one gives 0.
std::uint32_t StampColorKey(const ArgbBitmap& capture);

}  // namespace core

namespace core {

// A clipboard picture made a stamp: every pixel of exactly the bottom-left pixel's colour (alpha ignored)
// becomes 0x00000000, the way a bitmap marked transparent by its corner colour is written as a PNG; the
// other pixels stay as they are.
void KeyOutCornerColor(ArgbBitmap& bitmap);

}  // namespace core
