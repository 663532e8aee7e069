// Where the palette, the target window and the overlay go when a memo session starts. All rectangles are
// window bounds in screen pixels (the extended frame bounds where the system has them).
#pragma once
#include "core/geometry.h"

namespace core {

// Gap kept between the palette, the work area's left edge and the target.
inline constexpr int kPaletteGap = 5;

// The palette starts at the work area's top, just in from its left edge.
Point PaletteStartPosition(const Rect& workArea);

// While a desktop board is edited the controller (icon) form sits at the top, right of the palette.
Point IconFormPositionForBoardEditing(const Rect& workArea, int paletteWidth);

// What StartMemo does to make room for the palette beside the target. In every case the target is made
// non-topmost; at most one of palette and target is moved.
struct TargetPlacement {
    enum class Move {
        None,  // maximised or too wide to sit beside the palette, or NoMoveWindow: leave both where they are
        Palette,  // there is room left of the target: the palette moves there
        Target,   // the target moves (without sizing) to the right of the palette
    };
    Move move = Move::None;
    Point to;  // new top-left of the window that moves
    friend bool operator==(const TargetPlacement&, const TargetPlacement&) = default;
};

// `palette` is the palette's rectangle as StartMemo has placed it; `maximised` is the target's state after
// a minimised target was restored.
TargetPlacement PlaceTarget(const Rect& target, const Rect& workArea, const Rect& palette, bool maximised,
                            bool noMoveWindow);

// The overlay's rectangle when it is shown: a target that does not fit the work area in either direction
// gets the work area (a maximised window's frame reaches past it); a desktop board being edited keeps the
// desktop's rectangle so the board lands where it was.
Rect OverlayBounds(const Rect& target, const Rect& workArea, bool deskTopBoardEditing);

// Where the board picture is drawn into the memo layer: the board window's screen rectangle in the
// overlay's client coordinates.
Rect BoardRectOnOverlay(const Rect& boardWindow, Point overlayOrigin);

}  // namespace core
