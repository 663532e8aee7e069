// A free-line stroke on the memo layer, from press to release: what each pixel it reached showed before it,
// and the most of that pixel any of its segments covered. A pixel shows the pen colour laid over what was
// there at that coverage, so the joints between segments, and the places where a marker stroke crosses
// itself, neither darken nor seam; pixels wholly inside take the pen colour exactly.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/argb_bitmap.h"
#include "core/coverage_raster.h"  // PointD
#include "core/geometry.h"
#include "core/point_f.h"

namespace core {

class StrokeInk {
public:
    // Starts afresh: the next segment begins a new stroke over the layer as it is then.
    void Reset();
    // One round-ended segment `width` pixels wide, smooth-edged. Returns the rectangle that may have changed.
    Rect AddSegment(ArgbBitmap& layer, PointF from, PointF to, int width, std::uint32_t color);

private:
    static constexpr int kTile = 64;
    struct Tile {
        std::uint32_t under[kTile * kTile];
        std::uint8_t cover[kTile * kTile];
    };
    Tile& TileAt(const ArgbBitmap& layer, int tx, int ty);
    // The pen colour laid at coverage c over `under`.
    std::uint32_t Laid(std::uint32_t under, std::uint32_t color, int c);
    std::uint32_t laidUnder_ = 0, laidColor_ = 0;
    std::array<std::uint32_t, 256> laid_{};
    std::array<bool, 256> laidKnown_{};
    int width_ = 0;
    int height_ = 0;
    int tilesX_ = 0;
    std::vector<std::unique_ptr<Tile>> tiles_;
};

}  // namespace core
