// Helpers shared by the GIF tests: reading back what our decoder makes of a frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/gif_codec.h"

namespace giftest {

// The frame's indices in display order as our decoder produces them; pixels it could not decode stay `fill`.
inline std::vector<std::uint8_t> DecodeIndices(std::span<const std::uint8_t> bytes,
                                               const core::GifFrame& frame, core::GifError* error = nullptr,
                                               std::uint8_t fill = 0) {
    std::vector<std::uint8_t> out(std::size_t{frame.width} * frame.height, fill);
    core::GifFrameDecoder decoder;
    decoder.Start(bytes, frame);
    core::GifRow row;
    while (decoder.Next(row)) {
        std::copy(row.indices.begin(), row.indices.end(), out.begin() + std::size_t{frame.width} * row.y);
    }
    if (error) *error = decoder.error();
    return out;
}

}  // namespace giftest
