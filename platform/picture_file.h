// Picture files written with the system's image codecs (WIC), and the memo's saved-picture formats.
#pragma once
#include <string>

#include "core/argb_bitmap.h"

namespace platform {

// Writes the picture as a PNG with its alpha channel; false when the file cannot be written (nothing
// half-written is left behind).
bool SavePng(const core::ArgbBitmap& picture, const std::wstring& path);

// The same with a compression level 0..9 (core::PngCompressionLevel). WIC's PNG encoder has no deflate
// level, only the row filter: level 0 writes unfiltered rows (the quickest write), every other level lets the
// encoder choose the filter per row (the smallest file). Out-of-range levels are clamped.
bool SavePng(const core::ArgbBitmap& picture, const std::wstring& path, int compressionLevel);

// Writes the picture as a baseline JPEG of quality 0..100 (core::JpegQuality; clamped), with the standard's
// tables scaled by the quality so that other programs report the same figure. JPEG has no alpha: each
// pixel's colour is written as it is. False when the file cannot be written; nothing half-written is left.
bool SaveJpeg(const core::ArgbBitmap& picture, const std::wstring& path, int quality);

// Writes the picture as a 32-bit BMP (BI_RGB, the alpha byte kept in each pixel); false as above.
bool SaveBmp(const core::ArgbBitmap& picture, const std::wstring& path);

// A memo picture saved by the extension of its path (core::PictureFormatForPath) with the encoder settings
// of the compression slider (0..99).
enum class PictureSaveResult {
    Saved,
    NoFormat,  // the extension selects no picture format: nothing was written
    Failed,    // the file could not be written: nothing half-written is left
};
PictureSaveResult SaveMemoPicture(const core::ArgbBitmap& picture, const std::wstring& path,
                                  double compression);

// Reads a picture file into straight ARGB; an empty picture when it cannot be read.
core::ArgbBitmap LoadArgb(const std::wstring& path);

}  // namespace platform
