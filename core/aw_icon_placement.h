// Where the active-window icon sits on another program's window, how many caption buttons push it left,
// which windows get no icon, and how a sideways drag changes its stored offset.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/geometry.h"

namespace core {

// Compact client size of the icon form: the button over its hidden hint balloon.
inline constexpr int kAWIconFormWidth = 140;  // balloon width 135 + 5
inline constexpr int kAWIconFormHeight = 79;  // button height 25 + balloon height 54
inline constexpr int kAWIconButtonSize = 25;

// Visible caption buttons from the title bar's minimise, maximise, help and close states: 4, less one for
// each state that is exactly invisible (0x8000), off-screen (0x10000) or both (0x18000).
int CaptionButtonCount(const std::array<std::uint32_t, 4>& buttonStates);

struct AWIconAnchor {
    bool hasTitlebar = false;
    Rect titlebar;                // used with a title bar
    Rect window;                  // used without one
    int menuBtnWidth = 0;         // SM_CXSIZE
    int titlebarButtonCount = 0;  // CaptionButtonCount
};

// Top-left corner of the icon form on the screen. With a title bar: left of the caption buttons, at the
// bar's top; without: 100 pixels left of the window's right edge, 5 pixels below its top. Both are moved
// further left by the icon form's width and the user's offset `AWIconFormPosX`.
Point AWIconPosition(const AWIconAnchor& anchor, int iconFormWidth, int awIconFormPosX);

// A window has a title bar for the icon when it has the system menu and part of the caption style and
// its title-bar rectangle is not empty.
bool HasTitlebarForIcon(bool hasSysMenu, bool hasCaptionBit, const Rect& titlebar);

// Class names that never get the icon: taskbars (for the window or its owner) and the tray overflow.
bool IsTaskbarClass(std::u16string_view windowClass, std::u16string_view ownerClass);

// A drag of the icon starts when the pointer is more than 5 units sideways from the press.
bool IconDragStarts(double pointerScreenX, double mouseDownX);

// The offset after a sideways drag: grows by the distance moved to the left, never below 0.
int AWIconFormPosXAfterDrag(int awIconFormPosX, double mouseDownX, double mouseUpX);

// The hint balloon shows only while the pointer is at least 5 units inside each edge of the button.
bool IconHintVisible(double xInButton, double yInButton, double buttonWidth, double buttonHeight);

}  // namespace core
