#include "core/stroke_ink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/argb_blend.h"
#include "core/coverage_raster.h"

namespace core {

void StrokeInk::Reset() {
    tiles_.clear();
    width_ = height_ = tilesX_ = 0;
}

StrokeInk::Tile& StrokeInk::TileAt(const ArgbBitmap& layer, int tx, int ty) {
    std::unique_ptr<Tile>& t = tiles_[static_cast<std::size_t>(ty) * tilesX_ + tx];
    if (!t) {
        // What the stroke lays its colour over: the tile as it was when the stroke first reached it.
        t = std::make_unique<Tile>();
        std::memset(t->cover, 0, sizeof t->cover);
        const int x0 = tx * kTile, y0 = ty * kTile;
        const int w = std::min(kTile, width_ - x0), h = std::min(kTile, height_ - y0);
        for (int y = 0; y < h; ++y)
            std::memcpy(t->under + y * kTile, layer.row(y0 + y) + x0, sizeof(std::uint32_t) * w);
    }
    return *t;
}

namespace {

// The share of the unit pixel square on the inner side of a straight edge, the pixel's centre lying `inside`
// pixels from it (negative: outside), for an edge whose unit normal has components of sizes `nx` and `ny`.
// Projected on the normal, the square spreads its area as a trapezoid: flat at 1 / a over the middle, falling
// linearly to nothing over b at each end (a and b the larger and smaller component). Its integral up to the
// edge is the exact covered area.
struct EdgeProfile {
    float h = 0.5f;       // how far the square reaches from its centre along the normal
    float k = 0.5f;       // where the flat middle ends
    float invA = 1.0f;    // 1 / a
    float inv2ab = 0.0f;  // 1 / (2ab), 0 for an edge square to the axes
    float base = 0.0f;    // the share at the flat middle's start, b / (2a)

    EdgeProfile() = default;
    EdgeProfile(float nx, float ny) {
        const float a = nx > ny ? nx : ny, b = nx > ny ? ny : nx;
        h = (a + b) * 0.5f;
        k = (a - b) * 0.5f;
        invA = 1.0f / a;
        inv2ab = b < 1e-4f ? 0.0f : 1.0f / (2.0f * a * b);
        base = b * 0.5f * invA;
    }
    float share(float inside) const {
        if (inside >= h) return 1.0f;
        if (inside <= -h) return 0.0f;
        if (inv2ab == 0.0f) return (inside + k) * invA;  // square to the edge: a straight ramp
        if (inside < -k) {
            const float u = inside + h;
            return u * u * inv2ab;
        }
        if (inside > k) {
            const float u = h - inside;
            return 1.0f - u * u * inv2ab;
        }
        return base + (inside + k) * invA;
    }
    // Between two parallel edges `half` either side of a line the centre lies `d` from.
    float band(float half, float d) const { return share(half - d) - share(-half - d); }
};

// The pixel centres of one row within `radius` of the segment from (0, 0) to (dx, dy) (row `py` relative to
// the segment's start): the segment grown by the radius is convex, so they form one run, the hull of the runs
// of its two round ends and of the band along it. Returns false when the row misses it.
struct Capsule {
    float dx, dy, len, ux, uy;  // the segment, its length and direction (0, 0 for a dot)
    float invUx, invUy;         // 1 / ux and 1 / uy, 0 where the direction has no such part
};

inline void Widen(float& lo, float& hi, float a, float b) {
    if (a < lo) lo = a;
    if (b > hi) hi = b;
}

// Narrows [lo, hi] to the x with a * x + c in [low, high] (invA = 1 / a, 0 when a is 0); false when none is.
inline bool Slab(float invA, float a, float c, float low, float high, float& lo, float& hi) {
    if (invA == 0.0f) return c >= low && c <= high;
    float x0 = (low - c) * invA, x1 = (high - c) * invA;
    if (a < 0) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
    return lo <= hi;
}

inline bool RowRun(const Capsule& s, float py, float radius, float& lo, float& hi) {
    if (radius <= 0) return false;
    lo = 1e30f;
    hi = -1e30f;
    const float r2 = radius * radius;
    if (py * py < r2) {
        const float w = std::sqrt(r2 - py * py);
        Widen(lo, hi, -w, w);
    }
    const float qy = py - s.dy;
    if (qy * qy < r2) {
        const float w = std::sqrt(r2 - qy * qy);
        Widen(lo, hi, s.dx - w, s.dx + w);
    }
    if (s.len > 0) {
        // Across: |x * (-uy) + py * ux| <= radius; along: 0 <= x * ux + py * uy <= len.
        float a = -1e30f, b = 1e30f;
        if (Slab(-s.invUy, -s.uy, py * s.ux, -radius, radius, a, b) &&
            Slab(s.invUx, s.ux, py * s.uy, 0.0f, s.len, a, b))
            Widen(lo, hi, a, b);
    }
    return lo <= hi;
}

}  // namespace

inline std::uint32_t StrokeInk::Laid(std::uint32_t under, std::uint32_t color, int c) {
    // Most of a stroke lies over one colour (the empty layer, or one earlier stroke): the blends of the pen
    // over it are kept by coverage, as each is first needed.
    if (under != laidUnder_ || color != laidColor_) {
        laidUnder_ = under;
        laidColor_ = color;
        laidKnown_.fill(false);
    }
    const auto k = static_cast<std::size_t>(c);
    if (!laidKnown_[k]) {
        const std::uint32_t alpha = ((color >> 24) * static_cast<std::uint32_t>(c) + 127u) / 255u;
        laid_[k] = alpha == 0 ? under : BlendSourceOver(under, (alpha << 24) | (color & 0x00FFFFFFu));
        laidKnown_[k] = true;
    }
    return laid_[k];
}

Rect StrokeInk::AddSegment(ArgbBitmap& layer, PointF from, PointF to, int width, std::uint32_t color) {
    if (width <= 0 || layer.width() <= 0 || layer.height() <= 0) return {};
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) return {};
    if (layer.width() != width_ || layer.height() != height_) {
        Reset();
        width_ = layer.width();
        height_ = layer.height();
        tilesX_ = (width_ + kTile - 1) / kTile;
        tiles_.resize(static_cast<std::size_t>(tilesX_) * ((height_ + kTile - 1) / kTile));
    }
    const double r = width / 2.0 + 0.5;
    const double limit = 2.0 * std::max(width_, height_) + r;
    auto clampD = [&](double v) { return std::clamp(v, -limit, limit); };
    const PointD a{clampD(from.x), clampD(from.y)}, b{clampD(to.x), clampD(to.y)};
    const Rect reach{static_cast<int>(std::floor(std::min(a.x, b.x) - r)),
                     static_cast<int>(std::floor(std::min(a.y, b.y) - r)),
                     static_cast<int>(std::ceil(std::max(a.x, b.x) + r)) + 1,
                     static_cast<int>(std::ceil(std::max(a.y, b.y) + r)) + 1};
    const Rect box{std::max(reach.left, 0), std::max(reach.top, 0), std::min(reach.right, width_),
                   std::min(reach.bottom, height_)};
    if (box.right <= box.left || box.bottom <= box.top) return {};

    // The segment's outline is the set of points within half the width of it: two straight sides and two
    // round ends. A pixel's coverage is taken against the outline's edge nearest its centre, straight there
    // or the tangent of the round end, and against the far side too for a pen thinner than a pixel.
    // Pixel (x, y) is the unit square centred on the point (x, y).
    const float half = static_cast<float>(width) / 2.0f;
    constexpr float kReach = 0.70711f;  // half a pixel's diagonal
    const float outer2 = (half + kReach) * (half + kReach);
    const float inner = half - kReach, inner2 = inner > 0 ? inner * inner : -1.0f;
    // Coordinates relative to the box's corner keep single precision exact enough on large layers.
    const float ax = static_cast<float>(a.x - box.left), ay = static_cast<float>(a.y - box.top);
    const float dx = static_cast<float>(b.x - a.x), dy = static_cast<float>(b.y - a.y);
    const float len2 = dx * dx + dy * dy;
    const float inv = len2 > 1e-12f ? 1.0f / len2 : 0.0f;

    const float len = std::sqrt(len2);
    const float ux = len > 0 ? dx / len : 0.0f, uy = len > 0 ? dy / len : 0.0f;
    const Capsule capsule{dx, dy, len, ux, uy, std::fabs(ux) < 1e-6f ? 0.0f : 1.0f / ux,
                          std::fabs(uy) < 1e-6f ? 0.0f : 1.0f / uy};
    const EdgeProfile side(std::fabs(capsule.uy), std::fabs(capsule.ux));

    Rect changed{box.right, box.bottom, box.left, box.top};
    int spanLeft = 0, spanRight = 0;
    // Lays coverage c on pixel x of the row, over what the stroke found there.
    auto put = [&](std::uint32_t* row, Tile& tile, int i, int x, int c) {
        if (c <= tile.cover[i]) return;
        tile.cover[i] = static_cast<std::uint8_t>(c);
        row[x] = Laid(tile.under[i], color, c);
        spanLeft = std::min(spanLeft, x);
        spanRight = std::max(spanRight, x + 1);
    };
    for (int y = box.top; y < box.bottom; ++y) {
        const float py = static_cast<float>(y - box.top) - ay;
        float outLo, outHi;
        if (!RowRun(capsule, py, half + kReach, outLo, outHi)) continue;
        // Pixel centres strictly inside the outer run may be touched; those within the inner run are whole.
        const int x0 = std::max(box.left, static_cast<int>(std::floor(outLo + ax)) + box.left);
        const int x1 = std::min(box.right, static_cast<int>(std::ceil(outHi + ax)) + 1 + box.left);
        if (x0 >= x1) continue;
        int in0 = x1, in1 = x1;
        float inLo, inHi;
        if (inner > 0 && RowRun(capsule, py, inner, inLo, inHi)) {
            in0 = std::max(x0, static_cast<int>(std::ceil(inLo + ax)) + box.left);
            in1 = std::min(x1, static_cast<int>(std::floor(inHi + ax)) + 1 + box.left);
            if (in0 >= in1) in0 = in1 = x1;
        }
        std::uint32_t* row = layer.row(y);
        const int ty = y / kTile, iy = (y % kTile) * kTile;
        spanLeft = box.right;
        spanRight = box.left;
        // The edge pixels: coverage from the nearest edge of the outline.
        auto edge = [&](int x) {
            Tile& tile = TileAt(layer, x / kTile, ty);
            const int i = iy + x % kTile;
            if (tile.cover[i] == 255) return;  // wholly covered by the stroke already
            const float px = static_cast<float>(x - box.left) - ax;
            const float along = (px * dx + py * dy) * inv;
            int c = 255;
            if (along > 0.0f && along < 1.0f) {
                // Beside the segment: its straight sides, whose profile is the same for every pixel.
                const float d = std::fabs(px * -capsule.uy + py * capsule.ux);
                if (d >= half + kReach) return;
                if (d > inner) c = static_cast<int>(side.band(half, d) * 255.0f + 0.5f);
            } else {
                // Beyond an end: the round end, by its tangent nearest the pixel.
                const float t = along <= 0.0f ? 0.0f : 1.0f;
                const float vx = px - t * dx, vy = py - t * dy;
                const float d2 = vx * vx + vy * vy;
                if (d2 >= outer2) return;
                if (d2 > inner2) {
                    const float d = std::sqrt(d2);
                    const float invD = d < 1e-6f ? 0.0f : 1.0f / d;
                    const EdgeProfile end = invD == 0.0f ? EdgeProfile() : EdgeProfile(std::fabs(vx) * invD,
                                                                                         std::fabs(vy) * invD);
                    c = static_cast<int>(end.band(half, d) * 255.0f + 0.5f);
                }
            }
            if (c > 0) put(row, tile, i, x, c);
        };
        for (int x = x0; x < in0; ++x) edge(x);
        // The whole pixels, tile by tile: only those the stroke has not yet covered wholly change.
        for (int xs = in0; xs < in1;) {
            const int tx = xs / kTile;
            const int xe = std::min(in1, (tx + 1) * kTile);
            Tile& tile = TileAt(layer, tx, ty);
            std::uint8_t* cover = tile.cover + iy - tx * kTile;
            const std::uint32_t* under = tile.under + iy - tx * kTile;
            for (int x = xs; x < xe; ++x) {
                if (cover[x] == 255) continue;
                cover[x] = 255;
                row[x] = Laid(under[x], color, 255);
                spanLeft = std::min(spanLeft, x);
                spanRight = std::max(spanRight, x + 1);
            }
            xs = xe;
        }
        for (int x = std::max(in1, x0); x < x1; ++x) edge(x);
        if (spanRight > spanLeft) {
            changed.left = std::min(changed.left, spanLeft);
            changed.right = std::max(changed.right, spanRight);
            changed.top = std::min(changed.top, y);
            changed.bottom = std::max(changed.bottom, y + 1);
        }
    }
    return changed.right > changed.left ? changed : Rect{};
}

}  // namespace core
