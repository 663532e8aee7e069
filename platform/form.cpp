/*
 * Form is the top-level window base: createForm registers the class, takes the DPI of the monitor
 * it opens on, scales the designed client size when scaled_ is set and can centre the window on
 * the primary work area. applyDpi is the one path for a DPI change, reached from WM_DPICHANGED: it
 * remakes each tracked DpiFont, resizes the window, lays each child Control out again and gives
 * children using an old font its replacement. onMessage turns WM_CLOSE into the onCloseQuery and
 * onClose pair and paints in the form's fill.
 */
#include "platform/form.h"

#include <map>

#include "platform/controls.h"

namespace platform {
namespace {

// The rectangle of a WM_DPICHANGED, when it can be trusted: the system sends the message from the
// window's own thread with a rectangle in this process; one sent by another program carries an address
// that means nothing here.
const RECT* SuggestedRect(LPARAM lp) {
    // Only a message not sent from another thread is looked at further; the memory query then
    // checks that the whole RECT lies in committed, readable memory before it is read.
    if (!lp || ::InSendMessageEx(nullptr) != ISMEX_NOSEND) return nullptr;
    MEMORY_BASIC_INFORMATION mi{};
    const auto* r = reinterpret_cast<const RECT*>(lp);
    if (::VirtualQuery(r, &mi, sizeof mi) != sizeof mi || mi.State != MEM_COMMIT) return nullptr;
    if (mi.Protect & (PAGE_NOACCESS | PAGE_GUARD)) return nullptr;
    const auto end = reinterpret_cast<const char*>(mi.BaseAddress) + mi.RegionSize;
    if (reinterpret_cast<const char*>(r + 1) > end) return nullptr;
    const LONG w = r->right - r->left, h = r->bottom - r->top;
    // A rectangle with a non-positive or oversized width or height is refused, so applyDpi then
    // works the size out from the client area.
    return w > 0 && h > 0 && w < 65536 && h < 65536 ? r : nullptr;
}

}  // namespace

bool Form::createForm(const FormArgs& a) {
    fill_ = a.fill;
    // The brush exists before the window, so the first WM_ERASEBKGND already has it.
    fillBrush_.reset(::CreateSolidBrush(a.fill));
    scaled_ = a.scaled;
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
    // The DPI of the monitor the form opens on: the primary's for a centred form.
    const RECT primary = MonitorRects(false).front();
    const RECT place = a.centred ? primary : RECT{a.x, a.y, a.x + a.clientWidth, a.y + a.clientHeight};
    // A form that is not centred picks its monitor from its designed position with the unscaled
    // client size.
    dpi_ = DpiForRect(place);
    if (scaled_) {
        w.width = scale(a.clientWidth);
        w.height = scale(a.clientHeight);
    }
    if (a.centred) {
        const RECT work = WorkAreaFor(primary);
        const SIZE outer = OuterSizeForClient(w.width, w.height, a.style, a.exStyle);
        // Centring uses the outer size, frame included: a window 400 pixels wide on a work area
        // from 0 to 1920 gets x = (1920 − 400) / 2 = 760.
        w.x = work.left + (work.right - work.left - outer.cx) / 2;
        w.y = work.top + (work.bottom - work.top - outer.cy) / 2;
    }
    w.parentOrOwner = a.owner;
    if (!create(w)) return false;
    // Stored after creation so that WindowDpi of the form and its children answers dpi_ from then
    // on.
    SetWindowDpi(hwnd(), dpi_);
    return true;
}

void Form::trackFont(DpiFont& font) {
    fonts_.push_back(&font);
    // A font tracked after a DPI change is made for the current DPI at once; the form keeps only a
    // pointer, which applyDpi dereferences on each later change.
    if (font.dpi() != dpi_) font.setDpi(dpi_);
}

void Form::applyDpi(UINT dpi, const RECT* suggested) {
    if (!hwnd() || dpi == 0) return;
    const UINT old = dpi_;
    dpi_ = dpi;
    SetWindowDpi(hwnd(), dpi);
    // Fonts first, keeping the old handles alive until every control has been given the new one.
    std::vector<UniqueGdiObject> retired;
    // Maps each old font handle to its new one, so the child walk recognises any child that uses a
    // tracked font.
    std::map<HFONT, HFONT> swapped;
    for (DpiFont* f : fonts_) {
        if (f->dpi() == dpi) continue;
        HFONT before = f->get();
        retired.push_back(f->setDpi(dpi));
        swapped[before] = f->get();
    }
    if (scaled_) {
        RECT r{};
        if (suggested) {
            r = *suggested;
        } else {
            ::GetWindowRect(hwnd(), &r);
            RECT client{};
            ::GetClientRect(hwnd(), &client);
            const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hwnd(), GWL_STYLE));
            const DWORD ex = static_cast<DWORD>(::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE));
            // Without a suggested rectangle the client size is scaled by the DPI ratio and the
            // top-left corner kept: a 300-pixel client going from 96 to 144 dpi becomes 450
            // pixels, plus the frame for the window's styles.
            const SIZE s = OuterSizeForClient(::MulDiv(client.right, static_cast<int>(dpi), static_cast<int>(old)),
                                              ::MulDiv(client.bottom, static_cast<int>(dpi), static_cast<int>(old)),
                                              style, ex);
            r.right = r.left + s.cx;
            r.bottom = r.top + s.cy;
        }
        ::SetWindowPos(hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    struct Walk {
        UINT dpi;
        std::map<HFONT, HFONT>* swapped;
    } walk{dpi, &swapped};
    ::EnumChildWindows(
        hwnd(),
        [](HWND c, LPARAM p) WINAPI -> BOOL {
            auto* wk = reinterpret_cast<Walk*>(p);
            // Control::applyDpi runs only for children made by this layer; the font swap below
            // reaches every child window, Control or not.
            if (Control* control = Control::FromHandle(c)) control->applyDpi(wk->dpi);
            const auto f = wk->swapped->find(reinterpret_cast<HFONT>(::SendMessageW(c, WM_GETFONT, 0, 0)));
            // No repaint here; RedrawWindow below invalidates the form and all its children once
            // at the end.
            if (f != wk->swapped->end()) ::SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(f->second), FALSE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    // Subclasses hear of the change only after the window, the fonts and the children have been
    // updated.
    onDpiChanged(old, dpi);
    ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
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
    if (scaled_) {
        w = scale(w);
        h = scale(h);
    }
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
            // WM_CLOSE never reaches the default procedure, so nothing is destroyed here; onClose
            // runs only when onCloseQuery allows it.
            if (onCloseQuery()) onClose();
            return 0;
        case WM_DPICHANGED:
            // The new DPI in the low word; the rectangle that keeps the form's physical size on the new
            // monitor in lp (none when another program sends the message without one).
            if (LOWORD(wp) >= 48 && LOWORD(wp) <= 960) applyDpi(LOWORD(wp), SuggestedRect(lp));
            return 0;
        case WM_ERASEBKGND: {
            RECT r;
            ::GetClientRect(hwnd(), &r);
            ::FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(fillBrush_.get()));
            // A nonzero answer reports the background as erased.
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(hwnd(), &ps);
            RECT r;
            ::GetClientRect(hwnd(), &r);
            // onPaint gets the whole client rectangle, not the update region in ps.
            onPaint(dc, r);
            ::EndPaint(hwnd(), &ps);
            return 0;
        }
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace platform
