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
    static constexpr int kTile = 32;
    struct Tile {
        std::uint32_t under[kTile * kTile];
        std::uint8_t cover[kTile * kTile];
    };
    Tile& TileAt(const ArgbBitmap& layer, int tx, int ty) {
        Tile* t = tiles_[static_cast<std::size_t>(ty) * tilesX_ + tx];
        return t ? *t : NewTile(layer, tx, ty);
    }
    Tile& NewTile(const ArgbBitmap& layer, int tx, int ty);
    // The pen colour laid at coverage c over `under`.
    std::uint32_t Laid(std::uint32_t under, std::uint32_t color, int c);
    // The last blend of the pen at each coverage, with the colour it was laid over: a stroke lies over few
    // colours (the empty layer, an earlier stroke), and its edges over an earlier stroke's edges repeat their
    // pairs of coverage and colour under.
    std::uint32_t laidColor_ = 0;
    std::array<std::uint32_t, 256> laid_{};
    std::array<std::uint32_t, 256> laidUnder_{};
    std::array<bool, 256> laidKnown_{};
    // Where the last segment ended, with its pen: a segment going on from there finds the pixels round its
    // start already covered by that segment's end.
    bool haveLast_ = false;
    double lastX_ = 0, lastY_ = 0;
    int lastWidth_ = 0;
    std::uint32_t lastColor_ = 0;
    int width_ = 0;
    int height_ = 0;
    int tilesX_ = 0;
    std::vector<Tile*> tiles_;                 // by place on the layer: the stroke's tiles, null elsewhere
    std::vector<std::size_t> placed_;          // the places holding one
    std::vector<std::unique_ptr<Tile>> store_;  // the tiles themselves, kept from stroke to stroke
    std::size_t used_ = 0;                      // how many of them the stroke holds
};

}  // namespace core
