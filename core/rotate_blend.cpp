#include "core/rotate_blend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/argb_blend.h"
#include "core/bilinear.h"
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

namespace {

// Calls put(pixel, source) for every pixel of `area` (rows from rowOf) whose centre, turned back by the
// angle about (qcx, qcy), lands where the source (centred on that point) shows; put leaves the pixel as it
// is for a fully transparent source. Turning back finds the point of the source under a destination pixel
// (y grows downwards, so a positive angle turns clockwise on screen); along a row the source point moves by
// (cos, -sin) per pixel. Each row's run is found first, so the walk along it needs no test per pixel, and
// steps in 16.16 fixed point. Quarter turns step by whole pixels and take the source pixel as it is, so they
// stay exact; with smooth sampling other angles blend the four source pixels around the point (bilinear),
// and the run reaches half a pixel past the source's edge, where the edge fades out.
template <typename RowOf, typename Put>
void WalkTurned(const ArgbBitmap& src, const Turn& t, const Rect& area, double qcx, double qcy,
                Sampling sampling, RowOf rowOf, Put put) {
    const bool smooth = sampling == Sampling::Smooth && !(t.cos == 0 || t.sin == 0);
    const double margin = smooth ? 0.5 : 0.0;
    const double scx = src.width() / 2.0, scy = src.height() / 2.0;
    const double sw = src.width(), sh = src.height();
    const double x0 = area.left + 0.5 - qcx;
    const int n = area.width();
    const int maxU = src.width() - 1, maxV = src.height() - 1;
    constexpr double kOne = 65536.0;
    // Fixed point holds 15 bits of whole pixels in 32 bits; larger pictures step in 64 bits.
    const bool wide = std::max(src.width(), src.height()) >= (1 << 14);
    for (int y = area.top; y < area.bottom; ++y) {
        const double vy = y + 0.5 - qcy;
        const double u0 = t.cos * x0 + t.sin * vy + scx;
        const double v0 = -t.sin * x0 + t.cos * vy + scy;
        auto inside = [&](int k) {
            const double u = u0 + t.cos * k, v = v0 - t.sin * k;
            if (smooth) return u > -margin && v > -margin && u < sw + margin && v < sh + margin;
            return u >= 0 && v >= 0 && u < sw && v < sh;
        };
        // k in [lo, hi): the source point within the source (widened by the margin), widened by one and then
        // trimmed with the exact test, so rounding neither adds nor drops a pixel at the run's ends.
        double lo = 0, hi = n;
        auto clip = [&](double start, double step, double limit) {
            if (step == 0) {
                if (!(start >= 0 && start < limit)) hi = lo;
                return;
            }
            double a = -start / step, b = (limit - start) / step;
            if (step < 0) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        clip(u0 + margin, t.cos, sw + 2 * margin);
        clip(v0 + margin, -t.sin, sh + 2 * margin);
        if (!(hi > lo)) continue;
        int k0 = std::max(0, static_cast<int>(std::floor(lo)) - 1);
        int k1 = std::min(n, static_cast<int>(std::ceil(hi)) + 1);
        while (k0 < k1 && !inside(k0)) ++k0;
        while (k1 > k0 && !inside(k1 - 1)) --k1;
        if (k0 >= k1) continue;
        std::uint32_t* row = rowOf(y) + area.left;
        const std::uint32_t* const pixels = src.row(0);
        const std::ptrdiff_t stride = src.width();
        auto walk = [&](auto zero) {
            using Fixed = decltype(zero);
            // Smooth sampling reads the pixels whose centres surround the point: half a pixel back.
            const double shift = smooth ? 0.5 : 0.0;
            Fixed u = static_cast<Fixed>(std::floor((u0 + t.cos * k0 - shift) * kOne));
            Fixed v = static_cast<Fixed>(std::floor((v0 - t.sin * k0 - shift) * kOne));
            const Fixed du = static_cast<Fixed>(std::llround(t.cos * kOne));
            const Fixed dv = static_cast<Fixed>(std::llround(-t.sin * kOne));
            // The source is read across its rows, which no hardware prefetcher follows: the pixel a little
            // further along the run is asked for ahead of its use (a prefetch past the picture is harmless).
            constexpr int kAhead = 64;
            const Fixed aheadU = du * kAhead, aheadV = dv * kAhead;
            for (int k = k0; k < k1; ++k, u += du, v += dv) {
                const std::ptrdiff_t ahead = static_cast<std::ptrdiff_t>((v + aheadV) >> 16) * stride +
                                             static_cast<std::ptrdiff_t>((u + aheadU) >> 16);
                __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(pixels) +
                                                                 static_cast<std::uintptr_t>(ahead) * 4u));
                int ui = static_cast<int>(u >> 16), vi = static_cast<int>(v >> 16);
                if (!smooth) {
                    // The run's inside by the exact test; fixed-point rounding is kept within the picture.
                    ui = ui < 0 ? 0 : ui > maxU ? maxU : ui;
                    vi = vi < 0 ? 0 : vi > maxV ? maxV : vi;
                    put(row[k], pixels[vi * stride + ui]);
                    continue;
                }
                const std::uint32_t fx = static_cast<std::uint32_t>(u >> 8) & 0xFF;
                const std::uint32_t fy = static_cast<std::uint32_t>(v >> 8) & 0xFF;
                const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy),
                                    w01 = (256 - fx) * fy, w11 = fx * fy;
                std::uint32_t p00, p10, p01, p11;
                if (ui >= 0 && vi >= 0 && ui < maxU && vi < maxV) {
                    const std::uint32_t* at = pixels + vi * stride + ui;
                    p00 = at[0], p10 = at[1], p01 = at[stride], p11 = at[stride + 1];
                } else {
                    // At the edge: what lies outside the picture is see-through.
                    auto pick = [&](int px, int py) {
                        return px >= 0 && py >= 0 && px <= maxU && py <= maxV ? pixels[py * stride + px] : 0u;
                    };
                    p00 = pick(ui, vi), p10 = pick(ui + 1, vi), p01 = pick(ui, vi + 1),
                    p11 = pick(ui + 1, vi + 1);
                }
                put(row[k], Mix4(p00, p10, p01, p11, w00, w10, w01, w11));
            }
        };
        if (wide) {
            walk(std::int64_t{0});
        } else {
            walk(std::int32_t{0});
        }
    }
}

}  // namespace

Rect BlendRotatedCentred(ArgbBitmap& dst, const ArgbBitmap& src, double degrees, RectF frame,
                         Sampling sampling) {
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
    WalkTurned(
        src, TurnOf(degrees), area, left + q.width / 2.0, top + q.height / 2.0, sampling,
        [&](int y) { return dst.row(y); },
        [](std::uint32_t& d, std::uint32_t p) {
            if (p >> 24) d = BlendSourceOver(d, p);
        });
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
    if (IsEmpty(area)) return;
    // Over a transparent surface, source over gives the source itself.
    WalkTurned(
        src, TurnOf(degrees), area, left + q.width / 2.0, top + q.height / 2.0, Sampling::Nearest,
        [&](int y) { return surface + static_cast<std::ptrdiff_t>(y) * surfaceStride; },
        [](std::uint32_t& d, std::uint32_t p) { d = Premultiply(p); });
}

}  // namespace core
