#include "core/bilinear.h"

#include <algorithm>
#include <cmath>

namespace core {

std::uint32_t SampleBilinear(const ArgbBitmap& src, double x, double y) {
    if (!(std::isfinite(x) && std::isfinite(y))) return 0;
    const double fx = std::floor(x), fy = std::floor(y);
    if (fx < -1 || fy < -1 || fx >= src.width() || fy >= src.height()) return 0;
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const auto sx = static_cast<std::uint32_t>(std::lround((x - fx) * 256));
    const auto sy = static_cast<std::uint32_t>(std::lround((y - fy) * 256));
    auto pick = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < src.width() && py < src.height() ? src.at(px, py) : 0u;
    };
    return Mix4(pick(ix, iy), pick(ix + 1, iy), pick(ix, iy + 1), pick(ix + 1, iy + 1),
                (256 - sx) * (256 - sy), sx * (256 - sy), (256 - sx) * sy, sx * sy);
}

ArgbBitmap Stretched(const ArgbBitmap& src, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (src.width() == width && src.height() == height) return src;
    ArgbBitmap out(width, height, 0);
    if (src.width() == 0 || src.height() == 0) return out;
    // Pixel centres map onto pixel centres: the new pixel x's centre lies at (x + 0.5) / width of the way
    // across, which is that fraction of the old width, half a pixel back for the old centre.
    const double kx = static_cast<double>(src.width()) / width,
                 ky = static_cast<double>(src.height()) / height;
    for (int y = 0; y < height; ++y) {
        const double sy = std::clamp((y + 0.5) * ky - 0.5, 0.0, src.height() - 1.0);
        for (int x = 0; x < width; ++x) {
            const double sx = std::clamp((x + 0.5) * kx - 0.5, 0.0, src.width() - 1.0);
            out.at(x, y) = SampleBilinear(src, sx, sy);
        }
    }
    return out;
}

}  // namespace core
