/*
 * Parses the block index, then decodes the first frame row by row only to reach its end; the
 * decoder's error is the verdict.
 */
#include "core/gif_codec.h"

namespace core {

GifError CheckGif(std::span<const std::uint8_t> bytes, const GifLimits& limits) {
    const GifFile file = GifFile::Parse(bytes, limits);
    if (!file.usable()) return file.error;
    GifFrameDecoder decoder;
    decoder.Start(bytes, file.frames.front());
    GifRow row;
    while (decoder.Next(row)) {
    }
    return decoder.error();
}

}  // namespace core
