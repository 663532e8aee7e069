/*
 * Implements a label window that paints its caption as a plain layer plus several offset coloured
 * copies that make the bevel. Every setter stores its value and calls Repaint, which only
 * invalidates the window. WM_PAINT then goes through PaintToWindow, which builds the picture in a
 * memory bitmap with Paint and copies it to the screen in one step. hfont_ is rebuilt whenever the
 * font or the DPI changes, so painting and measuring always use the current size. Mouse messages
 * become handler calls: the left button captures the mouse, and a click counts only when the
 * button is released inside the label.
 */
#include "loopster/bevel_label.h"

#include "platform/dpi.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "platform/text_convert.h"

namespace loopster {
namespace {

constexpr wchar_t kClassName[] = L"TBevelLabel";

// The font's height is designed at 96 dpi.
platform::UniqueGdiObject MakeFont(const LabelFont& f, UINT dpi) {
    LOGFONTW lf{};
    // The height is scaled from 96 dpi to the label's DPI and negated so it means character
    // height. For example, the default 27 at 96 dpi asks for -27.
    lf.lfHeight = -platform::Scale(f.Height, dpi);
    lf.lfWeight = f.Bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = f.Quality;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lstrcpynW(lf.lfFaceName, f.Name.c_str(), LF_FACESIZE);
    return platform::UniqueGdiObject(::CreateFontIndirectW(&lf));
}

// One copy of the caption. Copies are never word-wrapped, but a line break in the caption starts a new
// line, as in the plain paint, instead of showing as a glyph.
void DrawCopy(HDC dc, int x, int y, COLORREF color, const std::wstring& text) {
    ::SetTextColor(dc, color);
    // Line spacing is the height of the font currently selected into dc.
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    std::size_t start = 0;
    for (int line = 0;; ++line) {
        const std::size_t end = text.find_first_of(L"\r\n", start);
        const std::size_t stop = end == std::wstring::npos ? text.size() : end;
        ::TextOutW(dc, x, y + line * tm.tmHeight, text.c_str() + start, static_cast<int>(stop - start));
        if (end == std::wstring::npos) break;
        start = end + (text.compare(end, 2, L"\r\n") == 0 ? 2 : 1);
    }
}

// Saves a DC's state for a scope and restores it after.
class SavedDc {
public:
    // Restoring at scope end undoes the clip, font, background mode, alignment and colours that
    // Paint sets, so a caller's DC comes back unchanged.
    explicit SavedDc(HDC dc) : dc_(dc), id_(::SaveDC(dc)) {}
    ~SavedDc() { ::RestoreDC(dc_, id_); }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    HDC dc_;
    int id_;
};

}  // namespace

bool TBevelLabel::Create(HWND parent, bool visible) {
    platform::WindowClassArgs wc;
    wc.className = kClassName;
    wc.style = 0;
    if (!platform::RegisterWindowClass(wc)) return false;
    // The DPI is read from the parent before the font is made, so the first font already matches
    // the parent.
    dpi_ = platform::WindowDpi(parent);
    hfont_ = MakeFont(font_, dpi_);
    platform::WindowArgs w;
    w.className = kClassName;
    w.style = WS_CHILD | (visible ? WS_VISIBLE : 0);
    w.x = 0;
    w.y = 0;
    w.width = platform::Scale(125, dpi_);
    w.height = platform::Scale(26, dpi_);
    w.parentOrOwner = parent;
    return create(w);
}

void TBevelLabel::SetHighLightColor(COLORREF c) {
    if (look_.HighLight == c) return;
    look_.HighLight = c;
    Repaint();
}

void TBevelLabel::SetShadowColor(COLORREF c) {
    if (look_.Shadow == c) return;
    look_.Shadow = c;
    Repaint();
}

void TBevelLabel::SetBevelType(core::TBevelType t) {
    if (look_.BevelType == t) return;
    look_.BevelType = t;
    Repaint();
}

void TBevelLabel::SetBevelWidth(int w) {
    // The value is normalised before the comparison, so setting an out-of-range width again
    // changes nothing and causes no repaint.
    w = core::NormalBevelWidth(w);
    if (look_.BevelWidth == w) return;
    look_.BevelWidth = w;
    Repaint();
}

void TBevelLabel::SetColorBrend(bool on) {
    if (look_.ColorBrend == on) return;
    look_.ColorBrend = on;
    Repaint();
}

void TBevelLabel::SetCaption(std::wstring_view caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    // The window text is kept equal to caption_ whenever the window exists.
    if (hwnd()) ::SetWindowTextW(hwnd(), caption_.c_str());
    Repaint();
}

void TBevelLabel::SetFont(const LabelFont& font) {
    // No equality check: every call rebuilds the font and repaints.
    font_ = font;
    hfont_ = MakeFont(font_, dpi_);
    Repaint();
}

void TBevelLabel::ApplyDpi(UINT dpi) {
    // A DPI of 0 is ignored. Only the font changes here; the label's size and position are left as
    // they are.
    if (dpi == dpi_ || dpi == 0) return;
    dpi_ = dpi;
    hfont_ = MakeFont(font_, dpi_);
    Repaint();
}

void TBevelLabel::SetColor(COLORREF background) {
    if (color_ == background) return;
    color_ = background;
    Repaint();
}

void TBevelLabel::SetTransparent(bool on) {
    if (transparent_ == on) return;
    transparent_ = on;
    Repaint();
}

void TBevelLabel::SetAlignment(LabelAlignment a) {
    if (alignment_ == a) return;
    alignment_ = a;
    Repaint();
}

void TBevelLabel::SetWordWrap(bool on) {
    if (wordWrap_ == on) return;
    wordWrap_ = on;
    Repaint();
}

void TBevelLabel::SetEnabled(bool on) {
    // The enabled state lives only in the window, so before Create this call does nothing and
    // Enabled reports false.
    if (!hwnd() || Enabled() == on) return;
    ::EnableWindow(hwnd(), on ? TRUE : FALSE);
    Repaint();
}

bool TBevelLabel::Enabled() const {
    return hwnd() && ::IsWindowEnabled(hwnd());
}

void TBevelLabel::SetVisible(bool on) {
    // SW_SHOWNA shows the label without activating anything.
    if (hwnd()) ::ShowWindow(hwnd(), on ? SW_SHOWNA : SW_HIDE);
}

void TBevelLabel::SetBounds(int left, int top, int width, int height) {
    if (hwnd()) ::SetWindowPos(hwnd(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TBevelLabel::BoundsRect() const {
    RECT r{};
    if (!hwnd()) return r;
    ::GetWindowRect(hwnd(), &r);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd()), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void TBevelLabel::CopyLookFrom(const TBevelLabel& other) {
    look_ = other.look_;
    font_ = other.font_;
    // The font is rebuilt at this label's own DPI, not the other label's. The caption, alignment
    // and word wrap are not copied.
    hfont_ = MakeFont(font_, dpi_);
    color_ = other.color_;
    transparent_ = other.transparent_;
    Repaint();
}

SIZE TBevelLabel::Extent(std::wstring_view text) const {
    SIZE s{};
    // A memory DC compatible with the screen is enough to measure with. The text is measured as
    // one run, so a line break adds no height.
    HDC dc = ::CreateCompatibleDC(nullptr);
    {
        platform::SelectObjectScope font(dc, hfont_.get());
        ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &s);
    }
    ::DeleteDC(dc);
    return s;
}

int TBevelLabel::TextWidth(std::wstring_view text) const {
    return Extent(text).cx;
}

int TBevelLabel::TextHeight(std::wstring_view text) const {
    return Extent(text).cy;
}

core::TextWidthFn TBevelLabel::TextWidthMeasure() const {
    // Each call converts the UTF-16 text to a wide string and measures it with TextWidth.
    return [this](std::u16string_view text) { return TextWidth(platform::ToWide(text)); };
}

void TBevelLabel::Repaint() {
    // No erase is requested, since the paint covers the whole client area anyway.
    if (hwnd()) ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void TBevelLabel::PaintPlain(HDC dc, const RECT& r) const {
    if (!transparent_) {
        platform::UniqueGdiObject brush(::CreateSolidBrush(color_));
        ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
    }
    // This base layer is the only one that uses alignment and word wrap. The bevel copies are
    // always drawn from the top-left.
    UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0);
    if (alignment_ == LabelAlignment::Right) flags |= DT_RIGHT;
    if (alignment_ == LabelAlignment::Center) flags |= DT_CENTER;
    auto draw = [&](RECT box, COLORREF color) {
        ::SetTextColor(dc, color);
        ::DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &box, flags);
    };
    if (Enabled()) {
        draw(r, font_.Color);
    } else {
        // The usual look of disabled text: a light copy one pixel down-right under a shadowed one.
        draw(RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(r, ::GetSysColor(COLOR_BTNSHADOW));
    }
}

void TBevelLabel::PaintCopies(HDC dc) const {
    // The caption goes through core::BevelText and back to a wide string before the copies are
    // drawn.
    const std::wstring text = platform::ToWide(core::BevelText(platform::ToU16(caption_)));
    // The bevel is as deep, seen on the screen, at every display scale.
    core::BevelLook look = look_;
    // For example, a bevel width of 2 at 192 dpi is drawn about 4 pixels deep.
    look.BevelWidth = platform::Scale(look_.BevelWidth, dpi_);
    const auto copies = Enabled() ? core::BevelTextCopies(look, font_.Color)
                                  : core::DisabledTextCopies(::GetSysColor(COLOR_GRAYTEXT));
    for (const core::TextCopy& c : copies) DrawCopy(dc, c.X, c.Y, c.Color, text);
}

void TBevelLabel::Paint(HDC dc) const {
    if (!hwnd()) return;
    RECT r;
    ::GetClientRect(hwnd(), &r);
    // Top-left text alignment makes each TextOutW y the top of its line, which the line stepping
    // in DrawCopy needs. The clip keeps the offset copies inside the label.
    SavedDc saved(dc);
    ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    ::SelectObject(dc, hfont_.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    PaintPlain(dc, r);
    PaintCopies(dc);
}

void TBevelLabel::PaintParentBackground(HDC dc) const {
    // What the parent paints under the label: its erased background and its own client painting, drawn
    // with the label's top-left corner at the origin.
    HWND parent = ::GetParent(hwnd());
    if (!parent) return;
    const RECT b = BoundsRect();
    POINT old;
    ::SetViewportOrgEx(dc, -b.left, -b.top, &old);
    ::SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ::SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

void TBevelLabel::PaintToWindow() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd(), &ps);
    RECT r;
    ::GetClientRect(hwnd(), &r);
    // Drawn off screen first: the copies overlap, and drawing them one by one on screen flickers.
    HDC mem = ::CreateCompatibleDC(dc);
    // The bitmap must be compatible with the window DC, because a fresh memory DC holds only a 1x1
    // monochrome bitmap. The max with 1 keeps the size non-zero for an empty client area.
    platform::UniqueGdiObject bitmap(
        ::CreateCompatibleBitmap(dc, std::max<LONG>(r.right, 1), std::max<LONG>(r.bottom, 1)));
    {
        platform::SelectObjectScope selected(mem, bitmap.get());
        // A transparent label first gets the parent's background in the bitmap. An opaque one is
        // filled by PaintPlain.
        if (transparent_) PaintParentBackground(mem);
        Paint(mem);
        ::BitBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, SRCCOPY);
    }
    ::DeleteDC(mem);
    ::EndPaint(hwnd(), &ps);
}

void TBevelLabel::Mouse(const MouseHandler& handler, LabelButton button, WPARAM wp, LPARAM lp) {
    // GET_X_LPARAM keeps the sign, so while the mouse is captured the coordinates can be negative
    // or beyond the label.
    if (handler) handler(*this, LabelMouse{button, wp, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
}

LRESULT TBevelLabel::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Nothing is erased; the off-screen paint covers everything and so avoids flicker.
            return 1;
        case WM_PAINT:
            PaintToWindow();
            return 0;
        case WM_PRINTCLIENT:
            // WM_PRINTCLIENT draws straight into the caller's DC, with no memory bitmap and no
            // parent background.
            Paint(reinterpret_cast<HDC>(wp));
            return 0;
        case WM_LBUTTONDOWN:
            // Like any control, the label keeps the mouse while the button is held.
            leftPressed_ = true;
            ::SetCapture(hwnd());
            Mouse(OnMouseDown, LabelButton::Left, wp, lp);
            return 0;
        case WM_RBUTTONDOWN:
            Mouse(OnMouseDown, LabelButton::Right, wp, lp);
            return 0;
        case WM_MBUTTONDOWN:
            Mouse(OnMouseDown, LabelButton::Middle, wp, lp);
            return 0;
        case WM_MOUSEMOVE:
            if (!mouseInside_) {
                mouseInside_ = true;
                // Leave tracking is requested once on each entry. WM_MOUSELEAVE ends it, and
                // mouseInside_ then lets the next move start it again.
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd(), 0};
                ::TrackMouseEvent(&track);
                if (OnMouseEnter) OnMouseEnter(*this);
            }
            Mouse(OnMouseMove, LabelButton::None, wp, lp);
            return 0;
        case WM_MOUSELEAVE:
            // OnMouseLeave fires only if an entry was seen first.
            if (std::exchange(mouseInside_, false) && OnMouseLeave) OnMouseLeave(*this);
            return 0;
        case WM_LBUTTONUP: {
            // The flag is read first because ReleaseCapture sends WM_CAPTURECHANGED, which clears
            // leftPressed_.
            const bool wasPressed = leftPressed_;
            leftPressed_ = false;
            if (::GetCapture() == hwnd()) ::ReleaseCapture();
            Mouse(OnMouseUp, LabelButton::Left, wp, lp);
            RECT r;
            ::GetClientRect(hwnd(), &r);
            const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            // For example, a press on the label that is dragged off and released outside gives
            // OnMouseUp but no OnClick.
            if (wasPressed && ::PtInRect(&r, p) && OnClick) OnClick(*this);
            return 0;
        }
        case WM_RBUTTONUP:
            Mouse(OnMouseUp, LabelButton::Right, wp, lp);
            return 0;
        case WM_CAPTURECHANGED:
            // Losing the capture to another window cancels the press, so no click can follow.
            leftPressed_ = false;
            return 0;
    }
    return defaultProc(msg, wp, lp);
}

}  // namespace loopster
