#include "core/stroke_ink.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/argb_blend.h"
#include "core/coverage_raster.h"

namespace core {

void StrokeInk::Reset() {
    for (const std::size_t i : placed_) tiles_[i] = nullptr;
    placed_.clear();
    used_ = 0;
    // A stroke that went over much of the layer leaves no more than a few strokes' worth behind.
    constexpr std::size_t kKept = 256;
    if (store_.size() > kKept) store_.resize(kKept);
    haveLast_ = false;
}

StrokeInk::Tile& StrokeInk::NewTile(const ArgbBitmap& layer, int tx, int ty) {
    // What the stroke lays its colour over: the tile as it was when the stroke first reached it.
    if (used_ == store_.size()) store_.push_back(std::make_unique<Tile>());
    Tile* t = store_[used_++].get();
    const std::size_t place = static_cast<std::size_t>(ty) * tilesX_ + tx;
    tiles_[place] = t;
    placed_.push_back(place);
    std::memset(t->cover, 0, sizeof t->cover);
    const int x0 = tx * kTile, y0 = ty * kTile;
    const int w = std::min(kTile, width_ - x0), h = std::min(kTile, height_ - y0);
    for (int y = 0; y < h; ++y)
        std::memcpy(t->under + y * kTile, layer.row(y0 + y) + x0, sizeof(std::uint32_t) * w);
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

// Whole numbers below and above, for values well inside the int range (std::floor is a call on plain x86-64).
template <class T>
inline int FloorInt(T v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<T>(i) > v);
}
template <class T>
inline int CeilInt(T v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<T>(i) < v);
}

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

__attribute__((always_inline)) inline bool RowRun(const Capsule& s, float py, float radius, float& lo, float& hi) {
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
    if (c == 255 && (color >> 24) == 255) return color;  // an opaque pen wholly covering: the pen itself
    if (color != laidColor_) {
        laidColor_ = color;
        laidKnown_.fill(false);
    }
    const auto k = static_cast<std::size_t>(c);
    if (!laidKnown_[k] || laidUnder_[k] != under) {
        const std::uint32_t alpha = ((color >> 24) * static_cast<std::uint32_t>(c) + 127u) / 255u;
        laid_[k] = alpha == 0 ? under : BlendSourceOver(under, (alpha << 24) | (color & 0x00FFFFFFu));
        laidUnder_[k] = under;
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
        tiles_.assign(static_cast<std::size_t>(tilesX_) * ((height_ + kTile - 1) / kTile), nullptr);
    }
    const double r = width / 2.0 + 0.5;
    const double limit = 2.0 * std::max(width_, height_) + r;
    auto clampD = [&](double v) { return std::clamp(v, -limit, limit); };
    const PointD a{clampD(from.x), clampD(from.y)}, b{clampD(to.x), clampD(to.y)};
    const Rect reach{FloorInt(std::min(a.x, b.x) - r),
                     FloorInt(std::min(a.y, b.y) - r),
                     CeilInt(std::max(a.x, b.x) + r) + 1,
                     CeilInt(std::max(a.y, b.y) + r) + 1};
    const Rect box{std::max(reach.left, 0), std::max(reach.top, 0), std::min(reach.right, width_),
                   std::min(reach.bottom, height_)};
    // Round its start the segment covers what the last one's round end covered, when it goes on from there
    // with the same pen: those pixels are left as they are.
    const bool continues = haveLast_ && a.x == lastX_ && a.y == lastY_ && width == lastWidth_ && color == lastColor_;
    haveLast_ = true;
    lastX_ = b.x;
    lastY_ = b.y;
    lastWidth_ = width;
    lastColor_ = color;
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
    // A thin pen has hardly any whole pixels: they are all taken one by one. Its short segment's rows are
    // short too: their pixels are looked at without working the run out.
    const bool thin = inner <= 1.0f;
    const bool shortRows = thin && box.right - box.left <= 16;

    Rect changed{box.right, box.bottom, box.left, box.top};
    int spanLeft = 0, spanRight = 0;
    // Lays coverage c on pixel x of the row, over what the stroke found there.
    auto put = [&](std::uint32_t* row, Tile& tile, int i, int x, int c) __attribute__((always_inline)) {
        if (c <= tile.cover[i]) return;
        tile.cover[i] = static_cast<std::uint8_t>(c);
        row[x] = Laid(tile.under[i], color, c);
        spanLeft = std::min(spanLeft, x);
        spanRight = std::max(spanRight, x + 1);
    };
    for (int y = box.top; y < box.bottom; ++y) {
        const float py = static_cast<float>(y - box.top) - ay;
        // Pixel centres strictly inside the outer run may be touched; those within the inner run are whole.
        int x0 = box.left, x1 = box.right;
        float outLo, outHi;
        if (!shortRows) {
            if (!RowRun(capsule, py, half + kReach, outLo, outHi)) continue;
            x0 = std::max(box.left, FloorInt(outLo + ax) + box.left);
            x1 = std::min(box.right, CeilInt(outHi + ax) + 1 + box.left);
            if (x0 >= x1) continue;
        }
        int in0 = x1, in1 = x1;
        float inLo, inHi;
        if (!thin && RowRun(capsule, py, inner, inLo, inHi)) {
            in0 = std::max(x0, CeilInt(inLo + ax) + box.left);
            in1 = std::min(x1, FloorInt(inHi + ax) + 1 + box.left);
            if (in0 >= in1) in0 = in1 = x1;
        }
        if (continues && !thin) {
            // Going on from the last segment, the pixels behind the start are as its end left them: only
            // those ahead of the line across the start (with one to spare) are looked at.
            const float behind = -py * dy;  // ahead: px * dx > behind, px = x - box.left - ax
            if (std::fabs(dx) >= 1e-3f) {
                const float at = std::clamp(behind / dx + ax + static_cast<float>(box.left),
                                            static_cast<float>(box.left - 1), static_cast<float>(box.right + 1));
                if (dx > 0) {
                    x0 = std::max(x0, FloorInt(at));
                } else {
                    x1 = std::min(x1, CeilInt(at) + 1);
                }
            } else if (dx == 0.0f && behind >= 0.0f) {
                continue;
            }
            if (x0 >= x1) continue;
            in0 = std::clamp(in0, x0, x1);
            in1 = std::clamp(in1, in0, x1);
        }
        std::uint32_t* row = layer.row(y);
        const int ty = y / kTile, iy = (y % kTile) * kTile;
        spanLeft = box.right;
        spanRight = box.left;
        // The edge pixels: coverage from the nearest edge of the outline.
        auto edge = [&](int x) __attribute__((always_inline)) {
            // Where the pixel lies first: most of those round the outline miss it or are covered already.
            const float px = static_cast<float>(x - box.left) - ax;
            const float along = (px * dx + py * dy) * inv;
            const bool besideIt = along > 0.0f && along < 1.0f;
            float d = 0, vx = 0, vy = 0;
            if (besideIt) {
                d = std::fabs(px * -capsule.uy + py * capsule.ux);
                if (d >= half + kReach) return;
            } else {
                // Round its start the last segment's end has been here.
                if (along <= 0.0f && continues) return;
                const float t = along <= 0.0f ? 0.0f : 1.0f;
                vx = px - t * dx;
                vy = py - t * dy;
                d = vx * vx + vy * vy;  // squared, for now
                if (d >= outer2) return;
            }
            Tile& tile = TileAt(layer, x / kTile, ty);
            const int i = iy + x % kTile;
            if (tile.cover[i] == 255) return;  // wholly covered by the stroke already
            int c = 255;
            if (besideIt) {
                // Beside the segment: its straight sides, whose profile is the same for every pixel.
                if (d > inner) c = static_cast<int>(side.band(half, d) * 255.0f + 0.5f);
            } else if (d > inner2) {
                // Beyond an end: the round end, by its tangent nearest the pixel.
                d = std::sqrt(d);
                const float invD = d < 1e-6f ? 0.0f : 1.0f / d;
                const EdgeProfile end =
                    invD == 0.0f ? EdgeProfile() : EdgeProfile(std::fabs(vx) * invD, std::fabs(vy) * invD);
                c = static_cast<int>(end.band(half, d) * 255.0f + 0.5f);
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
