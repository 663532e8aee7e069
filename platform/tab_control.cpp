/*
 * Wraps an owner-drawn tab control that can show tabs as disabled. texts_ and enabled_ run
 * alongside the control's items, and each addTab adds one entry to each. HandleNotify keeps
 * disabled tabs from becoming active, onDrawItem paints each tab in its colours and fits its text,
 * and onOwnMessage refills the page area after the control's own painting. Sizes are stored
 * unscaled and scaled to the window's dpi when sent to the control; pageRect and textWidth return
 * unscaled values.
 */
#include "platform/tab_control.h"

#include <commctrl.h>

#include <algorithm>

#include "core/line_break.h"

namespace platform {

bool TabControl::create(HWND parent, const ControlArgs& a, int tabHeight) {
    // Owner-drawn so that disabled tabs can look disabled; clipped so the page controls on top stay drawn.
    if (!createControl(parent, WC_TABCONTROLW, TCS_OWNERDRAWFIXED | WS_CLIPSIBLINGS, 0, a)) return false;
    // tabHeight_ must be stored before applyItemSize, which sends both stored sizes to the
    // control.
    tabHeight_ = tabHeight;
    applyItemSize();
    // Subclassing is what routes the control's WM_PAINT to onOwnMessage, which hands it on through
    // DefSubclassProc.
    subclass();
    return true;
}

void TabControl::addTab(const std::wstring& text) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // TCITEMW takes a non-const text pointer, so a local copy is passed instead of the caller's
    // string.
    std::wstring copy = text;
    item.pszText = copy.data();
    ::SendMessageW(hwnd(), TCM_INSERTITEMW, static_cast<WPARAM>(count()), reinterpret_cast<LPARAM>(&item));
    enabled_.push_back(true);
    texts_.push_back(text);
}

int TabControl::activeIndex() const {
    return hwnd() ? static_cast<int>(::SendMessageW(hwnd(), TCM_GETCURSEL, 0, 0)) : -1;
}

void TabControl::setActiveIndex(int index) {
    // An out-of-range index or the tab already active changes nothing; onChange is called here
    // because TCM_SETCURSEL sends no change notification.
    if (index < 0 || index >= count() || index == activeIndex()) return;
    ::SendMessageW(hwnd(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (onChange) onChange();
}

void TabControl::setTabEnabled(int index, bool on) {
    if (index < 0 || index >= count() || enabled_[index] == on) return;
    enabled_[index] = on;
    invalidate();
}

bool TabControl::tabEnabled(int index) const {
    return index >= 0 && index < count() && enabled_[index];
}

void TabControl::setFixedTabWidth(int width) {
    LONG_PTR style = ::GetWindowLongPtrW(hwnd(), GWL_STYLE);
    // A width of 0 removes the fixed-width style, and that 0 then goes to TCM_SETITEMSIZE along
    // with the height.
    style = width > 0 ? (style | TCS_FIXEDWIDTH) : (style & ~static_cast<LONG_PTR>(TCS_FIXEDWIDTH));
    ::SetWindowLongPtrW(hwnd(), GWL_STYLE, style);
    fixedTabWidth_ = width;
    applyItemSize();
    invalidate();
}

// Both sizes are scaled for the current dpi on every call, so onDpiChanged only has to call this
// again.
void TabControl::applyItemSize() {
    ::SendMessageW(hwnd(), TCM_SETITEMSIZE, 0, MAKELPARAM(scale(fixedTabWidth_), scale(tabHeight_)));
}

void TabControl::onDpiChanged() {
    applyItemSize();
    invalidate();
}

int TabControl::textWidth(const std::wstring& text) const {
    WindowDc dc(hwnd());
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(hwnd(), WM_GETFONT, 0, 0));
    SelectObjectScope sel(dc.get(), font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE s{};
    ::GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &s);
    // Measured in device pixels with the control's font, or the default GUI font when it has none,
    // then unscaled.
    return Unscale(s.cx, dpi());
}

RECT TabControl::pageRect() const {
    RECT r{};
    ::GetClientRect(hwnd(), &r);
    ::SendMessageW(hwnd(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    ::MapWindowPoints(hwnd(), ::GetParent(hwnd()), reinterpret_cast<POINT*>(&r), 2);
    // The display area is mapped into the parent's client coordinates and unscaled, so page
    // controls can be placed with it in unscaled units.
    return {Unscale(r.left, dpi()), Unscale(r.top, dpi()), Unscale(r.right, dpi()), Unscale(r.bottom, dpi())};
}

void TabControl::setTabColors(COLORREF text, COLORREF disabledText, COLORREF fill) {
    text_ = text;
    disabledText_ = disabledText;
    fill_ = fill;
    invalidate();
}

bool TabControl::HandleNotify(const NMHDR& n, LRESULT& result) {
    if (n.hwndFrom != hwnd()) return false;
    result = 0;
    if (n.code == TCN_SELCHANGING) {
        // The tab active before the change is kept, because TCN_SELCHANGE can only read the new
        // one.
        beforeChange_ = activeIndex();
        // A click on a disabled tab changes nothing.
        POINT p{};
        ::GetCursorPos(&p);
        ::ScreenToClient(hwnd(), &p);
        // The hit test uses the pointer's current position. A keyboard change may hit no tab (-1)
        // and is let through here, then checked at TCN_SELCHANGE.
        TCHITTESTINFO hit{p, 0};
        const int target =
            static_cast<int>(::SendMessageW(hwnd(), TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        // Returning TRUE from TCN_SELCHANGING stops the selection from changing.
        if (target >= 0 && !tabEnabled(target)) result = TRUE;
        return true;
    }
    if (n.code == TCN_SELCHANGE) {
        // A disabled tab reached from the keyboard gives the page back to the tab that had it.
        if (!tabEnabled(activeIndex()) && tabEnabled(beforeChange_)) {
            ::SendMessageW(hwnd(), TCM_SETCURSEL, static_cast<WPARAM>(beforeChange_), 0);
            return true;
        }
        if (onChange) onChange();
        return true;
    }
    return false;
}

bool TabControl::onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg != WM_PAINT) return false;
    // The control paints first; the page area, grown by 2 scaled pixels on each side, is then
    // filled over it.
    result = ::DefSubclassProc(hwnd(), msg, wp, lp);
    // The page area takes the dialog's fill instead of the control's own face.
    RECT page{};
    ::GetClientRect(hwnd(), &page);
    ::SendMessageW(hwnd(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    ::InflateRect(&page, scale(2), scale(2));
    WindowDc dc(hwnd());
    UniqueGdiObject brush(::CreateSolidBrush(fill_));
    ::FillRect(dc.get(), &page, static_cast<HBRUSH>(brush.get()));
    return true;
}

namespace {

// The text broken into lines that fit the width, by the Japanese line-breaking rules.
std::vector<std::wstring> WrapText(HDC dc, const std::wstring& text, int width) {
    // Copied one code unit at a time, which keeps UTF-16 intact because wchar_t is 16 bits on
    // Windows.
    const std::u16string source(text.begin(), text.end());
    const auto measure = [dc](std::u16string_view run) {
        SIZE s{};
        ::GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(run.data()),
                                static_cast<int>(run.size()), &s);
        return static_cast<int>(s.cx);
    };
    std::vector<std::wstring> lines;
    for (const std::u16string& line : core::BreakLines(source, width, measure))
        lines.emplace_back(line.begin(), line.end());
    return lines;
}

}  // namespace

void TabControl::onDrawItem(const DRAWITEMSTRUCT& d) {
    const int i = static_cast<int>(d.itemID);
    if (i < 0 || i >= count()) return;
    RECT r = d.rcItem;
    UniqueGdiObject brush(::CreateSolidBrush(fill_));
    ::FillRect(d.hDC, &r, static_cast<HBRUSH>(brush.get()));
    ::SetBkMode(d.hDC, TRANSPARENT);
    ::SetTextColor(d.hDC, enabled_[i] ? text_ : disabledText_);
    // A text wider than its tab is shown whole: on more lines, in a smaller size of the same face
    // where needed.
    LOGFONTW lf{};
    HFONT base = reinterpret_cast<HFONT>(::SendMessageW(hwnd(), WM_GETFONT, 0, 0));
    ::GetObjectW(base ? static_cast<HGDIOBJ>(base) : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // Margins of 5 scaled pixels in width and 2 in height are kept for the text, which starts 3
    // scaled pixels in from the left.
    const int width = r.right - r.left - scale(5), height = r.bottom - r.top - scale(2);
    // The start size is the base font's lfHeight taken as a magnitude, whatever its sign, with 8
    // as the least.
    const int largest = std::max(8, static_cast<int>(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight));
    const int smallest = scale(7);
    // Sizes are tried from largest down to smallest. For example, a 12 px font whose text wraps to
    // two 15 px lines (30) on a tab with 20 px of room moves on to 11 px, and so on until the
    // lines fit.
    for (int px = largest; px >= smallest; --px) {
        lf.lfHeight = -px;
        UniqueGdiObject font(::CreateFontIndirectW(&lf));
        SelectObjectScope sel(d.hDC, font.get());
        TEXTMETRICW tm{};
        ::GetTextMetricsW(d.hDC, &tm);
        const std::vector<std::wstring> lines = WrapText(d.hDC, texts_[i], width);
        const int lineHeight = tm.tmHeight;
        const int total = lineHeight * static_cast<int>(lines.size());
        // At the smallest size the text is drawn even when it does not fit; total is then larger
        // than the tab, y starts above r.top and the lines overflow both edges evenly.
        if (total > height && px > smallest) continue;
        int y = r.top + (r.bottom - r.top - total) / 2;
        for (const std::wstring& line : lines) {
            ::TextOutW(d.hDC, r.left + scale(3), y, line.c_str(), static_cast<int>(line.size()));
            y += lineHeight;
        }
        return;
    }
}

}  // namespace platform
