/*
 * Ties C++ Window objects to Win32 windows. create passes this as the creation parameter,
 * WindowProcThunk stores it in GWLP_USERDATA at WM_NCCREATE, and every later message goes to the
 * virtual onMessage. The link is cleared at WM_NCDESTROY or earlier by destroy, so the object
 * never receives messages after that. FromHandle checks the class procedure before trusting
 * GWLP_USERDATA.
 */
#include "platform/window.h"

namespace platform {

LRESULT CALLBACK WindowProcThunk(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    Window* self = nullptr;
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        self = static_cast<Window*>(cs->lpCreateParams);
        if (self) {
            self->hwnd_ = w;
            ::SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        // Messages that arrive before WM_NCCREATE find no object and go to DefWindowProcW.
        self = reinterpret_cast<Window*>(::GetWindowLongPtrW(w, GWLP_USERDATA));
    }
    if (!self) return ::DefWindowProcW(w, msg, wp, lp);
    LRESULT r = self->onMessage(msg, wp, lp);
    // After the final message the handle is cleared, so the object no longer refers to a destroyed
    // window.
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return r;
}

bool RegisterWindowClass(const WindowClassArgs& a) {
    WNDCLASSEXW wc{};
    HINSTANCE inst = ::GetModuleHandleW(nullptr);
    // A class that is already registered counts as success, and its first registration's settings
    // remain in effect.
    if (::GetClassInfoExW(inst, a.className, &wc)) return true;
    wc.cbSize = sizeof(wc);
    wc.style = a.style;
    wc.lpfnWndProc = WindowProcThunk;
    wc.hInstance = inst;
    wc.hIcon = a.icon;
    wc.hIconSm = a.iconSmall;
    wc.hCursor = a.cursor ? a.cursor : ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = a.background;
    wc.lpszClassName = a.className;
    return ::RegisterClassExW(&wc) != 0;
}

Window::~Window() {
    destroy();
}

bool Window::create(const WindowArgs& a) {
    int w = a.width, h = a.height;
    // A client size is turned into an outer size. CW_USEDEFAULT is passed through untouched.
    if (a.sizeIsClient && w != CW_USEDEFAULT) {
        SIZE s = OuterSizeForClient(w, h, a.style, a.exStyle);
        w = s.cx;
        h = s.cy;
    }
    HWND created = ::CreateWindowExW(a.exStyle, a.className, a.title.c_str(), a.style, a.x, a.y, w, h,
                                     a.parentOrOwner, a.menuOrId, ::GetModuleHandleW(nullptr), this);
    return created != nullptr;
}

void Window::destroy() {
    if (hwnd_) {
        HWND w = hwnd_;
        ::SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        ::DestroyWindow(w);
    }
}

Window* Window::FromHandle(HWND w) {
    if (!w) return nullptr;
    WNDPROC proc = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(w, GCLP_WNDPROC));
    // Other classes may use GWLP_USERDATA for something else, so only windows of this thunk are
    // read as Window objects.
    if (proc != WindowProcThunk) return nullptr;
    return reinterpret_cast<Window*>(::GetWindowLongPtrW(w, GWLP_USERDATA));
}

LRESULT Window::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return defaultProc(msg, wp, lp);
}

SIZE OuterSizeForClient(int w, int h, DWORD style, DWORD exStyle, UINT dpi) {
    RECT r{0, 0, w, h};
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void RaiseTopMost(HWND w, UINT flags) {
    ::SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    ::SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, flags);
}

}  // namespace platform
