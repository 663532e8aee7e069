// The floor of the idle benchmark: what any tray program pays under the same system. A hidden window, a
// notification-area icon and a 200 ms timer that does nothing.
#include <windows.h>
#include <shellapi.h>

namespace {
constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT_PTR kTimer = 1;

LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_TIMER:
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
    }
    return ::DefWindowProcW(w, msg, wp, lp);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.lpszClassName = L"IdleBare";
    ::RegisterClassExW(&wc);
    HWND w = ::CreateWindowExW(0, L"IdleBare", L"IdleBare", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               instance, nullptr);
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = w;
    nid.uID = 1;
    nid.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    nid.uCallbackMessage = kTrayMessage;
    nid.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    lstrcpynW(nid.szTip, L"IdleBare", 64);
    ::Shell_NotifyIconW(NIM_ADD, &nid);
    ::SetTimer(w, kTimer, 200, nullptr);
    MSG m;
    while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    ::Shell_NotifyIconW(NIM_DELETE, &nid);
    return 0;
}
