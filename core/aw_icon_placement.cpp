/*
 * Pure helpers for the active-window icon: counting visible caption buttons, placing the icon form
 * from a title-bar or window rectangle, rejecting taskbar windows, and turning a sideways drag
 * into a stored offset. None keeps state; the count from CaptionButtonCount goes into
 * AWIconAnchor::titlebarButtonCount before AWIconPosition is called.
 */
#include "core/aw_icon_placement.h"

#include <cmath>
#include <limits>

#include "core/round_half_even.h"

namespace core {

int CaptionButtonCount(const std::array<std::uint32_t, 4>& buttonStates) {
    int count = 4;
    for (std::uint32_t s : buttonStates)
        if (s == 0x8000u || s == 0x10000u || s == 0x18000u) --count;
    return count;
}

Point AWIconPosition(const AWIconAnchor& a, int iconFormWidth, int awIconFormPosX) {
    if (a.hasTitlebar)
        return {a.titlebar.right - a.menuBtnWidth * a.titlebarButtonCount - iconFormWidth - awIconFormPosX,
                a.titlebar.top};
    return {a.window.right - 100 - iconFormWidth - awIconFormPosX, a.window.top + 5};
}

bool HasTitlebarForIcon(bool hasSysMenu, bool hasCaptionBit, const Rect& titlebar) {
    return hasSysMenu && hasCaptionBit && titlebar.width() != 0 && titlebar.height() != 0;
}

bool IsTaskbarClass(std::u16string_view windowClass, std::u16string_view ownerClass) {
    auto taskbar = [](std::u16string_view c) {
        return c == u"Shell_TrayWnd" || c == u"Shell_SecondaryTrayWnd";
    };
    return taskbar(windowClass) || taskbar(ownerClass) || windowClass == u"NotifyIconOverflowWindow";
}

bool IconDragStarts(double pointerScreenX, double mouseDownX) {
    return std::fabs(pointerScreenX - mouseDownX) > 5.0;
}

int AWIconFormPosXAfterDrag(int awIconFormPosX, double mouseDownX, double mouseUpX) {
    const double moved = RoundHalfEven(mouseDownX - mouseUpX);
    // A non-finite distance counts as no move.
    const double v = static_cast<double>(awIconFormPosX) + (std::isfinite(moved) ? moved : 0.0);
    // Also catches NaN; offset 10, press at 100, release at 130 gives 10 - 30 = -20, so 0.
    if (!(v > 0.0)) return 0;
    // The clamp keeps the cast to int in range.
    return v >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(v);
}

bool IconHintVisible(double x, double y, double w, double h) {
    return x >= 5.0 && y >= 5.0 && x <= w - 5.0 && y <= h - 5.0;
}

}  // namespace core
