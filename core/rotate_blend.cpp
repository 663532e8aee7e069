#include "core/rotate_blend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/argb_blend.h"
#include "core/layer_compose.h"

namespace core {
namespace {

struct Turn {
    double cos;
    double sin;
};

// Quarter turns are exact, so a picture turned by 90 degrees keeps every pixel.
Turn TurnOf(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    if (d == 0) return {1, 0};
    if (d == 90) return {0, 1};
    if (d == 180) return {-1, 0};
    if (d == 270) return {0, -1};
    const double rad = d * std::numbers::pi / 180.0;
    return {std::cos(rad), std::sin(rad)};
}

int CeilWhole(double v) {
    // Rounding noise of the sine and cosine must not add a pixel.
    const double r = std::round(v);
    return static_cast<int>(std::fabs(v - r) < 1e-6 ? r : std::ceil(v));
}

}  // namespace

SizeI RotatedBounds(int width, int height, double degrees) {
    if (width <= 0 || height <= 0 || !std::isfinite(degrees)) return {};
    const Turn t = TurnOf(degrees);
    const double c = std::fabs(t.cos), s = std::fabs(t.sin);
    return {CeilWhole(width * c + height * s), CeilWhole(width * s + height * c)};
}

Rect BlendRotatedCentred(ArgbBitmap& dst, const ArgbBitmap& src, double degrees, RectF frame) {
    const SizeI q = RotatedBounds(src.width(), src.height(), degrees);
    if (q.width == 0 || q.height == 0) return {};
    // A frame far off the layer (or not a number) would overflow the pixel range; it shows nothing anyway.
    const double reach = 2.0 * std::max({dst.width(), dst.height(), q.width, q.height});
    const double cx = frame.left + frame.width / 2.0, cy = frame.top + frame.height / 2.0;
    if (!(std::fabs(cx) <= reach && std::fabs(cy) <= reach)) return {};
    const int left = static_cast<int>(std::lround(frame.left + (frame.width - q.width) / 2.0));
    const int top = static_cast<int>(std::lround(frame.top + (frame.height - q.height) / 2.0));
    const Rect area = IntersectRect({left, top, left + q.width, top + q.height}, dst.bounds());
    if (IsEmpty(area)) return {};
    const Turn t = TurnOf(degrees);
    const double qcx = left + q.width / 2.0, qcy = top + q.height / 2.0;
    const double scx = src.width() / 2.0, scy = src.height() / 2.0;
    const double sw = src.width(), sh = src.height();
    const double x0 = area.left + 0.5 - qcx;
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = dst.row(y);
        const double vy = y + 0.5 - qcy;
        // Turning back by the angle finds the source pixel under this one (y grows downwards, so a positive
        // angle turns clockwise on screen). Along a row the source point moves by (cos, -sin) per pixel;
        // quarter turns step by whole pixels, so they stay exact.
        double u = t.cos * x0 + t.sin * vy + scx;
        double v = -t.sin * x0 + t.cos * vy + scy;
        for (int x = area.left; x < area.right; ++x, u += t.cos, v -= t.sin) {
            // Inside the source, truncation is the floor.
            if (!(u >= 0 && v >= 0 && u < sw && v < sh)) continue;
            const std::uint32_t p = src.at(static_cast<int>(u), static_cast<int>(v));
            if (p >> 24) row[x] = BlendSourceOver(row[x], p);
        }
    }
    return area;
}

void TurnIntoPremultiplied(const ArgbBitmap& src, double degrees, int width, int height,
                           std::uint32_t* surface, int surfaceStride) {
    if (width <= 0 || height <= 0) return;
    for (int y = 0; y < height; ++y)
        std::fill_n(surface + static_cast<std::ptrdiff_t>(y) * surfaceStride, width, 0u);
    const SizeI q = RotatedBounds(src.width(), src.height(), degrees);
    if (q.width == 0 || q.height == 0) return;
    // The same placement as BlendRotatedCentred with the whole surface as the frame.
    const int left = static_cast<int>(std::lround((width - q.width) / 2.0));
    const int top = static_cast<int>(std::lround((height - q.height) / 2.0));
    const Rect area = IntersectRect({left, top, left + q.width, top + q.height}, {0, 0, width, height});
    const Turn t = TurnOf(degrees);
    const double qcx = left + q.width / 2.0, qcy = top + q.height / 2.0;
    const double scx = src.width() / 2.0, scy = src.height() / 2.0;
    const double sw = src.width(), sh = src.height();
    const double x0 = area.left + 0.5 - qcx;
    for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* row = surface + static_cast<std::ptrdiff_t>(y) * surfaceStride;
        const double vy = y + 0.5 - qcy;
        double u = t.cos * x0 + t.sin * vy + scx;
        double v = -t.sin * x0 + t.cos * vy + scy;
        for (int x = area.left; x < area.right; ++x, u += t.cos, v -= t.sin) {
            if (!(u >= 0 && v >= 0 && u < sw && v < sh)) continue;
            const std::uint32_t p = src.at(static_cast<int>(u), static_cast<int>(v));
            // Over a transparent surface, source over gives the source itself.
            if (p >> 24) row[x] = Premultiply(p);
        }
    }
}

}  // namespace core
