/*
 * Decides per tick whether the panel shows or hides itself, and where a picture or its number
 * label is placed. Each function only computes a result from the rectangles and flags it is given.
 */
#include "core/move_anime_panel.h"

namespace core {

PanelAutoHideAction PanelAutoHide(const PanelAutoHideState& s) {
    if (!s.hideByMouse) return PanelAutoHideAction::None;
    if (s.pointerInside) {
        return s.autoHiding && !s.loopsterMenuOpen && !s.settingsDialogShown ? PanelAutoHideAction::Show
                                                                              : PanelAutoHideAction::None;
    }
    // Unsigned difference: right across the wrap of the millisecond clock.
    const bool longShown = s.now - s.shownAt >= kPanelAutoHideDelayMs;
    // For example, shownAt 4294965296 and now 3000 give 5000 elapsed, so a visible panel that is
    // not minimised hides.
    return s.visible && longShown && !s.minimised ? PanelAutoHideAction::Hide : PanelAutoHideAction::None;
}

Rect PullInsideDesktop(const Rect& p, const Rect& d, int margin) {
    int left = p.left, top = p.top;
    const int w = p.width(), h = p.height();
    if (left < d.left + margin) left = d.left + margin;
    // This runs after the left clamp, so a picture wider than the desktop minus both margins ends
    // at the right margin. For example, desktop right 1920, width 200 and left 1800 give 1670.
    if (d.right - margin < left + w) left = d.right - w - margin;
    if (top < d.top + margin) top = d.top + margin;
    if (d.bottom - margin < top + h) top = d.bottom - h - margin;
    return {left, top, left + w, top + h};
}

Point NumberLabelPlace(const Rect& picture, int labelHeight) {
    return {picture.left, picture.top + picture.height() - labelHeight};
}

}  // namespace core
