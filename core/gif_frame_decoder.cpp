/*
 * Start decodes a whole frame's LZW data at once, then Next hands out its rows. Start must come
 * before Next, and each Start rewinds the row cursor. The index buffer only grows, so the largest
 * frame seen sets its size.
 */
#include "core/gif_frame_decoder.h"

#include <algorithm>

namespace core {

int GifInterlacedRow(int streamRow, int height) {
    // Passes store rows 0, 8, 16...; 4, 12...; 2, 6...; 1, 3...
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        // This is the number of rows in the pass, rounded up. For height 10 the passes hold 2, 1,
        // 2 and 5 rows, so stream row 3 falls in the third pass and maps to row 2.
        const int rows = height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
        if (streamRow < rows) return kStart[pass] + streamRow * kStep[pass];
        streamRow -= rows;
    }
    // A stream row past the last pass maps to height, which lies outside the frame.
    return height;
}

void GifFrameDecoder::Start(std::span<const std::uint8_t> file, const GifFrame& frame) {
    width_ = frame.width;
    height_ = frame.height;
    interlaced_ = frame.interlaced;
    streamRow_ = 0;
    const std::size_t size = std::size_t{frame.width} * frame.height;
    if (indices_.size() < size) indices_.resize(size);
    const auto result = lzw_.Decode(file, frame.dataOffset, frame.dataEnd, frame.minCodeSize,
                                    std::span(indices_.data(), size));
    decoded_ = result.count;
    // Any shortfall is Truncated, whether the end code came early or the data ran out, unless the
    // decoder stopped at a bad code.
    error_ = result.count == size                                ? GifError::None
             : result.state == GifLzwDecoder::State::InvalidCode ? GifError::LzwInvalidCode
                                                                 : GifError::Truncated;
}

bool GifFrameDecoder::Next(GifRow& row) {
    if (streamRow_ >= height_) return false;
    const std::size_t start = static_cast<std::size_t>(streamRow_) * width_;
    // Stops at the first row without a decoded index; a zero-width frame hands out nothing.
    if (width_ == 0 || start >= decoded_) return false;
    row.y = interlaced_ ? GifInterlacedRow(streamRow_, height_) : streamRow_;
    row.indices = std::span<const std::uint8_t>(indices_.data() + start,
                                                std::min<std::size_t>(width_, decoded_ - start));
    ++streamRow_;
    return true;
}

}  // namespace core
