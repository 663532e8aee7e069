// A composed GIF frame turned into the pixels a colour-keyed window shows: the GIF's transparent pixels
// take the window's key colour, so the desktop shows through them.
#pragma once

#include <cstdint>
#include <span>

namespace core {

// A colour as Loopster keeps it (0x00BBGGRR, the wire format and the window colour) as a 32-bit DIB
// pixel (0x00RRGGBB in memory order B, G, R, unused).
constexpr std::uint32_t KeyColorToDibPixel(std::uint32_t bgr) {
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

// Writes `argb` (0xAARRGGBB, straight alpha as the GIF player composes it) into `dib` as 32-bit DIB
// pixels: pixels with alpha 0 become the key colour `keyBgr`, every other pixel its own colour, opaque.
// Both spans have the same length; a shorter `dib` is filled as far as it goes.
void ToKeyedDibPixels(std::span<const std::uint32_t> argb, std::uint32_t keyBgr,
                      std::span<std::uint32_t> dib);

}  // namespace core
