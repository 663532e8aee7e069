// The moving-animation control panel's and the stage's decisions that need no window: when the panel hides
// itself or comes back with the mouse, where a picture is pulled to when the stage's colour changes, and
// where a picture's number label stands.
#pragma once

#include <cstdint>

#include "core/geometry.h"

namespace core {

// What the panel's automatic hiding sees on a tick.
struct PanelAutoHideState {
    bool hideByMouse = true;        // the option "マウスが載っているときだけこのパネルを表示する"
    bool pointerInside = false;     // the pointer lies in the panel's outer rectangle
    bool autoHiding = false;        // the panel was hidden by this rule
    bool loopsterMenuOpen = false;  // Loopster's own popup menu is open
    bool settingsDialogShown = false;
    bool visible = false;
    bool minimised = false;
    std::uint32_t now = 0;
    std::uint32_t shownAt = 0;  // when the panel was last shown or restored
};
enum class PanelAutoHideAction { None, Show, Hide };
inline constexpr std::uint32_t kPanelAutoHideDelayMs = 5000;
PanelAutoHideAction PanelAutoHide(const PanelAutoHideState& s);

// A picture within `margin` pixels of the desktop's edge (or beyond it) is pulled that far inside; only its
// place changes.
Rect PullInsideDesktop(const Rect& picture, const Rect& desktop, int margin = 50);

// The number label of a picture: at the picture's left, its bottom on the picture's bottom.
Point NumberLabelPlace(const Rect& picture, int labelHeight);

}  // namespace core
