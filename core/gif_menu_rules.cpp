/*
 * Small placement and enabling rules for Loopster's popup menus, each a pure function of the
 * values passed in.
 */
#include "core/gif_menu_rules.h"

#include "core/copy_gif_name.h"

namespace core {
namespace {
constexpr int kMenuSideRoom = 450;
}

bool IsDroppedGifName(std::u16string_view fileName) {
    // Matches only a lowercase .gif ending.
    return fileName.size() >= 4 && fileName.substr(fileName.size() - 4) == u".gif";
}

int GifPopupMenuX(int windowLeft, int outerWidth, int monitorLeft) {
    // With less than 450 px between the window and its monitor's left edge, the menu opens at the
    // window's right edge instead. For example, a window at 300 on a monitor starting at 0 puts
    // the menu at 300 + outerWidth.
    if (windowLeft - monitorLeft < kMenuSideRoom) return windowLeft + outerWidth;
    return windowLeft - kMenuSideRoom;
}

bool CopiedLinkItemEnabled(std::u16string_view clipboardText, std::u16string_view downLoadedGIFFile) {
    return IsCopiedLink(clipboardText) && clipboardText != downLoadedGIFFile;
}

StepAsideAction DecideStepAside(bool menuOpen, bool ofInkover, const StepAsideWindow& w) {
    if (menuOpen) {
        // The window whose own menu is open stays: the menu was opened on it on purpose.
        if (w.visible && w.topMost && (ofInkover || !w.isActiveForm) && w.pointerInside) {
            return StepAsideAction::Hide;
        }
        return StepAsideAction::None;
    }
    // Once the menu is closed, a window that stepped aside either just loses its mark, if it is
    // already back on screen, or is shown again.
    if (!w.steppedAside) return StepAsideAction::None;
    return w.visible ? StepAsideAction::ClearMark : StepAsideAction::ShowAgain;
}

bool PopupMenuMarkExpired(std::uint32_t mark, std::uint32_t now) {
    // Uses a wrapping subtraction, so a tick count that wraps between mark and now still measures
    // correctly; a mark of 0 means none is set.
    return mark != 0 && now - mark >= kPopupMenuMarkMs;
}

}  // namespace core
