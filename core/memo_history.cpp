/*
 * Undo and redo for a drawing layer, kept as changed tiles rather than whole copies. base_ holds
 * the layer as of the last commit. Callers Touch the rectangles they draw into, then Commit
 * compares only those tiles with base_. It packs the before and after of each changed tile into a
 * step and brings base_ up to date. Undo and Redo unpack a step's before or after tiles into both
 * the layer and base_, and steps past maxSteps_ or maxBytes_ are dropped oldest first.
 */
#include "core/memo_history.h"

#include <algorithm>
#include <cstring>

namespace core {

MemoHistory::MemoHistory(std::size_t maxBytes, std::size_t maxSteps)
    : maxBytes_(maxBytes), maxSteps_(maxSteps < 1 ? 1 : maxSteps) {}

void MemoHistory::Clear() {
    base_ = ArgbBitmap();
    tilesX_ = tilesY_ = 0;
    touchedFlag_.clear();
    touched_.clear();
    steps_.clear();
    undoCount_ = 0;
    bytes_ = 0;
}

void MemoHistory::Reset(const ArgbBitmap& layer) {
    Clear();
    base_ = layer;
    // Ceiling division: a layer one pixel wider than a tile needs two tile columns, the second one
    // pixel wide.
    tilesX_ = (layer.width() + kTileSize - 1) / kTileSize;
    tilesY_ = (layer.height() + kTileSize - 1) / kTileSize;
    touchedFlag_.assign(static_cast<std::size_t>(tilesX_) * tilesY_, 0);
}

void MemoHistory::Touch(const Rect& r) {
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min(r.right, base_.width()), bottom = std::min(r.bottom, base_.height());
    // A rectangle wholly outside the layer, or empty after clamping, touches nothing.
    if (left >= right || top >= bottom) return;
    for (int ty = top / kTileSize; ty <= (bottom - 1) / kTileSize; ++ty) {
        for (int tx = left / kTileSize; tx <= (right - 1) / kTileSize; ++tx) {
            const int i = ty * tilesX_ + tx;
            // The flag keeps each tile in touched_ only once, however often it is touched before
            // the next Commit.
            if (touchedFlag_[i]) continue;
            touchedFlag_[i] = 1;
            touched_.push_back(i);
        }
    }
}

void MemoHistory::TouchAll() {
    Touch(base_.bounds());
}

Rect MemoHistory::TileRect(int index) const {
    // Edge tiles are cut at the layer's right and bottom, so they can be narrower or shorter than
    // kTileSize.
    const int x = (index % tilesX_) * kTileSize, y = (index / tilesX_) * kTileSize;
    return {x, y, std::min(x + kTileSize, base_.width()), std::min(y + kTileSize, base_.height())};
}

MemoHistory::PackedTile MemoHistory::Pack(const ArgbBitmap& from, const Rect& r) const {
    PackedTile t;
    const std::uint32_t first = from.at(r.left, r.top);
    // Runs run on from one row of the tile into the next: a tile of background with a line across it is
    // a handful of pairs per row.
    scratch_.clear();
    std::uint32_t value = first, count = 0;
    const std::size_t rawWords = static_cast<std::size_t>(r.width()) * r.height();
    bool runsPay = true;
    for (int y = r.top; y < r.bottom && runsPay; ++y) {
        const std::uint32_t* p = from.row(y) + r.left;
        for (int x = 0; x < r.width(); ++x) {
            if (p[x] == value) {
                ++count;
                continue;
            }
            scratch_.push_back(count);
            scratch_.push_back(value);
            value = p[x];
            count = 1;
            // Runs are abandoned once their pairs would reach the raw tile's size. Worked: in a
            // two-pixel tile whose pixels differ, the first change gives 2 words, and 2 + 2 >= 2,
            // so the tile is stored raw.
            if (scratch_.size() + 2 >= rawWords) {
                runsPay = false;
                break;
            }
        }
    }
    // The value never changed across the tile, so a single word stores it.
    if (runsPay && scratch_.empty()) {
        t.kind = PackedTile::Kind::Uniform;
        t.uniform = first;
        return t;
    }
    if (runsPay) {
        // The last run is still open when the loop ends and is closed here.
        scratch_.push_back(count);
        scratch_.push_back(value);
        t.kind = PackedTile::Kind::Runs;
        t.data.assign(scratch_.begin(), scratch_.end());
        return t;
    }
    t.kind = PackedTile::Kind::Raw;
    t.data.resize(rawWords);
    std::uint32_t* out = t.data.data();
    for (int y = r.top; y < r.bottom; ++y, out += r.width())
        std::memcpy(out, from.row(y) + r.left, static_cast<std::size_t>(r.width()) * sizeof(std::uint32_t));
    return t;
}

void MemoHistory::Unpack(const PackedTile& t, ArgbBitmap& to, const Rect& r) {
    const int w = r.width();
    switch (t.kind) {
        case PackedTile::Kind::Uniform:
            for (int y = r.top; y < r.bottom; ++y)
                std::fill(to.row(y) + r.left, to.row(y) + r.right, t.uniform);
            break;
        case PackedTile::Kind::Raw: {
            const std::uint32_t* in = t.data.data();
            for (int y = r.top; y < r.bottom; ++y, in += w)
                std::memcpy(to.row(y) + r.left, in, static_cast<std::size_t>(w) * sizeof(std::uint32_t));
            break;
        }
        case PackedTile::Kind::Runs: {
            int x = 0, y = r.top;
            std::uint32_t* row = to.row(y) + r.left;
            // Pairs are count then value. x and y wrap at the tile's width, so one run can fill
            // the end of one row and the start of the next.
            for (std::size_t i = 0; i + 1 < t.data.size(); i += 2) {
                std::uint32_t n = t.data[i];
                const std::uint32_t v = t.data[i + 1];
                while (n > 0) {
                    const std::uint32_t take = std::min<std::uint32_t>(n, static_cast<std::uint32_t>(w - x));
                    std::fill(row + x, row + x + take, v);
                    x += static_cast<int>(take);
                    n -= take;
                    if (x == w) {
                        x = 0;
                        if (++y == r.bottom) return;
                        row = to.row(y) + r.left;
                    }
                }
            }
            break;
        }
    }
}

bool MemoHistory::Commit(const ArgbBitmap& layer) {
    if (layer.width() != base_.width() || layer.height() != base_.height()) {
        // The layer was replaced by one of another size: what the steps kept no longer fits it.
        Reset(layer);
        return false;
    }
    Step step;
    bool any = false;
    // Sorting puts each step's tiles in index order, which is row by row.
    std::sort(touched_.begin(), touched_.end());
    for (int index : touched_) {
        // Flags are cleared for every touched tile, changed or not, so the next Touch can record
        // it again.
        touchedFlag_[index] = 0;
        const Rect r = TileRect(index);
        bool same = true;
        for (int y = r.top; y < r.bottom && same; ++y)
            same = std::memcmp(layer.row(y) + r.left, base_.row(y) + r.left,
                               static_cast<std::size_t>(r.width()) * sizeof(std::uint32_t)) == 0;
        if (same) continue;
        TileChange c;
        c.index = index;
        c.before = Pack(base_, r);
        c.after = Pack(layer, r);
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(base_.row(y) + r.left, layer.row(y) + r.left,
                        static_cast<std::size_t>(r.width()) * sizeof(std::uint32_t));
        // Bytes count the packed data plus the bookkeeping structs and feed the maxBytes_ cap.
        step.bytes += sizeof(TileChange) + c.before.bytes() + c.after.bytes();
        step.dirty = any ? Rect{std::min(step.dirty.left, r.left), std::min(step.dirty.top, r.top),
                                std::max(step.dirty.right, r.right), std::max(step.dirty.bottom, r.bottom)}
                         : r;
        any = true;
        step.tiles.push_back(std::move(c));
    }
    touched_.clear();
    if (!any) return false;
    // A new change after an undo: the undone steps can no longer be redone.
    while (steps_.size() > undoCount_) {
        bytes_ -= steps_.back().bytes;
        steps_.pop_back();
    }
    step.bytes += sizeof(Step);
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    undoCount_ = steps_.size();
    // Past a cap the oldest steps go; the newest always stays, however large.
    while (steps_.size() > 1 && (steps_.size() > maxSteps_ || bytes_ > maxBytes_)) DropOldest();
    return true;
}

void MemoHistory::DropOldest() {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    // Later steps shift down one place, so undoCount_ follows to keep naming the same step.
    if (undoCount_ > 0) --undoCount_;
}

std::optional<Rect> MemoHistory::Apply(const Step& s, bool after, ArgbBitmap& layer) {
    for (const TileChange& c : s.tiles) {
        const Rect r = TileRect(c.index);
        const PackedTile& t = after ? c.after : c.before;
        Unpack(t, layer, r);
        // Writing base_ too keeps it equal to the layer, so the next Commit does not record the
        // undo or redo itself as a change.
        Unpack(t, base_, r);
    }
    return s.dirty;
}

std::optional<Rect> MemoHistory::Undo(ArgbBitmap& layer) {
    if (!CanUndo()) return std::nullopt;
    if (layer.width() != base_.width() || layer.height() != base_.height()) {
        Reset(layer);
        return std::nullopt;
    }
    // A change in progress that was never closed is not lost: it becomes a step of its own first.
    Commit(layer);
    --undoCount_;
    return Apply(steps_[undoCount_], false, layer);
}

std::optional<Rect> MemoHistory::Redo(ArgbBitmap& layer) {
    if (!CanRedo()) return std::nullopt;
    if (layer.width() != base_.width() || layer.height() != base_.height()) {
        Reset(layer);
        return std::nullopt;
    }
    // A change in progress is a new step: the undone ones are gone with it.
    if (Commit(layer)) return std::nullopt;
    ++undoCount_;
    return Apply(steps_[undoCount_ - 1], true, layer);
}

}  // namespace core
