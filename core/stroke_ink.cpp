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
    coverage_.Reset(box);
    if (pen_.width() != width) pen_ = RoundPen(width);
    pen_.AddSegment(coverage_, a, b);
    const std::uint32_t ca = color >> 24, rgb = color & 0x00FFFFFFu;
    Rect changed{box.right, box.bottom, box.left, box.top};
    int rowY = -1, tileX = -1;
    std::uint32_t* row = nullptr;
    Tile* tile = nullptr;
    coverage_.Drain([&](int x, int y, int c) {
        if (y != rowY) {
            rowY = y;
            row = layer.row(y);
            tileX = -1;
        }
        if (x / kTile != tileX) {
            tileX = x / kTile;
            tile = &TileAt(layer, tileX, y / kTile);
        }
        const int i = (y % kTile) * kTile + x % kTile;
        if (c <= tile->cover[i]) return;
        tile->cover[i] = static_cast<std::uint8_t>(c);
        const std::uint32_t alpha = (ca * static_cast<std::uint32_t>(c) + 127u) / 255u;
        row[x] = alpha == 0 ? tile->under[i] : BlendSourceOver(tile->under[i], (alpha << 24) | rgb);
        changed.left = std::min(changed.left, x);
        changed.right = std::max(changed.right, x + 1);
        changed.top = std::min(changed.top, y);
        changed.bottom = std::max(changed.bottom, y + 1);
    });
    return changed.right > changed.left ? changed : Rect{};
}

}  // namespace core
