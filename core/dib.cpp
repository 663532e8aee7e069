/*
 * Reads packed DIBs (a BITMAPINFOHEADER-family header, optional masks and colour table, then pixel
 * rows) into an ArgbBitmap, and writes 32-bit DIBs and BMP files. ReadLayout checks the header
 * against the block's size and the caller's limits. It records in a Layout where the table and
 * pixels lie and how each channel is packed. ParseDib then decodes row by row from that Layout
 * alone. EncodeDib writes bottom-up 32-bit rows behind a 40- or 124-byte header, and EncodeBmpFile
 * puts a 14-byte file header in front of the 40-byte form.
 */
#include "core/dib.h"

#include <bit>
#include <cstdlib>

namespace core {
namespace {

// Values of the header's compression field: RLE, JPEG and PNG are refused as Unsupported, and any
// value outside the three accepted ones as BadHeader.
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiJpeg = 4, kBiPng = 5,
                        kBiAlphaBitfields = 6;
constexpr std::uint32_t kLcsSrgb = 0x73524742;  // 'sRGB'
constexpr std::uint32_t kLcsGmImages = 4;
// 96 dots per inch is about 3780 per metre (96 / 0.0254 = 3779.5).
constexpr std::int32_t kPixelsPerMetre96Dpi = 3780;

// Little-endian reads with no bounds check: callers check the block's size first.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// One colour channel of a BI_BITFIELDS pixel: a contiguous run of bits scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // Channels wider than 8 bits keep their top 8; narrower ones scale with rounding, so a 5-bit
    // 31 gives 255 and a 5-bit 16 gives (16 * 255 + 15) / 31 = 132.
    std::uint32_t Read(std::uint32_t pixel) const {
        if (bits == 0) return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        if (bits == 8) return v;
        if (bits > 8) return v >> (bits - 8);
        const std::uint32_t max = (1u << bits) - 1;
        return (v * 255 + max / 2) / max;
    }
};

// False for a mask with gaps or with bits beyond the pixel's size: such a header describes no picture.
bool MakeChannel(std::uint32_t mask, int bitCount, Channel& out) {
    // Cleared first, so a zero mask leaves bits at 0, which Read turns into 0.
    out = {};
    if (mask == 0) return true;
    // With 16-bit pixels, a mask such as 0x10000 has a bit past the pixel and is refused.
    if (bitCount < 32 && (mask >> bitCount) != 0) return false;
    const int shift = std::countr_zero(mask);
    const std::uint32_t run = mask >> shift;
    if ((run & (run + 1)) != 0) return false;  // not of the form 0..01..1
    out = {mask, shift, std::popcount(run)};
    return true;
}

// Callers pass each part in 0..255, which Channel::Read and the byte reads give, so no part spills
// into the next.
std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Where ParseDib finds everything, with offsets counted from the block's start; the sides are
// 64-bit, so negating the height and multiplying the sides cannot overflow.
struct Layout {
    std::int64_t width = 0, height = 0;
    bool topDown = false;
    int bitCount = 0;
    bool bitfields = false;
    Channel red, green, blue, alpha;
    bool hasAlpha = false;
    std::size_t paletteAt = 0;
    std::size_t paletteCount = 0;  // entries to use for indexed pixels
    std::size_t paletteEntry = 4;  // bytes per entry: 3 in core headers
    std::size_t pixelsAt = 0;
    std::size_t stride = 0;
};

DibError ReadLayout(std::span<const std::uint8_t> b, const DibLimits& limits, Layout& l) {
    if (b.size() < 4) return DibError::Truncated;
    const std::uint32_t headerSize = U32(b, 0);
    std::uint32_t compression = kBiRgb, colorsUsed = 0, planes = 0;
    // The 12-byte core header has 16-bit unsigned sides, no compression field or colour count, and
    // 3-byte table entries.
    if (headerSize == 12) {
        if (b.size() < 12) return DibError::Truncated;
        l.width = U16(b, 4);
        l.height = U16(b, 6);
        planes = U16(b, 8);
        l.bitCount = static_cast<int>(U16(b, 10));
        l.paletteEntry = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
               headerSize == 124) {
        if (b.size() < headerSize) return DibError::Truncated;
        l.width = static_cast<std::int32_t>(U32(b, 4));
        l.height = static_cast<std::int32_t>(U32(b, 8));
        planes = U16(b, 12);
        l.bitCount = static_cast<int>(U16(b, 14));
        compression = U32(b, 16);
        colorsUsed = U32(b, 32);
    } else {
        return DibError::BadHeader;
    }
    if (compression == kBiRle8 || compression == kBiRle4 || compression == kBiJpeg || compression == kBiPng)
        return DibError::Unsupported;
    if (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields)
        return DibError::BadHeader;
    if (planes != 1) return DibError::BadHeader;
    const int bc = l.bitCount;
    if (bc != 1 && bc != 4 && bc != 8 && bc != 16 && bc != 24 && bc != 32) return DibError::BadHeader;
    if (headerSize == 12 && bc != 1 && bc != 4 && bc != 8 && bc != 24) return DibError::BadHeader;
    l.bitfields = compression != kBiRgb;
    // Masks are accepted only for 16- and 32-bit pixels.
    if (l.bitfields && bc != 16 && bc != 32) return DibError::BadHeader;

    if (l.height < 0) {
        l.topDown = true;
        l.height = -l.height;  // INT32_MIN is fine in 64 bits and then fails the size limit
    }
    // Zero or negative widths, and zero heights, are refused.
    if (l.width <= 0 || l.height <= 0) return DibError::BadHeader;
    // Both sides are at most 2^31 here, so their product fits in 64 bits.
    if (l.width > limits.maxSide || l.height > limits.maxSide || l.width * l.height > limits.maxPixels)
        return DibError::TooLarge;

    std::size_t at = headerSize;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    if (l.bitfields) {
        const std::size_t count = compression == kBiAlphaBitfields ? 4 : 3;
        if (headerSize == 40) {
            // The classic header is followed by the masks.
            if (b.size() < at + 4 * count) return DibError::Truncated;
            for (std::size_t i = 0; i < count; ++i) masks[i] = U32(b, at + 4 * i);
            at += 4 * count;
        } else {
            // Larger headers hold the colour masks in their own fields at bytes 40..51, and from
            // the 56-byte header on, the alpha mask at byte 52.
            for (std::size_t i = 0; i < 3; ++i) masks[i] = U32(b, 40 + 4 * i);
            if (headerSize >= 56) masks[3] = U32(b, 52);
        }
    } else if (bc == 16) {
        // Without bitfields, 16-bit pixels have 5 bits per colour, and 32-bit pixels also get an
        // alpha mask, so an alpha byte left at 0 throughout is repaired after decoding.
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bc == 32) {
        masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF, masks[3] = 0xFF000000;
    }
    if (bc == 16 || bc == 32) {
        if (!MakeChannel(masks[0], bc, l.red) || !MakeChannel(masks[1], bc, l.green) ||
            !MakeChannel(masks[2], bc, l.blue) || !MakeChannel(masks[3], bc, l.alpha))
            return DibError::BadHeader;
        if (masks[0] == 0 && masks[1] == 0 && masks[2] == 0) return DibError::BadHeader;
        l.hasAlpha = masks[3] != 0;
    }

    // Indexed pixels use a colour table (all entries of the bit count when the header says 0); other
    // pixels may carry an optional table for palette displays, skipped here.
    std::uint64_t tableEntries = colorsUsed;
    // In a 40-byte header, 4 bits with a count of 0 gives 16 entries; 8 bits with a count of 300
    // uses 256 entries but still skips all 300 (1200 bytes) before the pixels.
    if (bc <= 8) {
        const std::uint64_t full = std::uint64_t{1} << bc;
        if (tableEntries == 0 || headerSize == 12) tableEntries = full;
        l.paletteCount = static_cast<std::size_t>(tableEntries < full ? tableEntries : full);
    }
    const std::uint64_t tableBytes = tableEntries * l.paletteEntry;
    // Rows are padded to whole 4-byte words: 3 pixels of 24 bits take (72 + 31) / 32 * 4 = 12
    // bytes.
    l.stride = static_cast<std::size_t>(((static_cast<std::uint64_t>(l.width) * bc + 31) / 32) * 4);
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(l.stride) * static_cast<std::uint64_t>(l.height);
    // The sums are in 64 bits; once this holds, every table and pixel read in ParseDib lies inside
    // the block.
    if (at + tableBytes + pixelBytes > b.size()) return DibError::Truncated;
    l.paletteAt = at;
    l.pixelsAt = static_cast<std::size_t>(at + tableBytes);
    // Some programs put the three masks after a V4/V5 header as well; the block's exact size shows it.
    if (l.bitfields && headerSize > 40 && tableBytes == 0 && b.size() == l.pixelsAt + 12 + pixelBytes)
        l.pixelsAt += 12;
    return DibError::None;
}

}  // namespace

DibResult ParseDib(std::span<const std::uint8_t> packed, const DibLimits& limits) {
    Layout l;
    if (const DibError e = ReadLayout(packed, limits, l); e != DibError::None) return {{}, e};
    const int w = static_cast<int>(l.width), h = static_cast<int>(l.height);
    DibResult result{ArgbBitmap(w, h), DibError::None};
    ArgbBitmap& out = result.bitmap;

    std::vector<std::uint32_t> palette(l.paletteCount);
    for (std::size_t i = 0; i < l.paletteCount; ++i) {
        const std::size_t e = l.paletteAt + i * l.paletteEntry;
        // Entries are stored blue, green, red (with a spare byte in 4-byte entries), and alpha is
        // set to 255.
        palette[i] = Argb(255, packed[e + 2], packed[e + 1], packed[e]);
    }

    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        // Bottom-up blocks store the last row first, so output row 0 comes from the block's last
        // row.
        const std::size_t srcRow = static_cast<std::size_t>(l.topDown ? y : h - 1 - y);
        const std::uint8_t* src = packed.data() + l.pixelsAt + srcRow * l.stride;
        std::uint32_t* dst = out.row(y);
        switch (l.bitCount) {
            case 1:
            case 4:
            case 8: {
                const int bc = l.bitCount;
                // Pixels fill each byte from its high bits: with 4 bits, x = 0 takes shift 4 and x
                // = 1 takes shift 0; with 1 bit, x = 0 takes shift 7.
                const int perByte = 8 / bc;
                const std::uint32_t indexMask = (1u << bc) - 1;
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t byte = src[x / perByte];
                    const int shift = 8 - bc * (x % perByte + 1);
                    const std::uint32_t index = (byte >> shift) & indexMask;
                    // An index past the table is drawn black rather than read past it.
                    dst[x] = index < palette.size() ? palette[index] : 0xFF000000u;
                }
                break;
            }
            case 24:
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* p = src + 3 * x;
                    dst[x] = Argb(255, p[2], p[1], p[0]);
                }
                break;
            default: {
                const bool wide = l.bitCount == 32;
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t v =
                        wide ? U32(packed, l.pixelsAt + srcRow * l.stride + 4 * static_cast<std::size_t>(x))
                             : U16(packed, l.pixelsAt + srcRow * l.stride + 2 * static_cast<std::size_t>(x));
                    const std::uint32_t a = l.hasAlpha ? l.alpha.Read(v) : 255;
                    // Any pixel with nonzero alpha shows that the channel is in use.
                    anyAlpha = anyAlpha || a != 0;
                    dst[x] = Argb(a, l.red.Read(v), l.green.Read(v), l.blue.Read(v));
                }
                break;
            }
        }
    }
    // An alpha channel that is 0 everywhere was never filled in: the picture is opaque, not invisible.
    if (l.hasAlpha && !anyAlpha)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.at(x, y) |= 0xFF000000u;
    return result;
}

std::vector<std::uint8_t> EncodeDib(const ArgbBitmap& picture, DibHeader header) {
    const std::uint64_t pixelBytes =
        static_cast<std::uint64_t>(picture.width()) * static_cast<std::uint64_t>(picture.height()) * 4;
    // An empty picture, or one with more than 0x7FFFFFFF bytes of pixels, gives an empty vector,
    // which EncodeBmpFile passes on.
    if (pixelBytes == 0 || pixelBytes > 0x7FFFFFFF) return {};
    const bool v5 = header == DibHeader::V5;
    std::vector<std::uint8_t> out;
    out.reserve((v5 ? 124 : 40) + static_cast<std::size_t>(pixelBytes));
    Put32(out, v5 ? 124 : 40);
    Put32(out, static_cast<std::uint32_t>(picture.width()));
    Put32(out, static_cast<std::uint32_t>(picture.height()));  // positive: bottom-up, what every reader takes
    Put16(out, 1);
    Put16(out, 32);
    // The 40-byte form has no mask fields, so it declares BI_RGB; the 124-byte form declares
    // BI_BITFIELDS and gives its masks.
    Put32(out, v5 ? kBiBitfields : kBiRgb);
    Put32(out, static_cast<std::uint32_t>(pixelBytes));
    Put32(out, kPixelsPerMetre96Dpi);
    Put32(out, kPixelsPerMetre96Dpi);
    Put32(out, 0);  // colours used
    Put32(out, 0);  // colours important
    // The fields beyond the first 40 bytes are 16 bytes of masks, 4 of colour space, 48 of end
    // points and gamma, 4 of intent and 12 of profile and reserved, making 124.
    if (v5) {
        // Alpha, red, green and blue in the order Argb packs them, the same masks ReadLayout
        // assumes for 32 bits without bitfields, so ParseDib reads a picture with any nonzero
        // alpha back unchanged.
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
        Put32(out, 0xFF000000);
        Put32(out, kLcsSrgb);
        out.insert(out.end(), 36 + 12, 0);  // end points and gamma: unused for sRGB
        Put32(out, kLcsGmImages);
        Put32(out, 0);  // profile data
        Put32(out, 0);  // profile size
        Put32(out, 0);  // reserved
    }
    // Rows are written last first, matching the positive height.
    for (int y = picture.height() - 1; y >= 0; --y) {
        const std::uint32_t* row = picture.row(y);
        // Put32 writes each value low byte first, giving blue, green, red, alpha in the block.
        for (int x = 0; x < picture.width(); ++x) Put32(out, row[x]);
    }
    return out;
}

std::vector<std::uint8_t> EncodeBmpFile(const ArgbBitmap& picture) {
    const std::vector<std::uint8_t> dib = EncodeDib(picture, DibHeader::Info);
    if (dib.empty()) return {};
    std::vector<std::uint8_t> out;
    out.reserve(14 + dib.size());
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(14 + dib.size()));
    Put32(out, 0);
    // The pixels start right after both headers, as the 40-byte form has no colour table.
    Put32(out, 14 + 40);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

}  // namespace core
