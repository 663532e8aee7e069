// Device-independent bitmaps as the clipboard carries them (CF_DIB, CF_DIBV5: a header, colour masks or a
// colour table, then the pixel rows) and as a BMP file holds them behind its 14-byte file header.
// A clipboard bitmap comes from another program: it is read within the bytes given and a header that does
// not describe them is refused.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/argb_bitmap.h"

namespace core {

enum class DibError {
    None,
    Truncated,    // fewer bytes than the header, its colour table or its pixel rows need
    BadHeader,    // sizes, plane count, bit count or masks that describe no picture
    Unsupported,  // a valid but compressed layout (RLE, embedded JPEG or PNG)
    TooLarge,     // more pixels than the limit
};

struct DibLimits {
    // 64 Mpixels (256 MB as ARGB): far above any screen, far below what a 32-bit process can hold.
    std::int64_t maxPixels = std::int64_t{1} << 26;
    int maxSide = 32768;
};

struct DibResult {
    ArgbBitmap bitmap;  // empty unless error is None
    DibError error = DibError::None;
};

// Reads a packed DIB (header, masks, colour table, pixels) into straight ARGB. Headers of 12 (core),
// 40, 52, 56, 108 and 124 bytes; 1, 4, 8, 16, 24 and 32 bits per pixel; BI_RGB and BI_BITFIELDS (also
// BI_ALPHABITFIELDS); rows bottom-up or top-down. Alpha comes from an alpha mask or from the fourth byte of
// 32-bit BI_RGB pixels; when there is none, or when every alpha value is 0 (programs that leave it unset),
// the picture is opaque.
DibResult ParseDib(std::span<const std::uint8_t> packed, const DibLimits& limits = {});

// A packed DIB of the picture: 32 bits per pixel, bottom-up. Classic 40-byte header with BI_RGB (the
// alpha byte carried in each pixel's fourth byte), or a BITMAPV5HEADER with BI_BITFIELDS and an alpha mask
// (sRGB) that says the alpha is meant. Empty for an empty picture.
enum class DibHeader { Info, V5 };
std::vector<std::uint8_t> EncodeDib(const ArgbBitmap& picture, DibHeader header);

// A 32-bit BMP file: the 14-byte file header and the classic 40-byte BI_RGB DIB. Empty for an empty picture.
std::vector<std::uint8_t> EncodeBmpFile(const ArgbBitmap& picture);

}  // namespace core
