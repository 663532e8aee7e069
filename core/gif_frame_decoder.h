// Decodes one frame's index data and hands it out row by row, in the order the file stores the rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/gif_lzw.h"
#include "core/gif_reader.h"

namespace core {

// Row of the frame rectangle that holds the `streamRow`-th stored row of an interlaced frame.
int GifInterlacedRow(int streamRow, int height);

struct GifRow {
    int y = 0;                              // row within the frame's rectangle
    std::span<const std::uint8_t> indices;  // shorter than the frame's width only for a damaged last row
};

class GifFrameDecoder {
public:
    // Decodes the frame into a buffer reused from frame to frame (one byte per pixel of the largest frame).
    void Start(std::span<const std::uint8_t> file, const GifFrame& frame);

    // False once every decoded row is out.
    bool Next(GifRow& row);

    // None when the frame decoded completely; Truncated or LzwInvalidCode when its data stopped early
    // (the rows up to there are still handed out).
    GifError error() const { return error_; }

    std::size_t workingBytes() const { return sizeof(*this) + indices_.capacity(); }

private:
    GifLzwDecoder lzw_;
    std::vector<std::uint8_t> indices_;
    std::size_t decoded_ = 0;
    int width_ = 0, height_ = 0, streamRow_ = 0;
    bool interlaced_ = false;
    GifError error_ = GifError::None;
};

}  // namespace core
