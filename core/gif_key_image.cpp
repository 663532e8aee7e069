/*
 * Converts composed ARGB frames into key-coloured DIB pixels for a colour-keyed window.
 */
#include "core/gif_key_image.h"

#include <algorithm>
#include <cstddef>

namespace core {

void ToKeyedDibPixels(std::span<const std::uint32_t> argb, std::uint32_t keyBgr,
                      std::span<std::uint32_t> dib) {
    const std::uint32_t key = KeyColorToDibPixel(keyBgr);
    const std::size_t count = std::min(argb.size(), dib.size());
    const std::uint32_t* src = argb.data();
    std::uint32_t* dst = dib.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = src[i];
        // Any nonzero alpha counts as opaque: the alpha byte is cleared and the RGB kept; only
        // alpha 0 takes the key colour.
        dst[i] = (p >> 24) ? (p & 0x00FFFFFFu) : key;
    }
}

}  // namespace core
