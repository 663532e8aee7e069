/*
 * Puts a notification-area icon up for an owner window and subclasses that window so the icon's
 * callback messages become nOnClick and nOnDblClick calls or a popup menu. The component is found
 * from the window through a window property, with a one-entry cache for the window that subclassed
 * last. The destructor removes the icon, clears the cache and restores the old window procedure if
 * the owner still exists. Every message, the callback included, is passed on to that old
 * procedure.
 */
#include "platform/tray_icon.h"

#include <algorithm>

namespace platform {
namespace {
// The component that serves a window, found again by the tray procedure.
constexpr wchar_t kTrayProp[] = L"Inkover.TnTrayIcon";
// The icon of the window that last took one: its messages find it without a property look-up.
HWND g_cachedOwner = nullptr;
void* g_cachedIcon = nullptr;

template <size_t N>
void CopyCut(wchar_t (&dst)[N], const std::wstring& src, size_t maxChars) {
    // The copy is cut to the smaller of maxChars and the array minus its terminator. Example: a
    // 200-character hint into the 128-unit szTip keeps 127 characters and a null.
    size_t n = std::min({src.size(), maxChars, N - 1});
    std::copy_n(src.data(), n, dst);
    dst[n] = L'\0';
}
}  // namespace

TnTrayIcon::TnTrayIcon() : nVersion(L"0.1"), nIndent(75) {}

TnTrayIcon::~TnTrayIcon() {
    Hide();
    if (g_cachedIcon == this) g_cachedOwner = nullptr, g_cachedIcon = nullptr;
    if (owner_ && oldProc_ && ::IsWindow(owner_)) {
        ::RemovePropW(owner_, kTrayProp);
        ::SetWindowLongPtrW(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc_));
    }
}

bool TnTrayIcon::Show(HWND owner) {
    if (!owner) return false;
    nTrayIcon.cbSize = sizeof(nTrayIcon);
    nTrayIcon.hWnd = owner;
    nTrayIcon.uID = 1;
    // The icon is identified by owner and uID 1. Its picture is the owner class's small icon.
    nTrayIcon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nTrayIcon.dwInfoFlags = 0;
    nTrayIcon.uCallbackMessage = kCallbackMessage;
    nTrayIcon.hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(owner, GCLP_HICONSM));
    CopyCut(nTrayIcon.szTip, nHint, 127);
    // The window is subclassed only on the first Show. Later calls add the icon again without
    // chaining the procedure twice.
    if (!oldProc_) {
        owner_ = owner;
        ::SetPropW(owner, kTrayProp, this);
        g_cachedOwner = owner;
        g_cachedIcon = this;
        oldProc_ = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayWndProc)));
    }
    added_ = ::Shell_NotifyIconW(NIM_ADD, &nTrayIcon) != FALSE;
    return added_;
}

void TnTrayIcon::ShowBallonHint() {
    CopyCut(nTrayIcon.szInfo, nBalloonText, 255);
    CopyCut(nTrayIcon.szInfoTitle, nBalloonTitle, 63);
    // Only NIF_INFO is set, so the modify changes the balloon and leaves the icon and tip alone.
    // The enumerator's position is passed as the info flags.
    nTrayIcon.uFlags = NIF_INFO;
    nTrayIcon.dwInfoFlags = static_cast<DWORD>(nBalloonIconType);
    ::Shell_NotifyIconW(NIM_MODIFY, &nTrayIcon);
}

bool TnTrayIcon::ReplaceIcon(HICON icon) {
    // This needs a prior Show, which sets hWnd.
    if (!nTrayIcon.hWnd || !icon) return false;
    nTrayIcon.hIcon = icon;
    nTrayIcon.uFlags = NIF_ICON;
    return ::Shell_NotifyIconW(NIM_MODIFY, &nTrayIcon) != FALSE;
}

void TnTrayIcon::Hide() {
    if (nTrayIcon.hWnd) ::Shell_NotifyIconW(NIM_DELETE, &nTrayIcon);
    added_ = false;
}

LRESULT CALLBACK TnTrayIcon::TrayWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    // The cached owner skips the property look-up. Windows without the property fall through to
    // DefWindowProcW.
    auto* self = static_cast<TnTrayIcon*>(w == g_cachedOwner ? g_cachedIcon : ::GetPropW(w, kTrayProp));
    if (!self) return ::DefWindowProcW(w, msg, wp, lp);
    WNDPROC old = self->oldProc_;
    if (msg == kCallbackMessage) {
        // The low word of lp carries the mouse message that happened on the icon.
        switch (LOWORD(lp)) {
            case WM_LBUTTONDBLCLK:
                if (self->nOnDblClick) self->nOnDblClick(self);
                break;
            case WM_LBUTTONDOWN:
                // A left press calls nOnClick only when a menu is set.
                if (self->nTrayMenu && self->nOnClick) self->nOnClick(self);
                break;
            case WM_RBUTTONDOWN:
                ::SetForegroundWindow(w);
                if (self->nTrayMenu) {
                    POINT p;
                    ::GetCursorPos(&p);
                    ::TrackPopupMenu(self->nTrayMenu, TPM_LEFTALIGN, p.x,
                                     p.y - static_cast<int>(self->nIndent), 0, w, nullptr);
                } else if (self->nOnClick) {
                    self->nOnClick(self);
                }
                break;
        }
    }
    return ::CallWindowProcW(old, w, msg, wp, lp);
}

}  // namespace platform
