#include "platform/window_bounds.h"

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

}  // namespace platform
