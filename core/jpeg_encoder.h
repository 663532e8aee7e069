// A baseline JPEG writer for saved and mailed memo pictures. The system's codec cannot be relied on for the
// quality: Wine's WIC encoder accepts "ImageQuality" and writes quality 75 whatever it is given.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/argb_bitmap.h"

namespace core {

// The quantisation tables of a quality 0..100 (clamped; 0 counts as 1), in natural (row-major) order:
// the JPEG standard's example luminance and chrominance tables scaled the usual way (5000 / q below 50,
// 200 - 2q from 50 on), so readers that estimate a file's quality find the same number.
struct JpegQuantTables {
    std::array<std::uint8_t, 64> luma{};
    std::array<std::uint8_t, 64> chroma{};
};
JpegQuantTables JpegQuantTablesForQuality(int quality);

// Code lengths (1..16) for symbols with the given frequencies, by the JPEG standard's procedure for
// Huffman tables (Annex K.2): counts[i] is the number of codes of length i + 1, symbols lists the used
// symbols by increasing length. Every code fits in 16 bits and none is all ones.
struct JpegHuffmanTable {
    std::array<std::uint8_t, 16> counts{};
    std::vector<std::uint8_t> symbols;
};
JpegHuffmanTable BuildJpegHuffmanTable(const std::array<std::uint32_t, 256>& frequencies);

// The picture as a baseline JFIF file: YCbCr without chroma subsampling (text in screen captures stays
// sharp), Huffman tables fitted to the picture. Alpha is not stored; each pixel's colour is written as it
// is. Empty for an empty picture or one wider or taller than 65535 pixels.
std::vector<std::uint8_t> EncodeJpeg(const ArgbBitmap& picture, int quality);

}  // namespace core
