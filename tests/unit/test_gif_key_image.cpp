/*
 * Tests conversion of pixels to a colour-keyed DIB. KeyColorToDibPixel swaps the key's red and
 * blue bytes and drops its top byte. ToKeyedDibPixels writes the key for pixels whose alpha is
 * zero and otherwise the pixel with its alpha byte cleared, stopping at the shorter of input and
 * output.
 */
#include "core/gif_key_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(GifKeyImage, KeyColourTurnsFromWireOrderToDibOrder) {
    EXPECT_EQ(core::KeyColorToDibPixel(16711680), 0x000000FFu);    // blue, the default key
    EXPECT_EQ(core::KeyColorToDibPixel(0x000000FF), 0x00FF0000u);  // red
    EXPECT_EQ(core::KeyColorToDibPixel(0x00123456), 0x00563412u);
    EXPECT_EQ(core::KeyColorToDibPixel(0xAB123456), 0x00563412u);  // stray high byte ignored
}

TEST(GifKeyImage, TransparentPixelsTakeTheKeyAndOthersTheirOwnColour) {
    // A partial alpha such as 0x80 still counts as opaque, while 0x00FFFFFF, white with zero
    // alpha, takes the key like the all-zero pixel.
    const std::vector<std::uint32_t> argb = {0x00000000, 0xFFFF0000, 0x00FFFFFF, 0xFF0000FF, 0x80102030};
    std::vector<std::uint32_t> dib(argb.size(), 0xDEADBEEF);
    core::ToKeyedDibPixels(argb, 0x0000FF00, dib);  // green key
    EXPECT_EQ(dib, (std::vector<std::uint32_t>{0x0000FF00, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x00102030}));
}

TEST(GifKeyImage, ShorterOutputIsFilledAsFarAsItGoes) {
    const std::vector<std::uint32_t> argb = {0xFF111111, 0xFF222222, 0xFF333333};
    std::vector<std::uint32_t> dib(2, 0);
    core::ToKeyedDibPixels(argb, 16711680, dib);
    EXPECT_EQ(dib, (std::vector<std::uint32_t>{0x00111111, 0x00222222}));
}

}  // namespace
