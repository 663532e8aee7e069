/*
 * Tests the tiled undo history of a memo layer. It draws on an ARGB bitmap, reports each touched
 * rectangle to the history, and compares undo and redo results with full copies of the layer. The
 * order of calls the history expects is Reset with the starting layer, then Touch or TouchAll for
 * each change, Commit to close a step, and Undo or Redo, which return the rectangle they
 * repainted. A random test checks exactness against a snapshot model. Fixed tests cover dropped
 * redo, the step and byte caps, the cost of uniform tiles and thin lines, a layer of a new size,
 * and a change still open at undo.
 */
#include "core/memo_history.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/fill_region.h"
#include "core/free_line.h"

namespace {

// Every layer starts with this value, and the clear operations write it back, so cleared areas
// equal the starting layer again.
constexpr std::uint32_t kBackground = 0x01FFFFFF;
// Indexed by Rand(0, 3) and i % 4, so the array must keep at least four entries.
constexpr std::uint32_t kInks[] = {0xFF4169E1, 0xFFFF0000, 0x30FFFF00, 0xFF000000};
constexpr int kTile = core::MemoHistory::kTileSize;

// Pixel-by-pixel equality, false when the sizes differ; it is the ground truth for every undo and
// redo check.
bool Same(const core::ArgbBitmap& a, const core::ArgbBitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

// Every pixel that differs between the two layers lies inside r.
bool DiffInside(const core::ArgbBitmap& a, const core::ArgbBitmap& b, const core::Rect& r) {
    // Assumes a and b have the same size, since it walks a's dimensions and reads b at the same
    // coordinates.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y) && (x < r.left || x >= r.right || y < r.top || y >= r.bottom))
                return false;
    return true;
}

// The right and bottom edges are exclusive, matching the Rect checks in DiffInside, and r must lie
// inside the layer.
void FillRect(core::ArgbBitmap& layer, core::Rect r, std::uint32_t v) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) layer.at(x, y) = v;
}

// The overlay's changes, each done on the layer and reported to the history as the overlay does.
struct Drawer {
    // All three are references, so every change lands on the same layer, history and generator the
    // test itself compares and draws from.
    core::ArgbBitmap& layer;
    core::MemoHistory& history;
    std::mt19937& rng;

    // Both ends are inclusive, so Rand(0, 7) has eight outcomes.
    int Rand(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    // Points may fall up to 20 pixels outside the layer, so strokes and eraser squares that start
    // or end off the layer are exercised too.
    core::PointF RandPoint() {
        return {static_cast<float>(Rand(-20, layer.width() + 20)),
                static_cast<float>(Rand(-20, layer.height() + 20))};
    }
    // Always non-empty and inside the layer: left lies in [0, width - 1] and right in [left + 1,
    // width]. For example, with width 300 and l = 299 the right edge must be 300.
    core::Rect RandRect() {
        const int l = Rand(0, layer.width() - 1), t = Rand(0, layer.height() - 1);
        return {l, t, Rand(l + 1, layer.width()), Rand(t + 1, layer.height())};
    }

    // One kind of change, chosen at random; several segments for a stroke or an eraser gesture.
    void Change() {
        // Each case reports the area it changed through Touch, or the whole layer through TouchAll
        // when the changed area is not one rectangle.
        switch (Rand(0, 7)) {
            case 0: {  // a free line, press to release
                const int width = Rand(0, 1) ? 3 : 15;
                const std::uint32_t ink = kInks[Rand(0, 3)];
                core::PointF from = RandPoint();
                // Each segment ends where the next begins, and every segment's rectangle is
                // touched separately before the single Commit made by the caller.
                for (int n = Rand(1, 6); n > 0; --n) {
                    const core::PointF to = RandPoint();
                    history.Touch(core::DrawFreeLineSegment(layer, from, to, width, ink));
                    from = to;
                }
                break;
            }
            case 1:  // an eraser gesture
                for (int n = Rand(1, 8); n > 0; --n) history.Touch(core::EraseSquare(layer, RandPoint()));
                break;
            case 2:  // the bucket
                history.Touch(core::FillRegion(layer, Rand(0, layer.width() - 1), Rand(0, layer.height() - 1),
                                               kInks[Rand(0, 3)]));
                break;
            case 3: {  // a committed picture: every pixel its own
                const core::Rect r = RandRect();
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x) layer.at(x, y) = rng() | 0x01000000u;
                history.Touch(r);
                break;
            }
            case 4:  // clear all
                // The whole layer is overwritten, so TouchAll tells the history that any tile may
                // have changed.
                FillRect(layer, layer.bounds(), kBackground);
                history.TouchAll();
                break;
            case 5: {  // clear the selection
                const core::Rect r = RandRect();
                FillRect(layer, r, kBackground);
                history.Touch(r);
                break;
            }
            case 6: {  // clear around the selection
                const core::Rect keep = RandRect();
                // Everything outside keep becomes background, and since that area is not one
                // rectangle, the whole layer is touched.
                for (int y = 0; y < layer.height(); ++y)
                    for (int x = 0; x < layer.width(); ++x)
                        if (x < keep.left || x >= keep.right || y < keep.top || y >= keep.bottom)
                            layer.at(x, y) = kBackground;
                history.TouchAll();
                break;
            }
            default:  // a gesture that drew nothing new (touched, unchanged)
                // Touches an area without changing a pixel, so Commit has to compare contents and
                // must not add a step for it.
                history.Touch(RandRect());
                break;
        }
    }
};

// The history as the test keeps it: the full layer after every step, and where undo has brought it.
struct Snapshots {
    // states[0] is the starting layer and states[i] the layer after the i-th kept step; at is the
    // state the layer should equal now.
    std::vector<core::ArgbBitmap> states;
    std::size_t at = 0;
    void Committed(const core::ArgbBitmap& layer) {
        // Cuts off any redo states above at, as a commit after undo does in the history, and then
        // appends the new state, leaving at on it.
        states.resize(at + 1);
        states.push_back(layer);
        ++at;
    }
};

TEST(MemoHistory, RandomChangesUndoneAndRedoneMatchSnapshotsExactly) {
    // Six seeds of 250 operations each. Rand(0, 9) makes half of them changes, three in ten undos
    // and two in ten redos.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        // Not a multiple of the tile size: the right and bottom tiles are partial.
        core::ArgbBitmap layer(300, 170, kBackground);
        core::MemoHistory history;
        // Reset records the starting layer as the state every full undo returns to.
        history.Reset(layer);
        Drawer draw{layer, history, rng};
        Snapshots model{{layer}, 0};
        for (int op = 0; op < 250; ++op) {
            const int what = draw.Rand(0, 9);
            if (what < 5) {
                draw.Change();
                // Commit must return true exactly when the layer differs from the last kept state,
                // so gestures that change nothing add no step.
                const bool changed = !Same(layer, model.states[model.at]);
                ASSERT_EQ(history.Commit(layer), changed) << "seed " << seed << " op " << op;
                if (changed) model.Committed(layer);
            } else if (what < 8) {
                const auto dirty = history.Undo(layer);
                // Undo yields a rectangle only while a kept step lies below at.
                ASSERT_EQ(dirty.has_value(), model.at > 0) << "seed " << seed << " op " << op;
                if (!dirty) continue;
                --model.at;
                ASSERT_TRUE(Same(layer, model.states[model.at])) << "undo, seed " << seed << " op " << op;
                // The returned rectangle must cover every pixel that undo changed, so a caller
                // repainting only that rectangle shows the right picture.
                EXPECT_TRUE(DiffInside(model.states[model.at], model.states[model.at + 1], *dirty));
            } else {
                const auto dirty = history.Redo(layer);
                // Redo works only while states remain above at, that is, until a new commit cuts
                // them off.
                ASSERT_EQ(dirty.has_value(), model.at + 1 < model.states.size()) << "seed " << seed;
                if (!dirty) continue;
                ++model.at;
                ASSERT_TRUE(Same(layer, model.states[model.at])) << "redo, seed " << seed << " op " << op;
                EXPECT_TRUE(DiffInside(model.states[model.at - 1], model.states[model.at], *dirty));
            }
            // UndoCount is how many steps can still be undone; StepCount is the total kept, undone
            // steps included.
            ASSERT_EQ(history.UndoCount(), model.at);
            ASSERT_EQ(history.StepCount(), model.states.size() - 1);
        }
        // Everything undone gives the empty layer back; everything redone the last state.
        while (history.Undo(layer)) {
        }
        EXPECT_TRUE(Same(layer, model.states.front()));
        while (history.Redo(layer)) {
        }
        EXPECT_TRUE(Same(layer, model.states.back()));
    }
}

// Two undos go from state 3 back to state 1, and the new commit then drops steps 2 and 3. That
// leaves two steps, and one undo lands on states[1] again.
TEST(MemoHistory, NewChangeAfterUndoDropsRedo) {
    std::mt19937 rng(7);
    core::ArgbBitmap layer(200, 130, kBackground);
    core::MemoHistory history;
    history.Reset(layer);
    std::vector<core::ArgbBitmap> states{layer};
    // Three separate blocks, at x 10–40, 50–80 and 90–120, so each commit is a real change.
    for (int i = 0; i < 3; ++i) {
        FillRect(layer, {10 + 40 * i, 10, 40 + 40 * i, 60}, kInks[i]);
        history.Touch({10 + 40 * i, 10, 40 + 40 * i, 60});
        ASSERT_TRUE(history.Commit(layer));
        states.push_back(layer);
    }
    ASSERT_TRUE(history.Undo(layer));
    ASSERT_TRUE(history.Undo(layer));
    EXPECT_TRUE(history.CanRedo());
    FillRect(layer, {0, 100, 200, 130}, kInks[3]);
    history.Touch({0, 100, 200, 130});
    ASSERT_TRUE(history.Commit(layer));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(layer).has_value());
    EXPECT_EQ(history.StepCount(), 2u);
    ASSERT_TRUE(history.Undo(layer));
    EXPECT_TRUE(Same(layer, states[1]));
}

TEST(MemoHistory, StepCapDropsTheOldest) {
    core::ArgbBitmap layer(256, 64, kBackground);
    // Uses the default byte cap but keeps at most five steps, so only the step cap acts here.
    core::MemoHistory history(core::MemoHistory::kDefaultMaxBytes, 5);
    history.Reset(layer);
    std::vector<core::ArgbBitmap> states{layer};
    for (int i = 0; i < 8; ++i) {
        // Eight strips, each 20 pixels wide and 30 apart, the last at x 210–230, all inside the
        // 256-wide layer.
        const core::Rect r{i * 30, 0, i * 30 + 20, 64};
        FillRect(layer, r, kInks[i % 4]);
        history.Touch(r);
        ASSERT_TRUE(history.Commit(layer));
        states.push_back(layer);
    }
    // Each commit past the fifth drops the oldest step, so eight commits keep five.
    EXPECT_EQ(history.StepCount(), 5u);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(history.Undo(layer).has_value());
    EXPECT_TRUE(Same(layer, states[3]));  // the three oldest steps are gone, the five newest undone
    EXPECT_FALSE(history.Undo(layer).has_value());
    EXPECT_TRUE(Same(layer, states[3]));
}

TEST(MemoHistory, ByteCapDropsTheOldestAndKeepsTheNewest) {
    std::mt19937 rng(11);
    // Fills tile column tx of the single tile row with random pixels, so each such tile costs
    // about raw bytes.
    auto noiseTile = [&](core::ArgbBitmap& layer, int tx) {
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) layer.at(tx * kTile + x, y) = rng() | 0xFF000000u;
    };
    const std::size_t raw = kTile * kTile * 4;  // one tile of pixels that do not compress
    core::ArgbBitmap layer(8 * kTile, kTile, kBackground);
    // The byte cap holds three and a half incompressible tiles, and the step cap of 200 is never
    // reached, so only the byte cap drops steps.
    core::MemoHistory history(3 * raw + raw / 2, 200);
    history.Reset(layer);
    std::vector<core::ArgbBitmap> states{layer};
    for (int i = 0; i < 7; ++i) {
        noiseTile(layer, i);
        history.Touch({i * kTile, 0, (i + 1) * kTile, kTile});
        ASSERT_TRUE(history.Commit(layer));
        states.push_back(layer);
        // The total has to stay within the cap after every commit, so dropping old steps happens
        // inside Commit itself.
        EXPECT_LE(history.Bytes(), 3 * raw + raw / 2);
    }
    // The background before each step costs nothing, so three steps fit and a fourth does not.
    ASSERT_EQ(history.StepCount(), 3u);
    while (history.Undo(layer)) {
    }
    // Seven steps were made and three kept, so undoing all of them returns to states[4], the layer
    // after the fourth step.
    EXPECT_TRUE(Same(layer, states[4]));

    // A single step larger than the cap is still kept.
    core::MemoHistory tiny(1000, 200);
    core::ArgbBitmap other(2 * kTile, kTile, kBackground);
    tiny.Reset(other);
    const core::ArgbBitmap empty = other;
    noiseTile(other, 1);
    // The whole two-tile layer is touched although only tile 1 changed. The step exceeds the
    // 1000-byte cap and must still be kept, since it is the only one.
    tiny.TouchAll();
    ASSERT_TRUE(tiny.Commit(other));
    EXPECT_EQ(tiny.StepCount(), 1u);
    ASSERT_TRUE(tiny.Undo(other).has_value());
    EXPECT_TRUE(Same(other, empty));
}

TEST(MemoHistory, UniformTilesCostNothingAndThinLinesLittle) {
    core::ArgbBitmap layer(10 * kTile, 10 * kTile, kBackground);
    core::MemoHistory history;
    history.Reset(layer);
    // 64 tiles painted over: background before, one colour after, in every one.
    const core::Rect painted{kTile, kTile, 9 * kTile, 9 * kTile};
    // The range kTile to 9 * kTile on both axes is an 8 by 8 block of whole tiles, 64 in all.
    FillRect(layer, painted, kInks[0]);
    history.Touch(painted);
    ASSERT_TRUE(history.Commit(layer));
    // Less than 128 bytes a tile on average is far below the raw pixels, so a tile of one colour
    // before and after has to be stored without its pixels.
    EXPECT_LT(history.Bytes(), 64 * 128u) << "no pixel kept for a tile of one colour";
    // A thin line across the layer: a few runs per row of each tile it crosses.
    FillRect(layer, layer.bounds(), kBackground);
    history.TouchAll();
    ASSERT_TRUE(history.Commit(layer));
    const std::size_t beforeLine = history.Bytes();
    history.Touch(core::DrawFreeLineSegment(layer, {0, 300}, {639, 340}, 3, kInks[1]));
    ASSERT_TRUE(history.Commit(layer));
    const std::size_t line = history.Bytes() - beforeLine;
    // The bound is one eighth of the raw size of ten tiles, one tile row's worth across the layer.
    EXPECT_LT(line, 10u * kTile * kTile * 4 / 8) << "a line costs far less than the raw tiles it crosses";
}

TEST(MemoHistory, LayerOfAnotherSizeStartsAfresh) {
    core::ArgbBitmap layer(100, 100, kBackground);
    core::MemoHistory history;
    history.Reset(layer);
    FillRect(layer, {0, 0, 50, 50}, kInks[0]);
    history.Touch({0, 0, 50, 50});
    ASSERT_TRUE(history.Commit(layer));
    core::ArgbBitmap bigger(130, 90, kBackground);
    // With a layer of another size the history has nothing it can apply: Undo returns nothing,
    // CanUndo turns false, and the given layer stays as it was.
    EXPECT_FALSE(history.Undo(bigger).has_value());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(Same(bigger, core::ArgbBitmap(130, 90, kBackground)));
}

TEST(MemoHistory, ChangeLeftOpenIsKeptByUndo) {
    // A stroke still open when undo comes is closed as its own step first, then undone.
    core::ArgbBitmap layer(100, 100, kBackground);
    core::MemoHistory history;
    history.Reset(layer);
    FillRect(layer, {0, 0, 10, 10}, kInks[0]);
    history.Touch({0, 0, 10, 10});
    ASSERT_TRUE(history.Commit(layer));
    const core::ArgbBitmap one = layer;
    FillRect(layer, {80, 80, 100, 100}, kInks[1]);
    history.Touch({80, 80, 100, 100});
    // No Commit came before this Undo, so the history itself has to close the open change as a
    // step before undoing it.
    ASSERT_TRUE(history.Undo(layer).has_value());
    EXPECT_TRUE(Same(layer, one));
    ASSERT_TRUE(history.Redo(layer).has_value());
    EXPECT_EQ(layer.at(90, 90), kInks[1]);
}

}  // namespace
