// The GIF codec Loopster plays and rewrites its files with: block index, LZW decoding, playback and the
// background rewrite, plus the check that decides whether a file is a GIF at all.
#pragma once

#include <cstdint>
#include <span>

#include "core/gif_frame_decoder.h"
#include "core/gif_player.h"
#include "core/gif_reader.h"
#include "core/gif_rewrite.h"

namespace core {

// The GIF check: the file is a GIF when its first frame decodes completely. Returns why it is not.
GifError CheckGif(std::span<const std::uint8_t> bytes, const GifLimits& limits = {});

inline bool IsGif(std::span<const std::uint8_t> bytes) {
    return CheckGif(bytes) == GifError::None;
}

}  // namespace core
