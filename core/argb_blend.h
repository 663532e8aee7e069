// Source-over blending of straight (non-premultiplied) ARGB pixels, as drawing onto the memo layer does.
#pragma once
#include <cstdint>

namespace core {

// `src` laid over `dst`, both straight 0xAARRGGBB. An opaque source gives its own value exactly and a fully
// transparent one leaves `dst` as it was, so the layer's exact background values survive.
inline std::uint32_t BlendSourceOver(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24;
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const std::uint32_t da = dst >> 24;
    if (da == 0) return src;
    // Weights in 1/65025: the source counts sa * 255, what shows of the destination da * (255 - sa).
    const std::uint32_t ws = sa * 255u;
    const std::uint32_t wd = da * (255u - sa);
    const std::uint32_t total = ws + wd;
    const std::uint32_t oa = (total + 127u) / 255u;
    std::uint32_t out = oa << 24;
    // One division for the three channels: each quotient below 2^24 / total lies at least 1 / total (over
    // 1.5e-5) from the next whole number unless it is one, and the product with the reciprocal is within
    // 1e-8 of it, so the small lift gives exactly the integer quotient.
    const double inv = 1.0 / static_cast<double>(total);
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t sc = (src >> shift) & 0xFFu;
        const std::uint32_t dc = (dst >> shift) & 0xFFu;
        const std::uint32_t n = sc * ws + dc * wd + total / 2;
        out |= static_cast<std::uint32_t>(static_cast<double>(n) * inv + 1e-7) << shift;
    }
    return out;
}

}  // namespace core
