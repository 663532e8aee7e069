#include "platform/form.h"

namespace platform {

bool Form::createForm(const FormArgs& a) {
    fill_ = a.fill;
    fillBrush_.reset(::CreateSolidBrush(a.fill));
    WindowClassArgs wc;
    wc.className = a.className;
    wc.icon = a.icon;
    wc.iconSmall = a.iconSmall;
    if (!RegisterWindowClass(wc)) return false;
    WindowArgs w;
    w.className = a.className;
    w.title = a.caption;
    w.style = a.style;
    w.exStyle = a.exStyle;
    w.width = a.clientWidth;
    w.height = a.clientHeight;
    w.sizeIsClient = true;
    w.x = a.x;
    w.y = a.y;
    if (a.centred) {
        const SIZE outer = OuterSizeForClient(a.clientWidth, a.clientHeight, a.style, a.exStyle);
        w.x = (::GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
        w.y = (::GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
    }
    w.parentOrOwner = a.owner;
    return create(w);
}

void Form::show(int cmd) {
    if (!hwnd()) return;
    ::ShowWindow(hwnd(), cmd);
    onShow();
}

void Form::hide() {
    if (hwnd()) ::ShowWindow(hwnd(), SW_HIDE);
}

void Form::close() {
    if (hwnd()) ::SendMessageW(hwnd(), WM_CLOSE, 0, 0);
}

void Form::setBounds(int x, int y, int w, int h) {
    ::SetWindowPos(hwnd(), nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setClientSize(int w, int h) {
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd(), GWL_STYLE));
    DWORD ex = static_cast<DWORD>(::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE));
    SIZE s = OuterSizeForClient(w, h, style, ex);
    ::SetWindowPos(hwnd(), nullptr, 0, 0, s.cx, s.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

RECT Form::bounds() const {
    RECT r{};
    ::GetWindowRect(hwnd(), &r);
    return r;
}

void Form::setTopMost(bool on) {
    ::SetWindowPos(hwnd(), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT Form::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CLOSE:
            if (onCloseQuery()) onClose();
            return 0;
        case WM_ERASEBKGND: {
            RECT r;
            ::GetClientRect(hwnd(), &r);
            ::FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(fillBrush_.get()));
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(hwnd(), &ps);
            RECT r;
            ::GetClientRect(hwnd(), &r);
            onPaint(dc, r);
            ::EndPaint(hwnd(), &ps);
            return 0;
        }
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace platform
