// The icon on the active window's title bar, and the window notifications of the hook library that move
// it, re-lay the overlay or end the session.
#include <windows.h>

#include <string>

#include "core/aw_icon_placement.h"
#include "inkover/controller/icon_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/dpi.h"
#include "platform/pump.h"
#include "platform/window.h"

namespace inkover {

using platform::MessagePump;

namespace {
constexpr DWORD kNotificationSettleMs = 500;
constexpr UINT kTopMostFlags = SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;

std::u16string ClassOf(HWND w) {
    wchar_t name[101]{};
    if (w) ::GetClassNameW(w, name, 101);
    return std::u16string(name, name + std::wcslen(name));
}

core::Rect ToCore(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Lets "no" through: the rectangle of a window that cannot be read counts as empty.
bool WindowRectOf(HWND w, RECT& r) {
    WINDOWINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetWindowInfo(w, &info)) return false;
    r = info.rcWindow;
    return true;
}
}  // namespace

void TInkoverMainForm::PlaceAWIcon() {
    TIconForm& icon = *App().IconForm;
    core::AWIconAnchor anchor;
    anchor.hasTitlebar = IsExistTitlebar;
    anchor.titlebar = ToCore(ActiveWindow_TitlebarRect);
    anchor.window = ToCore(ActiveWindow_Rect);
    // Caption buttons are as wide as the target window's own DPI makes them.
    anchor.menuBtnWidth = AppHWND ? platform::MetricForDpi(SM_CXSIZE, platform::WindowDpi(AppHWND)) : MenuBtnWidth;
    anchor.titlebarButtonCount = ActiveTitlebarBtnCount;
    const RECT b = icon.bounds();
    const core::Point at = core::AWIconPosition(anchor, b.right - b.left, icon.AWIconFormPosX);
    ::SetWindowPos(icon.hwnd(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TInkoverMainForm::ShowAWIcon(HWND w) {
    TIconForm& icon = *App().IconForm;
    if (!w) return;
    if (w == AppHWND && icon.visible()) {
        RECT r{};
        if (WindowRectOf(w, r) && !::EqualRect(&r, &ActiveWindow_Rect)) {
            ActiveWindow_Rect = r;
            if (IsExistTitlebar) {
                TITLEBARINFO tb{};
                tb.cbSize = sizeof(tb);
                if (::GetTitleBarInfo(w, &tb)) ActiveWindow_TitlebarRect = tb.rcTitleBar;
            }
            PlaceAWIcon();
        }
        platform::RaiseTopMost(icon.hwnd(), kTopMostFlags);
        return;
    }
    if (w == AppHWND) return;

    HWND owner = ::GetWindow(w, GW_OWNER);
    const std::u16string cls = ClassOf(w);
    const LONG_PTR style = ::GetWindowLongPtrW(w, GWL_STYLE);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(w, GWL_EXSTYLE);
    if ((exStyle & WS_EX_TRANSPARENT) || core::IsTaskbarClass(cls, ClassOf(owner)) ||
        w == ::GetDesktopWindow() || IsDeskTopWindow(w)) {
        if (icon.visible()) LowerAWIcon(w);
        return;
    }
    TITLEBARINFO tb{};
    tb.cbSize = sizeof(tb);
    const bool gotBar = ::GetTitleBarInfo(w, &tb) != FALSE;
    IsExistTitlebar = core::HasTitlebarForIcon((style & WS_SYSMENU) != 0, (style & WS_CAPTION) != 0,
                                               gotBar ? ToCore(tb.rcTitleBar) : core::Rect{});
    RECT r{};
    if (!WindowRectOf(w, r) || r.right <= r.left || r.bottom <= r.top || !::IsWindowVisible(w) ||
        ::IsIconic(w)) {
        if (icon.visible()) LowerAWIcon(w);
        return;
    }
    AppHWND = w;
    if (IsExistTitlebar) {
        ActiveWindow_TitlebarRect = tb.rcTitleBar;
        // Minimise, maximise, help and close.
        ActiveTitlebarBtnCount = core::CaptionButtonCount(
            {static_cast<std::uint32_t>(tb.rgstate[2]), static_cast<std::uint32_t>(tb.rgstate[3]),
             static_cast<std::uint32_t>(tb.rgstate[4]), static_cast<std::uint32_t>(tb.rgstate[5])});
    }
    ActiveWindow_Rect = r;
    if (!icon.visible()) {
        icon.show(SW_SHOWNOACTIVATE);
        if (visible()) hide();
    }
    platform::RaiseTopMost(icon.hwnd(), kTopMostFlags);
    PlaceAWIcon();
}

void TInkoverMainForm::LowerAWIcon(HWND w) {
    if (!AppHWND || !::IsWindowVisible(AppHWND) || ::IsIconic(AppHWND)) {
        CloseAWIcon();
        return;
    }
    if (w != ::GetDesktopWindow() && !IsDeskTopWindow(w)) {
        ::SetWindowPos(App().IconForm->hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
}

void TInkoverMainForm::CloseAWIcon() {
    App().IconForm->close();
    AppHWND = nullptr;
}

void TInkoverMainForm::HookNotification(HWND w, LPARAM code) {
    TIconForm& icon = *App().IconForm;
    if (AWIconShow_Hiding || EndByMenu) return;
    if (!w || ::GetParent(w) || ::GetWindow(w, GW_OWNER) == InkoverOwnerHWND) return;
    HWND owner = ::GetWindow(w, GW_OWNER);
    for (int n = 1; n <= 5; ++n) {
        if (w == icon.AniFormHWND[n]) return;
    }
    if (owner && owner == icon.AniFormHWND[1]) return;  // a dialog of Loopster's

    switch (code) {
        case 0:    // moved or sized by the user
        case 5:    // activated
        case 200:  // moved or sized by a program
        case 300:  // minimised, maximised or restored
            MessagePump::WaitWhilePumping(kNotificationSettleMs);
            if (IsInkovering) {
                if (w != AppHWND || code == 5) return;
                if (!::IsIconic(AppHWND)) {
                    LblShowMemoClick();
                    // Restored or maximised by the user, the target came back active; the session takes
                    // the foreground back as at its start, so the palette stays on top and keys go to
                    // the memo, not to the target.
                    if (code == 300 && IsInkovering) ::SetForegroundWindow(hwnd());
                }
                if (icon.visible()) {
                    AWIconShow_Hiding = true;
                    ShowAWIcon(AppHWND);
                    AWIconShow_Hiding = false;
                }
            } else {
                if (icon.Options.awIconNoShow || w != ::GetForegroundWindow()) return;
                AWIconShow_Hiding = true;
                ShowAWIcon(w);
                AWIconShow_Hiding = false;
            }
            return;
        case 4:    // destroyed
        case 100:  // hidden
            if (w != AppHWND) return;
            if (IsInkovering) {
                BtnStartMemoClick();
                AppHWND = nullptr;
            } else if (!icon.Options.awIconNoShow) {
                AWIconShow_Hiding = true;
                CloseAWIcon();
                AWIconShow_Hiding = false;
            }
            return;
        default:
            return;
    }
}

}  // namespace inkover
