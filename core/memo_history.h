// The undo and redo history of the memo layer. The layer is seen as 64 x 64 tiles; a step keeps the tiles
// it changed, before and after, each packed as cheaply as it pays (one value for a tile of one colour, runs
// for a tile of a few, the raw pixels otherwise). What a change touched is found by comparing the layer with
// a copy of it as the last step left it, tile by tile, only where the change said it drew: recording costs
// what the change touched, not what the layer measures.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "core/argb_bitmap.h"
#include "core/geometry.h"

namespace core {

class MemoHistory {
public:
    static constexpr int kTileSize = 64;
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;
    static constexpr std::size_t kDefaultMaxSteps = 200;

    explicit MemoHistory(std::size_t maxBytes = kDefaultMaxBytes, std::size_t maxSteps = kDefaultMaxSteps);

    // Forgets every step and takes the layer as it is now as the starting point.
    void Reset(const ArgbBitmap& layer);
    // Forgets every step and the starting point (no layer to follow).
    void Clear();
    // A change in progress may alter pixels inside `r` (layer coordinates; clipped to the layer).
    void Touch(const Rect& r);
    void TouchAll();
    // Closes the change in progress as one step: the touched tiles that differ from the starting point.
    // Drops the redo steps and, past a cap, the oldest steps. False when nothing changed (no step).
    // A layer of another size than the starting point's starts the history afresh.
    bool Commit(const ArgbBitmap& layer);

    bool CanUndo() const { return undoCount_ > 0; }
    bool CanRedo() const { return undoCount_ < steps_.size(); }
    // Puts the layer back before the last step (after the next undone step); the rectangle that changed,
    // or nothing when there was no step to take (or the layer is not the one followed).
    std::optional<Rect> Undo(ArgbBitmap& layer);
    std::optional<Rect> Redo(ArgbBitmap& layer);

    std::size_t StepCount() const { return steps_.size(); }
    std::size_t UndoCount() const { return undoCount_; }
    // What the steps keep, in bytes (the copy of the layer the comparison needs is not counted).
    std::size_t Bytes() const { return bytes_; }

private:
    // One tile's pixels: `uniform` alone when every pixel has that value; else `runs` as (count, value)
    // pairs, or the raw pixels when runs would not be smaller.
    struct PackedTile {
        enum class Kind : std::uint8_t { Uniform, Runs, Raw } kind = Kind::Uniform;
        std::uint32_t uniform = 0;
        std::vector<std::uint32_t> data;
        std::size_t bytes() const { return data.capacity() * sizeof(std::uint32_t); }
    };
    struct TileChange {
        int index = 0;
        PackedTile before, after;
    };
    struct Step {
        std::vector<TileChange> tiles;
        Rect dirty;
        std::size_t bytes = 0;
    };

    Rect TileRect(int index) const;
    PackedTile Pack(const ArgbBitmap& from, const Rect& r) const;
    static void Unpack(const PackedTile& t, ArgbBitmap& to, const Rect& r);
    std::optional<Rect> Apply(const Step& s, bool after, ArgbBitmap& layer);
    void DropOldest();

    std::size_t maxBytes_, maxSteps_;
    ArgbBitmap base_;  // the layer as the last step (or undo, redo) left it
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<std::uint8_t> touchedFlag_;
    std::vector<int> touched_;
    std::deque<Step> steps_;
    std::size_t undoCount_ = 0;  // steps_[0, undoCount_) are done, the rest undone
    std::size_t bytes_ = 0;
    mutable std::vector<std::uint32_t> scratch_;
};

}  // namespace core
