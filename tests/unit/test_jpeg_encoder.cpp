/*
 * Checks the JPEG encoder in layers: quantization tables scaled by a quality number, Huffman
 * tables built from symbol counts, and the marker layout and byte stuffing of a whole file. It
 * also checks that empty pictures give no bytes and that a real decoder reads the result. Smooth
 * makes the gradient picture shared by the encoding tests. ImageMagickRead writes a file and runs
 * the external tools, so that test is skipped where they are absent.
 */
#include "core/jpeg_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

// The scale is 100 % at quality 50, 50 % at 75 and 500 % at 10. Each entry is clamped to 1..255.
// Qualities at or below 1 match 0, and qualities at or above 100 give all ones.
TEST(JpegQuantTables, ScaleTheStandardTablesByQuality) {
    const core::JpegQuantTables q50 = core::JpegQuantTablesForQuality(50);
    EXPECT_EQ(q50.luma[0], 16);  // the standard's tables themselves
    EXPECT_EQ(q50.luma[63], 99);
    EXPECT_EQ(q50.chroma[0], 17);
    EXPECT_EQ(q50.chroma[63], 99);
    const core::JpegQuantTables q75 = core::JpegQuantTablesForQuality(75);
    EXPECT_EQ(q75.luma[0], 8);  // 16 x 50 %
    EXPECT_EQ(q75.luma[1], 6);  // 11 x 50 % = 5.5 rounds up
    const core::JpegQuantTables q10 = core::JpegQuantTablesForQuality(10);
    EXPECT_EQ(q10.luma[0], 80);      // 16 x 500 %
    EXPECT_EQ(q10.chroma[63], 255);  // 495 is more than 8 bits hold
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(core::JpegQuantTablesForQuality(100).luma[i], 1);
        EXPECT_EQ(core::JpegQuantTablesForQuality(1).luma[i], core::JpegQuantTablesForQuality(0).luma[i]);
        EXPECT_EQ(core::JpegQuantTablesForQuality(200).chroma[i], 1);
    }
}

// Code lengths from a table's counts, per symbol.
std::vector<int> Lengths(const core::JpegHuffmanTable& t) {
    // counts[l-1] is how many symbols have a code of length l, and the symbols are listed in that
    // order. Walking lengths 1..16 therefore assigns each listed symbol its length. k must finish
    // at symbols.size(), or counts and symbols disagree.
    std::vector<int> length(256, 0);
    std::size_t k = 0;
    for (int l = 1; l <= 16; ++l)
        for (int n = 0; n < t.counts[l - 1]; ++n) length[t.symbols.at(k++)] = l;
    EXPECT_EQ(k, t.symbols.size());
    return length;
}

TEST(JpegHuffman, CodesFitSixteenBitsLeaveTheAllOnesCodeAndFollowFrequency) {
    // The four cases are one used symbol, two wildly unequal ones, 162 mixed frequencies, and a
    // doubling run that forces the 16-bit limit.
    std::array<std::uint32_t, 256> one{}, two{}, spread{}, steep{};
    one[0x42] = 7;
    two[0] = 1, two[255] = 1000;
    // i * 37 % 101 gives 0..100, so the frequencies are 1..101 with many repeats.
    for (int i = 0; i < 162; ++i) spread[i] = 1 + static_cast<std::uint32_t>(i * 37 % 101);
    // Doubling frequencies make a tree 30 deep unless it is limited.
    for (int i = 0; i < 30; ++i) steep[i * 3] = 1u << i;
    for (const auto* freq : {&one, &two, &spread, &steep}) {
        const core::JpegHuffmanTable t = core::BuildJpegHuffmanTable(*freq);
        const std::vector<int> length = Lengths(t);
        std::uint64_t kraft = 0;  // in units of 2^-16
        for (int s = 0; s < 256; ++s) {
            EXPECT_EQ(length[s] > 0, (*freq)[s] > 0) << s;  // exactly the used symbols get codes
            // A code of length l uses 2^(16-l) units: length 1 takes 32768 and length 16 takes 1.
            // A full code set would sum to exactly 65536.
            if (length[s]) kraft += std::uint64_t{1} << (16 - length[s]);
        }
        EXPECT_LT(kraft, 65536u);  // room is left for the all-ones code, which is never used
        // A more frequent symbol may never get a longer code than a less frequent one.
        for (int a = 0; a < 256; ++a)
            for (int b = 0; b < 256; ++b)
                if (length[a] && length[b] && (*freq)[a] > (*freq)[b]) {
                    EXPECT_LE(length[a], length[b]);
                }
    }
    // Symbol 0 has frequency 1, the smallest in the steep case, so it is the one pushed to the
    // 16-bit cap.
    EXPECT_EQ(Lengths(core::BuildJpegHuffmanTable(steep))[0], 16);
}

// Red ramps with x, green with y and blue with x+y, each over 0..255 and fully opaque. The max(1,
// …) guards avoid dividing by zero when the width or height is 1.
core::ArgbBitmap Smooth(int w, int h) {
    core::ArgbBitmap p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = 0xFF000000u | static_cast<std::uint32_t>((x * 255 / std::max(1, w - 1)) << 16) |
                         static_cast<std::uint32_t>((y * 255 / std::max(1, h - 1)) << 8) |
                         static_cast<std::uint32_t>((x + y) * 255 / std::max(1, w + h - 2));
    return p;
}

// A 17 x 9 picture at quality 75 is used so the frame size and table values can be checked by
// number.
TEST(JpegEncoder, WritesABaselineFileWithTheQualitysTables) {
    const core::ArgbBitmap picture = Smooth(17, 9);
    const Bytes file = core::EncodeJpeg(picture, 75);
    ASSERT_GT(file.size(), 4u);
    EXPECT_EQ(file[0], 0xFF);
    EXPECT_EQ(file[1], 0xD8);
    EXPECT_EQ(file[file.size() - 2], 0xFF);
    EXPECT_EQ(file[file.size() - 1], 0xD9);
    // Walk the markers up to the scan.
    std::size_t at = 2, scan = 0;
    bool sawFrame = false, sawTables = false;
    while (at + 4 <= file.size() && !scan) {
        ASSERT_EQ(file[at], 0xFF) << at;
        const int marker = file[at + 1];
        // The two-byte big-endian length counts itself but not the FF and marker bytes. That is
        // why the next segment starts at at + 2 + length.
        const std::size_t length = (file[at + 2] << 8) | file[at + 3];
        // In the SOF0 segment, at+4 is the sample precision, followed by height, width and the
        // component count.
        if (marker == 0xC0) {
            sawFrame = true;
            EXPECT_EQ((file[at + 5] << 8) | file[at + 6], 9);  // height
            EXPECT_EQ((file[at + 7] << 8) | file[at + 8], 17);
            EXPECT_EQ(file[at + 9], 3);
        }
        // In the DQT segment, at+4 holds precision and table id, and the 64 values start at at+5
        // in zig-zag order.
        if (marker == 0xDB) {
            sawTables = true;
            EXPECT_EQ(file[at + 5], 8);  // first zig-zag entry: 16 at quality 75
            EXPECT_EQ(file[at + 6], 6);  // then row 0 column 1: 11
            EXPECT_EQ(file[at + 7], 6);  // then row 1 column 0: 12
        }
        // The entropy-coded data starts right after the SOS header. Setting scan also ends the
        // walk.
        if (marker == 0xDA) scan = at + 2 + length;
        at += 2 + length;
    }
    EXPECT_TRUE(sawFrame);
    EXPECT_TRUE(sawTables);
    ASSERT_GT(scan, 0u);
    // In the entropy-coded data every 0xFF byte is stuffed with a 0x00.
    for (std::size_t i = scan; i + 2 < file.size(); ++i)
        if (file[i] == 0xFF) {
            // The bound i + 2 < size keeps the closing FF D9 out of the check. ++i steps over the
            // stuffed byte so it is not examined again.
            EXPECT_EQ(file[++i], 0x00) << i;
        }
}

// Both a default bitmap and a zero-width one must yield no bytes at all, not a header-only file.
TEST(JpegEncoder, NothingForAnEmptyPicture) {
    EXPECT_TRUE(core::EncodeJpeg(core::ArgbBitmap(), 50).empty());
    EXPECT_TRUE(core::EncodeJpeg(core::ArgbBitmap(0, 5), 50).empty());
}

// ImageMagick's reading of our files: the picture's colours within the loss the quality allows, and the
// quality it estimates from the tables.
struct Decoded {
    std::string rgb;
    std::string quality;
};
// Writes the bytes to a temporary file. It then runs convert to get raw 8-bit RGB and identify %Q
// to get the estimated quality, with stderr discarded. Any open failure returns an empty Decoded,
// so the size assertion below fails instead of reading garbage.
Decoded ImageMagickRead(const Bytes& file, const std::string& name) {
    const std::string path = ::testing::TempDir() + "jpeg_" + name + ".jpg";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return {};
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    Decoded d;
    for (auto [command, into] :
         {std::pair{"/usr/bin/convert '" + path + "' -depth 8 rgb:- 2>/dev/null", &d.rgb},
          std::pair{"/usr/bin/identify -format %Q '" + path + "' 2>/dev/null", &d.quality}}) {
        std::FILE* p = ::popen(command.c_str(), "r");
        if (!p) return {};
        for (int c; (c = std::fgetc(p)) != EOF;) into->push_back(static_cast<char>(c));
        ::pclose(p);
    }
    std::remove(path.c_str());
    return d;
}

TEST(JpegEncoder, ImageMagickReadsThePictureAndItsQuality) {
    // The test is skipped, not failed, when convert is missing.
    if (std::system("test -x /usr/bin/convert") != 0) GTEST_SKIP() << "ImageMagick is not installed";
    struct Case {
        int w, h, quality;
        double meanError, maxError;  // per channel, 0..255
    };
    // Allowed error grows as quality falls. At quality 1, a worst-case channel error of 255 is
    // accepted.
    const Case cases[] = {
        {1, 1, 100, 1.5, 3},     {8, 8, 100, 1.5, 4},   {9, 7, 95, 2.0, 8},      {17, 33, 90, 2.5, 12},
        {160, 120, 75, 3.0, 40}, {64, 48, 50, 4.0, 60}, {64, 48, 10, 12.0, 120}, {40, 30, 1, 40.0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " q" << c.quality);
        const core::ArgbBitmap picture = Smooth(c.w, c.h);
        const Decoded d = ImageMagickRead(core::EncodeJpeg(picture, c.quality), std::to_string(c.quality));
        // identify's estimate must equal the requested quality exactly, so the written tables must
        // match the scaled ones.
        EXPECT_EQ(d.quality, std::to_string(c.quality));
        ASSERT_EQ(d.rgb.size(), static_cast<std::size_t>(c.w) * c.h * 3);
        double sum = 0, worst = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                for (int ch = 0; ch < 3; ++ch) {
                    // Channel 0 shifts by 16 (red), 1 by 8 (green) and 2 by 0 (blue), matching
                    // convert's RGB byte order.
                    const int want = static_cast<int>(picture.at(x, y) >> (16 - 8 * ch)) & 0xFF;
                    const int got =
                        static_cast<unsigned char>(d.rgb[(static_cast<std::size_t>(y) * c.w + x) * 3 + ch]);
                    sum += std::abs(want - got);
                    worst = std::max<double>(worst, std::abs(want - got));
                }
        EXPECT_LE(sum / (c.w * c.h * 3), c.meanError);
        EXPECT_LE(worst, c.maxError);
    }
}

// File size must rise strictly with quality. previous starts at 0, so the first size only needs to
// be non-zero.
TEST(JpegEncoder, LowerQualityMakesSmallerFiles) {
    const core::ArgbBitmap picture = Smooth(200, 150);
    std::size_t previous = 0;
    for (int q : {1, 10, 30, 50, 75, 90, 100}) {
        const std::size_t size = core::EncodeJpeg(picture, q).size();
        EXPECT_GT(size, previous) << q;
        previous = size;
    }
}

}  // namespace
