#include "platform/window_bounds.h"

#include <windowsx.h>

#include "platform/handles.h"

namespace platform {

namespace {
using DwmGetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS

DwmGetWindowAttributeFn DwmAttribute() {
    // Looked up once: the library is not there before Vista.
    static HMODULE dwm = ::LoadLibraryW(L"dwmapi.dll");
    static auto fn = dwm ? reinterpret_cast<DwmGetWindowAttributeFn>(
                               reinterpret_cast<void*>(::GetProcAddress(dwm, "DwmGetWindowAttribute")))
                         : nullptr;
    return fn;
}
}  // namespace

RECT WindowBoundsOf(HWND w, bool useFrameBounds) {
    RECT r{};
    if (useFrameBounds) {
        if (auto fn = DwmAttribute()) {
            if (SUCCEEDED(fn(w, kExtendedFrameBounds, &r, sizeof(r))) && r.right > r.left && r.bottom > r.top)
                return r;
        }
    }
    ::GetWindowRect(w, &r);
    return r;
}

RECT WorkArea() {
    RECT r{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
        r = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    return r;
}

POINT PointerAtMessage() {
    const DWORD at = ::GetMessagePos();
    return {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
}

void MoveWithPointer(HWND w, POINT pressedAt) {
    // The move loop follows the pointer from the place of the last message taken from the queue, and a
    // busy program takes the mouse moves late and merged: what it had travelled by then would be lost.
    const POINT now = PointerAtMessage();
    RECT r{};
    if ((now.x != pressedAt.x || now.y != pressedAt.y) && ::GetWindowRect(w, &r)) {
        ::SetWindowPos(w, nullptr, r.left + now.x - pressedAt.x, r.top + now.y - pressedAt.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SendMessageW(w, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(now.x, now.y));
}

}  // namespace platform
