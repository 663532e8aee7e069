// Memos that scroll with the target window's content: the measured amount the content moves per unit of
// wheel rotation, and the tall off-screen store that keeps the memos scrolled out of view so that they
// come back when the user scrolls back.
#pragma once
#include <cstdint>
#include <string>

#include "core/argb_bitmap.h"

namespace core {

// The store: as wide as the memo layer and five screens tall; rows [top, top + layer height) lie under
// the overlay. Rows never written hold kScrollStoreEmpty.
inline constexpr std::uint32_t kScrollStoreEmpty = 0x00000000;
inline constexpr int kScrollStoreScreens = 5;

struct MemoScrollStore {
    ArgbBitmap store;  // empty until a measurement succeeded
    float top = 0;     // may be fractional: the amount per wheel unit is
};

// Makes the store for a memo layer of the given width (cleared, two screens of room above the view).
void ResetScrollStore(MemoScrollStore& s, int layerWidth, int screenHeight);
// Clears what the store keeps and puts the view back at two screens from its top (clear-all, session end).
void ClearScrollStore(MemoScrollStore& s, int screenHeight);

enum class MemoScrollResult {
    Moved,        // the memos moved with the content
    CapacityLow,  // moved, and the room beyond the view has run out: the next scroll may lose memos
    Failed,       // no store to keep the memos in: nothing changed
};

// Moves the memos by delta × wheelMove rows (content scrolled by a wheel turn): the layer goes into the
// store at the view's place, the view moves, and the layer is filled from the store at its new place.
// Offsets are taken to whole rows (the view's fractional place accumulates exactly, so many small moves
// neither drift nor blur the memos); rows beyond the store's edges bring back nothing but the background.
MemoScrollResult ScrollMemos(ArgbBitmap& layer, MemoScrollStore& s, int delta, float wheelMove,
                             std::uint32_t background);

// The click-wheel-click measurement of how far the content moves per unit of wheel delta.
struct WheelMeasurement {
    bool active = false;  // IsWheelMoveSetting
    float pointY = 0;     // WheelMoveSettingPointY
    int delta = 0;        // WheelMoveSettingDelta
};

struct WheelMeasureClick {
    bool finished = false;  // the measurement ended with this click
    bool valid = false;     // it gave a positive amount
    float amount = 0;       // the amount it gave (finished only)
};

// A press during the measurement: before any wheel turn it (re)sets the point; after one it ends the
// measurement with (y − point) / delta.
WheelMeasureClick MeasureWheelClick(WheelMeasurement& m, float y);

// "縦スクロール単位移動量: " and the amount with two decimals.
std::u16string ScrollAmountText(float amount);

}  // namespace core
