/*
 * Implements the Control base and its concrete controls on standard Windows classes. Each Control
 * records its window, its unscaled design rectangle and its DPI, and stores its own pointer in a
 * window property. ControlHost::Dispatch, called from the parent's window procedure, uses that
 * property to route command, scroll, draw and colour messages back to the C++ object. Controls
 * that need their own messages are subclassed and see them first in onOwnMessage. Enabled state is
 * layered: a control is enabled only when it and every container above it are, and setContainer
 * and setEnabled push that down through contents_.
 */
#include "platform/controls.h"

#include <commctrl.h>

#include <algorithm>

namespace platform {
namespace {
// createControl stores this under the property name and FromHandle reads it back, so a window
// without it maps to null.
constexpr wchar_t kControlProp[] = L"platform.Control";
constexpr UINT_PTR kSubclassId = 1;
}  // namespace

DpiFont CreateGuiFont(int pixels, bool bold) {
    return DpiFont(L"MS UI Gothic", pixels, bold ? FW_BOLD : FW_NORMAL);
}

// ---- Control ------------------------------------------------------------------------------------------

Control::~Control() {
    // Leaving the container and orphaning the contents first keeps either side from holding a
    // pointer to this object once it is gone.
    setContainer(nullptr);
    for (Control* c : contents_) c->container_ = nullptr;
    if (hwnd_) {
        // The subclass and the property are removed before DestroyWindow, so messages sent during
        // destruction no longer reach this object.
        if (subclassed_) ::RemoveWindowSubclass(hwnd_, &SubclassProc, kSubclassId);
        ::RemovePropW(hwnd_, kControlProp);
        ::DestroyWindow(hwnd_);
    }
}

bool Control::createControl(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle,
                            const ControlArgs& a) {
    id_ = a.id;
    enabled_ = a.enabled;
    visible_ = a.visible;
    // WS_CLIPSIBLINGS keeps overlapping controls from painting over each other.
    style |= WS_CHILD | WS_CLIPSIBLINGS | a.style;
    if (a.visible) style |= WS_VISIBLE;
    if (!a.enabled) style |= WS_DISABLED;
    // design_ stays in unscaled units, and pixels are always derived from it at the current dpi_,
    // so repeated rescaling does not pile up rounding.
    design_ = {a.x, a.y, a.x + a.width, a.y + a.height};
    // The DPI comes from the parent at creation; later changes come in through applyDpi.
    dpi_ = WindowDpi(parent);
    const RECT px = ScaleRect(design_, dpi_);
    hwnd_ = ::CreateWindowExW(exStyle, className, a.text.c_str(), style, px.left, px.top, px.right - px.left,
                              px.bottom - px.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(a.id)),
                              ::GetModuleHandleW(nullptr), nullptr);
    // On failure the fields above stay set but there is no window; the members below check hwnd_
    // before using it.
    if (!hwnd_) return false;
    ::SetPropW(hwnd_, kControlProp, this);
    // Controls take the parent's font, like the controls of a dialog.
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0))) setFont(f);
    return true;
}

Control* Control::FromHandle(HWND w) {
    return w ? static_cast<Control*>(::GetPropW(w, kControlProp)) : nullptr;
}

void Control::setText(const std::wstring& text) {
    if (hwnd_) ::SetWindowTextW(hwnd_, text.c_str());
}

std::wstring Control::text() const {
    if (!hwnd_) return {};
    // One extra unit leaves room for the terminating NUL. The string is then cut to the count
    // GetWindowTextW returns, which is 0 when it fails.
    std::wstring s(static_cast<size_t>(::GetWindowTextLengthW(hwnd_)) + 1, L'\0');
    s.resize(static_cast<size_t>(::GetWindowTextW(hwnd_, s.data(), static_cast<int>(s.size()))));
    return s;
}

void Control::setEnabled(bool on) {
    enabled_ = on;
    applyEnabled();
}

bool Control::effectiveEnabled() const {
    // Walks up the container_ links, so a button in an enabled box that sits inside a disabled box
    // is disabled.
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled_) return false;
    return true;
}

void Control::applyEnabled() {
    if (hwnd_) ::EnableWindow(hwnd_, effectiveEnabled());
    // Recurses into the contents so that a container's change reaches every nested control.
    for (Control* c : contents_) c->applyEnabled();
}

void Control::setContainer(Control* container) {
    if (container_) {
        auto& v = container_->contents_;
        // The erase-remove idiom drops every occurrence of this from the old container's list.
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    container_ = container;
    if (container_) container_->contents_.push_back(this);
    // Re-evaluated because the new container chain may enable or disable this control.
    applyEnabled();
}

void Control::setVisible(bool on) {
    visible_ = on;
    // SW_SHOWNA shows the window without activating it, so focus stays where it was.
    if (hwnd_) ::ShowWindow(hwnd_, on ? SW_SHOWNA : SW_HIDE);
}

void Control::setBounds(int x, int y, int width, int height) {
    design_ = {x, y, x + width, y + height};
    const RECT px = ScaleRect(design_, dpi_);
    if (hwnd_)
        ::SetWindowPos(hwnd_, nullptr, px.left, px.top, px.right - px.left, px.bottom - px.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::applyDpi(UINT dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    // Reapplies the stored design rectangle at the new DPI, then lets the derived control react.
    setBounds(design_.left, design_.top, design_.right - design_.left, design_.bottom - design_.top);
    onDpiChanged();
}

RECT Control::pixelBounds() const {
    RECT r{};
    if (!hwnd_) return r;
    ::GetWindowRect(hwnd_, &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void Control::setFont(HFONT font) {
    if (hwnd_) ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Control::bringToFront() {
    if (hwnd_) ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::sendToBack() {
    if (hwnd_) ::SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::invalidate() {
    if (hwnd_) ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void Control::setBackColor(COLORREF c) {
    hasBackColor_ = true;
    backColor_ = c;
    // The brush is remade for each colour, and Dispatch returns it for this control's background.
    backBrush_.reset(::CreateSolidBrush(c));
    invalidate();
}

void Control::setTextColor(COLORREF c) {
    hasTextColor_ = true;
    textColor_ = c;
    invalidate();
}

void Control::subclass() {
    // Does nothing without a window or when already subclassed. subclassed_ records success, so
    // the destructor removes only a hook that was set.
    if (hwnd_ && !subclassed_)
        subclassed_ =
            ::SetWindowSubclass(hwnd_, &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

bool Control::onOwnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

LRESULT CALLBACK Control::SubclassProc(HWND w, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    auto* self = reinterpret_cast<Control*>(ref);
    LRESULT result = 0;
    // A true from onOwnMessage ends the message with its result; false passes it on down the
    // subclass chain.
    if (self && self->onOwnMessage(msg, wp, lp, result)) return result;
    // At WM_NCDESTROY the hook removes itself before forwarding, since the window is going away.
    if (msg == WM_NCDESTROY) ::RemoveWindowSubclass(w, &SubclassProc, kSubclassId);
    return ::DefSubclassProc(w, msg, wp, lp);
}

// ---- Button -------------------------------------------------------------------------------------------

bool Button::create(HWND parent, const ControlArgs& a) {
    return createControl(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, a);
}

void Button::setIcon(UniqueIcon icon) {
    icon_ = std::move(icon);
    // icon_ keeps ownership of the icon, so the handle the button shows stays alive as long as the
    // Button.
    if (hwnd()) ::SendMessageW(hwnd(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_.get()));
}

void Button::onCommand(WORD code) {
    if (code == BN_CLICKED && onClick) onClick();
}

// ---- CheckBox and RadioButton -------------------------------------------------------------------------

bool CheckBox::createButton(HWND parent, const ControlArgs& a, DWORD kind) {
    // Not the automatic kinds: the state changes here, so that every change fires onChange once.
    return createControl(parent, L"BUTTON", kind | WS_TABSTOP, 0, a);
}

bool CheckBox::create(HWND parent, const ControlArgs& a) {
    return createButton(parent, a, BS_CHECKBOX);
}

void CheckBox::setChecked(bool on) {
    // Equal states return early, so onChange fires only on a real change.
    if (on == checked_) return;
    checked_ = on;
    if (hwnd()) ::SendMessageW(hwnd(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    if (onChange) onChange();
}

void CheckBox::onCommand(WORD code) {
    // A double click is handled as a further click so that it is not lost.
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED) onUserClick();
}

RadioButton::~RadioButton() {
    if (group_) {
        auto& v = group_->buttons_;
        // Leaves the group so that checkedIndex and setChecked never reach a destroyed button.
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

bool RadioButton::create(HWND parent, RadioGroup& group, const ControlArgs& a) {
    group_ = &group;
    // The button joins the group before its window is created, so it is in the group even if
    // creation fails.
    group.buttons_.push_back(this);
    return createButton(parent, a, BS_RADIOBUTTON);
}

void RadioButton::setChecked(bool on) {
    if (on == checked_) return;
    if (on && group_) {
        // Every other button of the group is cleared before this one is set.
        for (RadioButton* other : group_->buttons_)
            if (other != this) other->setOwnState(false);
    }
    setOwnState(on);
}

int RadioGroup::checkedIndex() const {
    // The index follows the order in which buttons joined; -1 when none is checked.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->checked()) return static_cast<int>(i);
    return -1;
}

// ---- GroupBox, Label ----------------------------------------------------------------------------------

bool GroupBox::create(HWND parent, const ControlArgs& a) {
    return createControl(parent, L"BUTTON", BS_GROUPBOX, 0, a);
}

bool Label::create(HWND parent, const ControlArgs& a) {
    return createControl(parent, L"STATIC", SS_LEFT | SS_NOTIFY | SS_NOPREFIX, 0, a);
}

void Label::onCommand(WORD code) {
    if (code == STN_CLICKED && onClick) onClick();
}

// ---- TrackBar -----------------------------------------------------------------------------------------

bool TrackBar::create(HWND parent, const ControlArgs& a, int minimum, int maximum, int position) {
    minimum_ = minimum;
    maximum_ = maximum;
    // The start position is clamped into the range before the window exists.
    position_ = std::clamp(position, minimum, maximum);
    if (!createControl(parent, TRACKBAR_CLASSW, TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, 0, a))
        return false;
    ::SendMessageW(hwnd(), TBM_SETRANGE, FALSE, MAKELPARAM(minimum, maximum));
    ::SendMessageW(hwnd(), TBM_SETPAGESIZE, 0, 1);
    ::SendMessageW(hwnd(), TBM_SETPOS, TRUE, position_);
    return true;
}

void TrackBar::setPosition(int position) {
    position = std::clamp(position, minimum_, maximum_);
    // The window is told only when its thumb differs, so a call coming from onScroll does not set
    // the thumb back.
    if (hwnd() && static_cast<int>(::SendMessageW(hwnd(), TBM_GETPOS, 0, 0)) != position)
        ::SendMessageW(hwnd(), TBM_SETPOS, TRUE, position);
    // onChange fires only when the clamped value differs. Example: with range 0 to 10 and position
    // 10, setPosition(15) clamps to 10 and returns here.
    if (position == position_) return;
    position_ = position;
    if (onChange) onChange();
}

void TrackBar::onScroll() {
    // Scroll notifications only re-read the thumb, and setPosition decides whether anything
    // changed.
    if (hwnd()) setPosition(static_cast<int>(::SendMessageW(hwnd(), TBM_GETPOS, 0, 0)));
}

// ---- PaintBox -----------------------------------------------------------------------------------------

bool PaintBox::create(HWND parent, const ControlArgs& a) {
    if (!createControl(parent, L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, a)) return false;
    subclass();
    return true;
}

void PaintBox::ForgetHover() {
    // What a click opens (a menu, a dialog) takes the pointer; the next move over the picture counts as
    // entering it again, whether or not the system reported the pointer leaving meanwhile.
    if (!hovering_) return;
    hovering_ = false;
    // TME_CANCEL drops the pending leave tracking, so no late WM_MOUSELEAVE arrives for the hover
    // that was forgotten.
    TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE | TME_CANCEL, hwnd(), 0};
    ::TrackMouseEvent(&t);
}

void PaintBox::onCommand(WORD code) {
    if ((code == STN_CLICKED || code == STN_DBLCLK) && onClick) {
        // Hover is forgotten before the handler, which may open a menu or a dialog.
        ForgetHover();
        onClick();
    }
}

void PaintBox::onDrawItem(const DRAWITEMSTRUCT& d) {
    if (onPaint) onPaint(d.hDC, d.rcItem);
}

bool PaintBox::onOwnMessage(UINT msg, WPARAM, LPARAM, LRESULT& result) {
    switch (msg) {
        case WM_MOUSEMOVE: {
            // A popup menu or another capture may end the leave tracking without a WM_MOUSELEAVE: then the
            // pointer counts as entering again.
            TRACKMOUSEEVENT q{sizeof(q), TME_QUERY, nullptr, 0};
            // Tracking counts only when it is for this window and still includes TME_LEAVE.
            const bool tracked = ::TrackMouseEvent(&q) && q.hwndTrack == hwnd() && (q.dwFlags & TME_LEAVE);
            if (!hovering_ || !tracked) {
                hovering_ = true;
                TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, hwnd(), 0};
                ::TrackMouseEvent(&t);
                if (onMouseEnter) onMouseEnter();
            }
            // Returning false lets the static control handle the move as well.
            return false;
        }
        case WM_MOUSELEAVE:
            hovering_ = false;
            if (onMouseLeave) onMouseLeave();
            result = 0;
            return true;
        case WM_RBUTTONDOWN:
            if (onRightDown) {
                ForgetHover();
                onRightDown();
                result = 0;
                return true;
            }
            // Without a handler the right click goes on to the control.
            return false;
    }
    return false;
}

// ---- ControlHost --------------------------------------------------------------------------------------

ControlHost::ControlHost(COLORREF fill) {
    setFill(fill);
}

void ControlHost::setFill(COLORREF fill) {
    fill_ = fill;
    // Recreated with each fill; Dispatch returns it for static and button controls that have no
    // back colour of their own.
    brush_.reset(::CreateSolidBrush(fill));
}

bool ControlHost::Dispatch(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_COMMAND: {
            Control* c = Control::FromHandle(reinterpret_cast<HWND>(lp));
            // lp is zero for menu and accelerator commands, which have no control window.
            if (!c || lp == 0) return false;
            // The high word of wParam is the notification code, e.g. BN_CLICKED or CBN_SELCHANGE.
            c->onCommand(HIWORD(wp));
            result = 0;
            return true;
        }
        case WM_HSCROLL:
        case WM_VSCROLL: {
            Control* c = Control::FromHandle(reinterpret_cast<HWND>(lp));
            if (!c || lp == 0) return false;
            // Trackbars report through the parent's scroll messages, with their own window in lp.
            c->onScroll();
            result = 0;
            return true;
        }
        case WM_DRAWITEM: {
            const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            Control* c = d ? Control::FromHandle(d->hwndItem) : nullptr;
            if (!c) return false;
            c->onDrawItem(*d);
            // TRUE tells the system the item was drawn.
            result = TRUE;
            return true;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const Control* c = Control::FromHandle(reinterpret_cast<HWND>(lp));
            if (!c) return false;
            HDC dc = reinterpret_cast<HDC>(wp);
            ::SetBkColor(dc, c->hasBackColor_ ? c->backColor_ : fill_);
            ::SetBkMode(dc, TRANSPARENT);
            COLORREF text = c->hasTextColor_ ? c->textColor_ : ::GetSysColor(COLOR_WINDOWTEXT);
            // A disabled control gets the system's grey text whatever text colour was set.
            if (!::IsWindowEnabled(c->hwnd_)) text = ::GetSysColor(COLOR_GRAYTEXT);
            ::SetTextColor(dc, text);
            // The returned brush paints the control's background. Both brushes are kept by their
            // owners, so they stay alive after this call.
            result = reinterpret_cast<LRESULT>(c->hasBackColor_ ? c->backBrush_.get() : brush_.get());
            return true;
        }
    }
    // Messages not handled here go back to the caller's own processing.
    return false;
}

}  // namespace platform
