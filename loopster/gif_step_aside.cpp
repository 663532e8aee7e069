// Topmost GIF windows step aside from open menus (run by the 200 ms timer while no memo session runs): a
// window lying under the pointer while a menu is open is hidden, and shown again once no menu is.
#include <string>

#include "core/gif_menu_rules.h"
#include "core/idle_tick.h"
#include "loopster/channel.h"
#include "loopster/gif_colors.h"
#include "loopster/gif_form.h"

namespace loopster {
namespace {
// Popup menus of every program are top-level windows of this class.
bool PopupMenuOnScreen() {
    for (HWND w = ::FindWindowExW(nullptr, nullptr, L"#32768", nullptr); w;
         w = ::FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        if (::IsWindowVisible(w)) return true;
    }
    return false;
}

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

namespace seam {
void StepAsideForMenusTick(TLoopsterForm& f) {
    // Only a shown topmost window steps aside, and only one that did comes back: without either, the
    // menus and the pointer are not looked up at all.
    bool mayAct = false;
    for (int n = 1; n <= 5 && !mayAct; ++n)
        mayAct = core::StepAsideMayAct(GIFForm(n)->visible(), f.IsTopMost[n], f.AnimeFormVisibleOnPopupMenuShow[n]);
    if (!mayAct) return;
    const bool menuOpen = PopupMenuOnScreen() || f.PopupMenuStartTime != 0;
    POINT p{};
    ::GetCursorPos(&p);
    const int active = f.ActiveForm ? f.ActiveForm->Tag : 1;
    for (int n = 1; n <= 5; ++n) {
        TGIFForm& w = *GIFForm(n);
        const core::StepAsideWindow state{w.visible(), f.IsTopMost[n], n == active, Inside(w.bounds(), p),
                                          f.AnimeFormVisibleOnPopupMenuShow[n]};
        switch (core::DecideStepAside(menuOpen, f.IsPopupMenuOfInkover, state)) {
            case core::StepAsideAction::Hide:
                w.hide();
                f.AnimeFormVisibleOnPopupMenuShow[n] = true;
                break;
            case core::StepAsideAction::ShowAgain:
                f.AnimeFormVisibleOnPopupMenuShow[n] = false;
                w.show(SW_SHOWNOACTIVATE);
                break;
            case core::StepAsideAction::ClearMark:
                f.AnimeFormVisibleOnPopupMenuShow[n] = false;
                break;
            case core::StepAsideAction::None:
                break;
        }
    }
}
}  // namespace seam

}  // namespace loopster
