/*
 * Pure geometry for starting a memo session: positions for the palette and icon form, the choice
 * between moving the palette or the target, and the overlay and board rectangles.
 */
#include "core/memo_session_placement.h"

namespace core {

Point PaletteStartPosition(const Rect& workArea) {
    return {workArea.left + kPaletteGap, workArea.top};
}

Point IconFormPositionForBoardEditing(const Rect& workArea, int paletteWidth) {
    return {workArea.left + paletteWidth + kPaletteGap, workArea.top};
}

TargetPlacement PlaceTarget(const Rect& target, const Rect& workArea, const Rect& palette, bool maximised,
                            bool noMoveWindow) {
    const int paletteWidth = palette.width();
    if (maximised || target.width() + paletteWidth > workArea.width()) return {};
    // The palette fits left of the target when its width fits between the gap and the target: with
    // work area left 0, target left 300 and a palette 200 wide, the palette goes to x 95.
    if (paletteWidth <= target.left - workArea.left - kPaletteGap)
        return {TargetPlacement::Move::Palette, {target.left - paletteWidth - kPaletteGap, palette.top}};
    if (noMoveWindow) return {};
    return {TargetPlacement::Move::Target, {palette.left + paletteWidth + kPaletteGap, palette.top}};
}

Rect OverlayBounds(const Rect& target, const Rect& workArea, bool deskTopBoardEditing) {
    if (deskTopBoardEditing) return target;
    if (target.width() > workArea.width() || target.height() > workArea.height()) return workArea;
    return target;
}

Rect BoardRectOnOverlay(const Rect& boardWindow, Point overlayOrigin) {
    return {boardWindow.left - overlayOrigin.x, boardWindow.top - overlayOrigin.y,
            boardWindow.right - overlayOrigin.x, boardWindow.bottom - overlayOrigin.y};
}

}  // namespace core
