/*
 * Draws the overlay's floating frames into a premultiplied surface and hit-tests points against
 * them. Each frame has a translucent veil, a stretched picture, a dashed border and eight square
 * grips. GripCentre and GripRadius place the grip squares for both HitTestFrame and PaintFrame, so
 * the grips that are drawn are the ones that catch the pointer. FrameExtent pads a frame by its
 * grips so OffsetInside can keep the whole drawing in view. Every pixel PaintFrame writes goes
 * through BlendOverPremultiplied.
 */
#include "core/floating_frame.h"

#include <algorithm>
#include <cstdlib>

#include "core/layer_compose.h"

namespace core {
namespace {

// Half the side of the square a grip occupies (and catches the pointer in).
int GripRadius(int gripSize) {
    // With the default gripSize of 3 the radius is 4, so a grip is a 9-pixel square around its
    // centre.
    return gripSize + 1;
}

Point GripCentre(const Rect& r, FrameHit g) {
    // Right and bottom are exclusive, so the last pixel is right - 1; for left 10, right 20 the
    // centre column is (10 + 19) / 2 = 14.
    const int cx = (r.left + r.right - 1) / 2, cy = (r.top + r.bottom - 1) / 2;
    switch (g) {
        case FrameHit::TopLeft:
            return {r.left, r.top};
        case FrameHit::TopRight:
            return {r.right - 1, r.top};
        case FrameHit::BottomRight:
            return {r.right - 1, r.bottom - 1};
        case FrameHit::BottomLeft:
            return {r.left, r.bottom - 1};
        case FrameHit::Top:
            return {cx, r.top};
        case FrameHit::Right:
            return {r.right - 1, cy};
        case FrameHit::Bottom:
            return {cx, r.bottom - 1};
        case FrameHit::Left:
            return {r.left, cy};
        default:
            return {cx, cy};
    }
}

// HitTestFrame returns the first grip that matches, so on a frame small enough for grip squares to
// overlap, corners win over edge centres.
constexpr FrameHit kGrips[] = {FrameHit::TopLeft,    FrameHit::TopRight, FrameHit::BottomRight,
                               FrameHit::BottomLeft, FrameHit::Top,      FrameHit::Right,
                               FrameHit::Bottom,     FrameHit::Left};

// Rounded linear step from a to b over `of` steps; the of / 2 term rounds to nearest, e.g.
// Lerp(69, 255, 500, 1000) = 162500 / 1000 = 162.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t t, std::uint32_t of) {
    return (a * (of - t) + b * t + of / 2) / of;
}

}  // namespace

FrameHit HitTestFrame(const Rect& frame, int gripSize, Point p) {
    const int rad = GripRadius(gripSize);
    for (FrameHit g : kGrips) {
        const Point c = GripCentre(frame, g);
        // Grips are tested before the inside, so a grip square lying within the rectangle reports
        // the grip.
        if (std::abs(p.x - c.x) <= rad && std::abs(p.y - c.y) <= rad) return g;
    }
    if (p.x >= frame.left && p.x < frame.right && p.y >= frame.top && p.y < frame.bottom)
        return FrameHit::Inside;
    return FrameHit::None;
}

Rect FrameExtent(const FrameLook& look) {
    // Grip squares reach rad pixels past the edge pixels, and one more pixel of padding covers
    // them.
    const int pad = look.grips ? GripRadius(look.gripSize) + 1 : 0;
    return {look.rect.left - pad, look.rect.top - pad, look.rect.right + pad, look.rect.bottom + pad};
}

Point OffsetInside(const Rect& extent, const Rect& area) {
    const auto axis = [](int low, int high, int areaLow, int areaHigh) {
        // The max keeps the move from pushing low below areaLow: extent 50..300 in area 0..200
        // gives max(-100, -50) = -50, landing the left edge on 0.
        if (high > areaHigh) return std::max(areaHigh - high, areaLow - low);
        if (low < areaLow) return areaLow - low;
        return 0;
    };
    return {axis(extent.left, extent.right, area.left, area.right),
            axis(extent.top, extent.bottom, area.top, area.bottom)};
}

std::uint32_t FrameStrokeColor(std::uint32_t elapsedMs) {
    constexpr std::uint32_t kDelay = 100, kDuration = 1000;
    if (elapsedMs < kDelay) return kFrameOrangeRed;
    const std::uint32_t phase = (elapsedMs - kDelay) % (2 * kDuration);
    // Triangle wave with a 2000 ms period after the delay: at 1600 ms the phase is 1500, giving t
    // = 500, halfway back to orange-red.
    const std::uint32_t t = phase < kDuration ? phase : 2 * kDuration - phase;  // 0..1000 and back
    const std::uint32_t from = kFrameOrangeRed, to = 0xFFFFFFFF;
    std::uint32_t c = 0xFF000000;
    for (int shift : {16, 8, 0})
        c |= Lerp((from >> shift) & 0xFF, (to >> shift) & 0xFF, t, kDuration) << shift;
    return c;
}

std::uint32_t BlendOverPremultiplied(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = src >> 24;
    // Fully transparent sources leave dst unchanged, and opaque ones replace it, which skips the
    // per-channel work.
    if (sa == 0) return dst;
    const std::uint32_t s = Premultiply(src);
    if (sa == 255) return s;
    const std::uint32_t inv = 255 - sa;
    std::uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        // Premultiplied source plus dst scaled by the inverse alpha; every channel, alpha
        // included, is capped at 255.
        const std::uint32_t v = ((s >> shift) & 0xFF) + MulDiv255((dst >> shift) & 0xFF, inv);
        out |= std::min<std::uint32_t>(v, 255) << shift;
    }
    return out;
}

void PaintFrame(const FrameLook& look, std::uint32_t* surface, int width, int height, int stride, Rect clip) {
    // Clamping clip to the surface is what keeps `put` and the row loops inside the buffer.
    clip = IntersectRect(clip, Rect{0, 0, width, height});
    const Rect& r = look.rect;
    if (IsEmpty(clip) || r.width() <= 0 || r.height() <= 0) return;
    auto put = [&](int x, int y, std::uint32_t c) {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
            std::uint32_t& d = surface[static_cast<std::size_t>(y) * stride + x];
            d = BlendOverPremultiplied(d, c);
        }
    };

    // Inside: the veil, then the picture stretched over it.
    const Rect inside = IntersectRect(r, clip);
    if (!IsEmpty(inside) && (look.fill >> 24 || look.picture)) {
        // A picture of zero width is treated as no picture.
        const ArgbBitmap* pic = look.picture && look.picture->width() > 0 ? look.picture : nullptr;
        for (int y = inside.top; y < inside.bottom; ++y) {
            std::uint32_t* row = surface + static_cast<std::size_t>(y) * stride;
            // Nearest-neighbour row mapping, e.g. 150 rows into a 200-row frame over a 100-row
            // picture gives py 75. The long long product avoids int overflow.
            const int py =
                pic ? static_cast<int>((static_cast<long long>(y - r.top) * pic->height()) / r.height()) : 0;
            for (int x = inside.left; x < inside.right; ++x) {
                if (look.fill >> 24) row[x] = BlendOverPremultiplied(row[x], look.fill);
                if (pic) {
                    const int px =
                        static_cast<int>((static_cast<long long>(x - r.left) * pic->width()) / r.width());
                    row[x] = BlendOverPremultiplied(row[x], pic->at(px, py));
                }
            }
        }
    }

    // Dashed line along the inside of the frame's edge: dashes of three widths, gaps of one, as a dashed
    // stroke of that width draws them.
    const int sw = std::max(1, look.strokeWidth);
    // With strokeWidth 2, dash is 6 and period is 8, so pixels 0 to 5 are drawn and 6 to 7 are
    // left as a gap.
    const int dash = 3 * sw, period = 4 * sw;
    auto dashed = [&](int along) { return along % period < dash; };
    // Each k draws one ring inset by k pixels, so the line grows inward. Dashes are counted from
    // the left or top, so each edge starts with a dash.
    for (int k = 0; k < sw; ++k) {
        for (int x = r.left; x < r.right; ++x) {
            if (!dashed(x - r.left)) continue;
            put(x, r.top + k, look.stroke);
            put(x, r.bottom - 1 - k, look.stroke);
        }
        for (int y = r.top; y < r.bottom; ++y) {
            if (!dashed(y - r.top)) continue;
            put(r.left + k, y, look.stroke);
            put(r.right - 1 - k, y, look.stroke);
        }
    }

    if (!look.grips) return;
    const int rad = GripRadius(look.gripSize);
    for (FrameHit g : kGrips) {
        const Point c = GripCentre(r, g);
        for (int y = c.y - rad; y <= c.y + rad; ++y)
            for (int x = c.x - rad; x <= c.x + rad; ++x) {
                // The outermost ring of each grip is dark blue and the rest white; both are opaque
                // and replace what lies under them.
                const bool edge = y == c.y - rad || y == c.y + rad || x == c.x - rad || x == c.x + rad;
                put(x, y, edge ? 0xFF1E5AA8u : 0xFFFFFFFFu);
            }
    }
}

}  // namespace core
