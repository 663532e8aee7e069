#include "core/argb_blend.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Source over by its definition: weights in 1/65025, each channel the rounded integer quotient.
std::uint32_t ByDivision(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24, da = dst >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    if (da == 0) return src;
    const std::uint32_t ws = sa * 255u, wd = da * (255u - sa), total = ws + wd;
    std::uint32_t out = ((total + 127u) / 255u) << 24;
    for (int s = 0; s <= 16; s += 8) {
        const std::uint32_t sc = (src >> s) & 0xFFu, dc = (dst >> s) & 0xFFu;
        out |= ((sc * ws + dc * wd + total / 2) / total) << s;
    }
    return out;
}

// The blend computes its three quotients through one reciprocal: every alpha pair, channels across their
// range (equal channels, where the quotient is a whole number, included), give the quotients exactly.
TEST(ArgbBlend, SourceOverGivesTheExactRoundedQuotients) {
    long differ = 0;
    for (std::uint32_t sa = 0; sa <= 255; ++sa)
        for (std::uint32_t da = 0; da <= 255; ++da)
            for (std::uint32_t sc = 0; sc <= 255; sc += 15)
                for (std::uint32_t dc = 0; dc <= 255; dc += 17) {
                    const std::uint32_t src = (sa << 24) | (sc << 16) | ((255 - sc) << 8) | dc;
                    const std::uint32_t dst = (da << 24) | (dc << 16) | (sc << 8) | ((sc + dc) & 0xFF);
                    differ += core::BlendSourceOver(dst, src) != ByDivision(dst, src);
                }
    EXPECT_EQ(differ, 0);
    // The layer's exact values: an opaque source, a transparent one, and the near-transparent background.
    EXPECT_EQ(core::BlendSourceOver(0x01FFFFFF, 0xFF123456), 0xFF123456u);
    EXPECT_EQ(core::BlendSourceOver(0x01FFFFFF, 0x00123456), 0x01FFFFFFu);
}

}  // namespace
