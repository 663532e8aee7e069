// Makes a GIF's background transparent by editing its blocks, leaving every other byte as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/gif_reader.h"

namespace core {

struct GifRewriteResult {
    GifError error = GifError::None;  // None: `bytes` holds the rewritten file
    std::vector<std::uint8_t> bytes;
    std::size_t framesChanged = 0;
    std::size_t framesSkipped = 0;  // frames whose bottom-left pixel could not be decoded
    // Colour (0x00RRGGBB) of the transparent index given to the last changed frame, when its table has it.
    std::optional<std::uint32_t> transparentColor;
};

// For every frame without transparency, sets the transparent index to the index of the frame's
// bottom-left pixel (x 0, y = frame height - 1 of the frame's own rectangle): amends the frame's graphic
// control extension, or inserts one (delay 0, no disposal, as an absent one means) before its image
// descriptor. Frames with transparency, delays, disposal, the loop count and every other byte stay as they
// were, except that a GIF87a header becomes GIF89a once an extension is added or changed. A frame whose
// bottom-left pixel cannot be decoded is left as it is.
GifRewriteResult MakeBackgroundTransparent(std::span<const std::uint8_t> bytes, const GifLimits& limits = {});

}  // namespace core
