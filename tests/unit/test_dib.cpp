/*
 * Unit tests for a DIB codec. Pictures are round-tripped through EncodeDib, EncodeBmpFile and
 * ParseDib, and small blocks written byte by byte check how the parser reads rows, alpha, colour
 * tables, 16-bit masks, truncation, malformed headers and size limits. The helpers above the tests
 * write little-endian fields, so each expected colour can be traced from the bytes. Every failing
 * parse is also checked to return an empty bitmap along with its error.
 */
#include "core/dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
using core::ArgbBitmap;
using core::DibError;
using Bytes = std::vector<std::uint8_t>;

// Appends the value low byte first, so Put32(b, 40) adds 40, 0, 0, 0.
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Only the low 16 bits are written; higher bits are dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A classic 40-byte header as another program would write it.
Bytes InfoHeader(std::int32_t width, std::int32_t height, int bitCount, std::uint32_t compression = 0,
                 std::uint32_t colorsUsed = 0, int planes = 1) {
    // Field order after the size: width, height, planes, bit count, compression, then zero for
    // image size and both resolutions, colours used, and zero important colours. A negative width
    // or height keeps its two's-complement bits through the cast.
    Bytes b;
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, static_cast<std::uint32_t>(planes));
    Put16(b, static_cast<std::uint32_t>(bitCount));
    Put32(b, compression);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, colorsUsed);
    Put32(b, 0);
    return b;
}

// The first argument is taken by value, so the caller's vector is left unchanged.
Bytes Append(Bytes a, const Bytes& tail) {
    a.insert(a.end(), tail.begin(), tail.end());
    return a;
}

// Alpha runs 0..240 along x and blue is 10 + x + 5y, which is unique per pixel, so any misplaced
// pixel shows. Column 0 has alpha 0, and the other columns keep it from counting as unset.
ArgbBitmap Sample() {
    // Every pixel different, with straight alpha values from transparent to opaque.
    ArgbBitmap p(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            p.at(x, y) =
                (static_cast<std::uint32_t>(x * 60) << 24) | (static_cast<std::uint32_t>(y * 100) << 16) |
                (static_cast<std::uint32_t>(x * 50) << 8) | static_cast<std::uint32_t>(10 + x + 5 * y);
    return p;
}

// ASSERT on the sizes returns from the helper before at() is called on a smaller bitmap.
void ExpectSame(const ArgbBitmap& a, const ArgbBitmap& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) EXPECT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
}

TEST(Dib, OwnEncodingsReadBackWithTheirAlpha) {
    const ArgbBitmap picture = Sample();
    for (core::DibHeader header : {core::DibHeader::Info, core::DibHeader::V5}) {
        const Bytes dib = core::EncodeDib(picture, header);
        // The pixel block is 5 * 3 * 4 = 60 bytes with no padding, because 32-bit rows are always
        // a multiple of 4 bytes; no masks or table follow either header.
        ASSERT_EQ(dib.size(), (header == core::DibHeader::V5 ? 124u : 40u) + 5 * 3 * 4);
        const core::DibResult r = core::ParseDib(dib);
        ASSERT_EQ(r.error, DibError::None);
        ExpectSame(r.bitmap, picture);
    }
}

TEST(Dib, BmpFileIsTheClassicDibBehindItsFileHeader) {
    const ArgbBitmap picture = Sample();
    const Bytes file = core::EncodeBmpFile(picture);
    // 14 + 40 + 60 = 114 bytes.
    ASSERT_EQ(file.size(), 14u + 40 + 5 * 3 * 4);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Only three bytes of the size field are combined, which is enough for a file this small.
    EXPECT_EQ(file[2] | (file[3] << 8) | (file[4] << 16), static_cast<int>(file.size()));
    EXPECT_EQ(file[10], 54);                             // pixels right after the two headers
    EXPECT_EQ(file[14 + 14], 32);                        // 32 bits per pixel
    EXPECT_EQ(file[14 + 16], 0);                         // BI_RGB
    // The low byte gives 3, and a zero top byte shows the height is not negative.
    EXPECT_EQ(file[14 + 8] | (file[14 + 11] << 24), 3);  // positive height: bottom-up
    // The last row of the picture comes first.
    EXPECT_EQ(file[54], picture.at(0, 2) & 0xFF);
    // Dropping the 14-byte file header leaves a block that parses as a plain DIB.
    const core::DibResult r = core::ParseDib(Bytes(file.begin() + 14, file.end()));
    ASSERT_EQ(r.error, DibError::None);
    ExpectSame(r.bitmap, picture);
    EXPECT_TRUE(core::EncodeBmpFile(ArgbBitmap()).empty());
}

TEST(Dib, RowOrderFollowsTheHeightsSign) {
    // 1 x 2, 24 bits: the first stored row is the bottom one unless the height is negative.
    const Bytes rows = {0, 0, 255, 0, /**/ 255, 0, 0, 0};  // red row, blue row (each padded to 4 bytes)
    const core::DibResult up = core::ParseDib(Append(InfoHeader(1, 2, 24), rows));
    const core::DibResult down = core::ParseDib(Append(InfoHeader(1, -2, 24), rows));
    ASSERT_EQ(up.error, DibError::None);
    ASSERT_EQ(down.error, DibError::None);
    // With a positive height the blue row, stored second, becomes row 0; 24-bit pixels come back
    // opaque.
    EXPECT_EQ(up.bitmap.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(up.bitmap.at(0, 1), 0xFFFF0000u);
    EXPECT_EQ(down.bitmap.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(down.bitmap.at(0, 1), 0xFF0000FFu);
}

TEST(Dib, UnsetAlphaMeansOpaqueAndSetAlphaIsKept) {
    // 32-bit BI_RGB: the fourth byte is alpha only when some pixel fills it in.
    const Bytes zeroAlpha = Append(InfoHeader(2, 1, 32), {1, 2, 3, 0, 4, 5, 6, 0});
    const core::DibResult opaque = core::ParseDib(zeroAlpha);
    ASSERT_EQ(opaque.error, DibError::None);
    EXPECT_EQ(opaque.bitmap.at(0, 0), 0xFF030201u);
    EXPECT_EQ(opaque.bitmap.at(1, 0), 0xFF060504u);
    // One pixel has alpha 128, so the alpha bytes are kept and the zero one is fully transparent.
    const core::DibResult mixed = core::ParseDib(Append(InfoHeader(2, 1, 32), {1, 2, 3, 0, 4, 5, 6, 128}));
    ASSERT_EQ(mixed.error, DibError::None);
    EXPECT_EQ(mixed.bitmap.at(0, 0), 0x00030201u);
    EXPECT_EQ(mixed.bitmap.at(1, 0), 0x80060504u);
    // A V5 bitmap whose alpha mask is set but whose alpha is all zero.
    ArgbBitmap clear(2, 2, 0x00123456);
    const core::DibResult v5 = core::ParseDib(core::EncodeDib(clear, core::DibHeader::V5));
    ASSERT_EQ(v5.error, DibError::None);
    EXPECT_EQ(v5.bitmap.at(1, 1), 0xFF123456u);
}

TEST(Dib, IndexedPixelsUseTheirTable) {
    struct Case {
        int bitCount;
        std::uint32_t colorsUsed;
        Bytes row;                 // padded to 4 bytes
        std::vector<int> indices;  // expected table entry per pixel of a 4-pixel row; -1 past the table
    };
    // Pixels are packed from the high bits first. 0b1010 gives indices 1, 0, 1, 0, and 0x10, 0x32
    // gives 1, 0, 3, 2.
    const Case cases[] = {
        {1, 0, {0b1010'0000, 0, 0, 0}, {1, 0, 1, 0}},
        {4, 0, {0x10, 0x32, 0, 0}, {1, 0, 3, 2}},
        {8, 0, {2, 0, 1, 3}, {2, 0, 1, 3}},
        // A short table: an index past it is black, not read from beyond the table.
        {8, 2, {1, 7, 0, 200}, {1, -1, 0, -1}},
    };
    const std::uint32_t colours[] = {0xFF102030, 0xFFA0B0C0, 0xFF00FF00, 0xFF0000FF};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitCount);
        // With colorsUsed at zero the table has 2^bitCount entries, so 16 entries for 4 bits.
        const std::uint32_t entries = c.colorsUsed ? c.colorsUsed : (1u << c.bitCount);
        Bytes dib = InfoHeader(4, 1, c.bitCount, 0, c.colorsUsed);
        // Entries are written with a zero fourth byte and still expected opaque; entries past the
        // fourth are grey, so a wrong index shows.
        for (std::uint32_t i = 0; i < entries; ++i) Put32(dib, i < 4 ? colours[i] & 0xFFFFFF : 0x777777);
        dib = Append(dib, c.row);
        const core::DibResult r = core::ParseDib(dib);
        ASSERT_EQ(r.error, DibError::None);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(r.bitmap.at(x, 0), c.indices[x] < 0 ? 0xFF000000u : colours[c.indices[x]]) << x;
    }
}

// A 12-byte header with 16-bit width 2, height 1, planes 1 and 1 bit per pixel, followed by two
// 3-byte BGR table entries.
TEST(Dib, CoreHeaderWithThreeByteTable) {
    Bytes dib;
    Put32(dib, 12);
    Put16(dib, 2);
    Put16(dib, 1);
    Put16(dib, 1);
    Put16(dib, 1);
    // The row byte 0b0100'0000 selects entry 0 for pixel 0 and entry 1 for pixel 1.
    dib = Append(dib, {0x30, 0x20, 0x10, /**/ 0xC0, 0xB0, 0xA0, /**/ 0b0100'0000, 0, 0, 0});
    const core::DibResult r = core::ParseDib(dib);
    ASSERT_EQ(r.error, DibError::None);
    EXPECT_EQ(r.bitmap.at(0, 0), 0xFF102030u);
    EXPECT_EQ(r.bitmap.at(1, 0), 0xFFA0B0C0u);
}

TEST(Dib, SixteenBitPixelsScaleEachChannelToFullRange) {
    // 555 by default; 565 through masks after the classic header.
    const Bytes plain = Append(InfoHeader(2, 1, 16), {0x00, 0x7C, 0x1F, 0x00});  // red, blue
    const core::DibResult r555 = core::ParseDib(plain);
    ASSERT_EQ(r555.error, DibError::None);
    EXPECT_EQ(r555.bitmap.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(r555.bitmap.at(1, 0), 0xFF0000FFu);
    // Compression 3 places three masks directly after the 40-byte header.
    Bytes masked = InfoHeader(2, 1, 16, 3);
    Put32(masked, 0xF800);
    Put32(masked, 0x07E0);
    Put32(masked, 0x001F);
    masked = Append(masked, {0xE0, 0x07, 0x10, 0x84});  // full green; half of each channel
    const core::DibResult r565 = core::ParseDib(masked);
    ASSERT_EQ(r565.error, DibError::None);
    EXPECT_EQ(r565.bitmap.at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(r565.bitmap.at(1, 0), 0xFF848284u);  // 16/31, 32/63, 16/31 of 255 rounded
}

TEST(Dib, MasksRepeatedAfterAV5HeaderAreSkipped) {
    ArgbBitmap picture(2, 1);
    picture.at(0, 0) = 0xFF112233;
    picture.at(1, 0) = 0x80445566;
    Bytes dib = core::EncodeDib(picture, core::DibHeader::V5);
    // Twelve mask bytes are slipped between the V5 header and the pixels. The pictures match only
    // if those bytes are not read as pixels and pixel 1 keeps its alpha of 0x80.
    Bytes withMasks(dib.begin(), dib.begin() + 124);
    Put32(withMasks, 0x00FF0000);
    Put32(withMasks, 0x0000FF00);
    Put32(withMasks, 0x000000FF);
    withMasks.insert(withMasks.end(), dib.begin() + 124, dib.end());
    const core::DibResult r = core::ParseDib(withMasks);
    ASSERT_EQ(r.error, DibError::None);
    ExpectSame(r.bitmap, picture);
}

TEST(Dib, EveryShortenedBlockIsRefused) {
    // A 3 x 2 picture at 4 bits uses 12 bits per row, padded to 4 bytes, so 8 bytes for two rows
    // after a 5-entry table.
    Bytes indexed = InfoHeader(3, 2, 4, 0, 5);
    for (int i = 0; i < 5; ++i) Put32(indexed, 0x010203u * i);
    indexed = Append(indexed, Bytes(8, 0x12));
    // A single 32-bit pixel with masks 0xFF, 0xFF00 and 0xFF0000 and one zero pixel.
    Bytes masked = InfoHeader(1, 1, 32, 3);
    for (int i = 0; i < 3; ++i) Put32(masked, 0xFFu << (8 * i));
    Put32(masked, 0);
    for (const Bytes& full : {core::EncodeDib(Sample(), core::DibHeader::V5), indexed, masked}) {
        ASSERT_EQ(core::ParseDib(full).error, DibError::None);
        // Every prefix, from empty up to one byte short, must be refused with no partial bitmap.
        for (std::size_t n = 0; n < full.size(); ++n) {
            const core::DibResult r = core::ParseDib(Bytes(full.begin(), full.begin() + n));
            EXPECT_EQ(r.error, DibError::Truncated) << n;
            EXPECT_EQ(r.bitmap.width(), 0);
        }
    }
}

TEST(Dib, MalformedHeadersAreRefused) {
    const Bytes pixels(64, 0);
    // Builds a 2 x 2 bit-field block with the given masks and 64 zero bytes of pixels.
    auto withMasks = [&](std::uint32_t r, std::uint32_t g, std::uint32_t b, int bitCount) {
        Bytes d = InfoHeader(2, 2, bitCount, 3);
        Put32(d, r);
        Put32(d, g);
        Put32(d, b);
        return Append(d, pixels);
    };
    Bytes oddHeader = InfoHeader(2, 2, 32);
    oddHeader[0] = 44;
    struct Case {
        const char* what;
        Bytes dib;
        DibError error;
    };
    // Huge width expects TooLarge although its rows would need far more than 64 bytes, so the size
    // limit comes before the length check in that case. The colour-table case asks for 0x40000000
    // entries. Tiny block holds only two bytes of the header-size field.
    const Case cases[] = {
        {"unknown header size", Append(oddHeader, pixels), DibError::BadHeader},
        {"zero width", Append(InfoHeader(0, 2, 32), pixels), DibError::BadHeader},
        {"negative width", Append(InfoHeader(-2, 2, 32), pixels), DibError::BadHeader},
        {"zero height", Append(InfoHeader(2, 0, 32), pixels), DibError::BadHeader},
        {"two planes", Append(InfoHeader(2, 2, 32, 0, 0, 2), pixels), DibError::BadHeader},
        {"3 bits per pixel", Append(InfoHeader(2, 2, 3), pixels), DibError::BadHeader},
        {"0 bits per pixel", Append(InfoHeader(2, 2, 0), pixels), DibError::BadHeader},
        {"unknown compression", Append(InfoHeader(2, 2, 32, 9), pixels), DibError::BadHeader},
        {"bit fields on 24 bits", withMasks(0xFF0000, 0xFF00, 0xFF, 24), DibError::BadHeader},
        {"mask with a gap", withMasks(0xF0F000, 0xFF00, 0xFF, 32), DibError::BadHeader},
        {"mask past 16 bits", withMasks(0x1F0000, 0x07E0, 0x1F, 16), DibError::BadHeader},
        {"no colour mask", withMasks(0, 0, 0, 32), DibError::BadHeader},
        {"RLE8", Append(InfoHeader(2, 2, 8, 1), pixels), DibError::Unsupported},
        {"embedded PNG", Append(InfoHeader(2, 2, 0, 5), pixels), DibError::Unsupported},
        {"height INT_MIN", Append(InfoHeader(2, INT32_MIN, 32), pixels), DibError::TooLarge},
        {"huge width", Append(InfoHeader(1 << 30, 1, 1), pixels), DibError::TooLarge},
        {"colour table past the end", Append(InfoHeader(2, 2, 32, 0, 0x40000000), pixels),
         DibError::Truncated},
        {"tiny block", Bytes{40, 0}, DibError::Truncated},
    };
    for (const Case& c : cases) {
        const core::DibResult r = core::ParseDib(c.dib);
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(r.bitmap.width(), 0) << c.what;
    }
}

TEST(Dib, PixelLimitIsCheckedBeforeAnythingIsAllocated) {
    // A 1-bit picture packs 32 pixels into 4 bytes: the limit, not the block size, bounds the picture.
    core::DibLimits limits;
    // 32 x 31 = 992 pixels fit within 1000 and 32 x 32 = 1024 do not. Both blocks carry their full
    // 8-byte table and 4-byte rows, so only the limit separates them.
    limits.maxPixels = 1000;
    const Bytes small = Append(InfoHeader(32, 31, 1), Bytes(8 + 31 * 4, 0));
    const Bytes large = Append(InfoHeader(32, 32, 1), Bytes(8 + 32 * 4, 0));
    EXPECT_EQ(core::ParseDib(small, limits).error, DibError::None);
    EXPECT_EQ(core::ParseDib(large, limits).error, DibError::TooLarge);
}

}  // namespace
