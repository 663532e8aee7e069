/*
 * Draws a vertically scrolling grid of thumbnails in a window of its own class, which is
 * subclassed so that onOwnMessage receives its messages. The layout is designed at 96 dpi and
 * scaled through pixelLayout on every use, so nothing stores pixel sizes. Each cell keeps a
 * reduced source picture and, built lazily while painting, a premultiplied bitmap at the current
 * DPI's fitted size. Changing a picture or the DPI drops that bitmap, and the next paint rebuilds
 * it. scrollY_ is a pixel offset into the content, kept within zero and content height minus view
 * height, and every client or screen position is converted through it.
 */
#include "platform/thumbnail_grid.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

constexpr wchar_t kClassName[] = L"InkoverThumbnailGrid";

// The function-local static runs the lambda once per process; a class left registered by an
// earlier attempt also counts as success.
void RegisterGridClass() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    (void)registered;
}

}  // namespace

bool ThumbnailGrid::create(HWND parent, const ControlArgs& a, const core::ThumbnailLayout& layout) {
    RegisterGridClass();
    // The layout is stored before the first updateScrollBar, which measures the content from it.
    layout_ = layout;
    if (!createControl(parent, kClassName, WS_VSCROLL | WS_CLIPCHILDREN, 0, a)) return false;
    // Subclassing comes after creation because it needs the window handle; from then on
    // onOwnMessage sees the messages that DefWindowProcW would otherwise handle.
    subclass();
    updateScrollBar();
    return true;
}

core::ThumbnailLayout ThumbnailGrid::pixelLayout() const {
    // Only the four sizes are scaled to the current DPI; every other field is copied unchanged.
    core::ThumbnailLayout l = layout_;
    l.cellWidth = scale(l.cellWidth);
    l.cellHeight = scale(l.cellHeight);
    l.pitchX = scale(l.pitchX);
    l.pitchY = scale(l.pitchY);
    return l;
}

int ThumbnailGrid::viewHeight() const {
    RECT r{};
    // Before the window exists the view height is 0.
    if (hwnd()) ::GetClientRect(hwnd(), &r);
    return r.bottom - r.top;
}

void ThumbnailGrid::setCount(int n) {
    // A negative count becomes 0. A hover cell beyond the new end is forgotten without calling
    // onHover.
    n = std::max(0, n);
    cells_.resize(static_cast<std::size_t>(n));
    if (hoverCell_ >= n) hoverCell_ = -1;
    updateScrollBar();
    invalidate();
}

int ThumbnailGrid::append() {
    setCount(count() + 1);
    return count() - 1;
}

void ThumbnailGrid::setPicture(int n, const core::ArgbBitmap& picture) {
    if (n < 0 || n >= count()) return;
    Cell& cell = cells_[static_cast<std::size_t>(n)];
    // The old shown bitmap is dropped so that the next paint builds one from the new source.
    cell.shown.reset();
    cell.shownWidth = cell.shownHeight = 0;
    // Keep no more of a large picture (a whole-screen board) than a thumbnail can show at twice the size.
    const core::Rect keep = core::FitInside({picture.width(), picture.height()},
                                            {0, 0, layout_.cellWidth * 2, layout_.cellHeight * 2});
    if (keep.width() > 0 && keep.width() < picture.width())
        cell.source = core::ScalePicture(picture, keep.width(), keep.height());
    else
        cell.source = picture;
    invalidate();
}

bool ThumbnailGrid::hasPicture(int n) const {
    return n >= 0 && n < count() && cells_[static_cast<std::size_t>(n)].source.width() > 0;
}

void ThumbnailGrid::remove(int n) {
    if (n < 0 || n >= count()) return;
    cells_.erase(cells_.begin() + n);
    if (hoverCell_ >= count()) hoverCell_ = -1;
    updateScrollBar();
    invalidate();
}

void ThumbnailGrid::movePicture(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to) return;
    cells_[static_cast<std::size_t>(to)] = std::move(cells_[static_cast<std::size_t>(from)]);
    // The source cell is left empty rather than removed, so the cell numbers of all the others
    // stay the same.
    cells_[static_cast<std::size_t>(from)] = Cell{};
    invalidate();
}

void ThumbnailGrid::setFrames(std::vector<Frame> frames) {
    frames_ = std::move(frames);
    invalidate();
}

void ThumbnailGrid::setFill(COLORREF c) {
    fill_ = c;
    invalidate();
}

void ThumbnailGrid::updateScrollBar() {
    if (!hwnd()) return;
    const int content = core::ThumbnailContentHeight(pixelLayout(), count());
    SCROLLINFO si{};
    // nMax is content minus 1 and nPage is the view height, so scroll units are pixels.
    // SIF_DISABLENOSCROLL keeps the bar visible but disabled when everything fits.
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = std::max(0, content - 1);
    si.nPage = static_cast<UINT>(std::max(0, viewHeight()));
    // Example: content 500 and view 200 allow scrollY_ from 0 to 300. A content shorter than the
    // view clamps it to 0.
    scrollY_ = std::clamp(scrollY_, 0, std::max(0, content - viewHeight()));
    si.nPos = scrollY_;
    ::SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
}

void ThumbnailGrid::setScroll(int y) {
    const int content = core::ThumbnailContentHeight(pixelLayout(), count());
    y = std::clamp(y, 0, std::max(0, content - viewHeight()));
    // An unchanged position skips the scroll bar update and the repaint.
    if (y == scrollY_) return;
    scrollY_ = y;
    updateScrollBar();
    invalidate();
}

void ThumbnailGrid::scrollToCell(int n) {
    if (n < 0 || n >= count()) return;
    setScroll(core::ThumbnailScrollTo(pixelLayout(), count(), n, viewHeight()));
}

RECT ThumbnailGrid::cellScreenRect(int n) const {
    RECT r{};
    if (n < 0 || n >= count() || !hwnd()) return r;
    const core::Rect c = core::ThumbnailCellRect(pixelLayout(), n);
    // Content coordinates are moved into client coordinates by subtracting the scroll offset, and
    // then into screen coordinates by mapping the RECT as two POINTs.
    r = {c.left, c.top - scrollY_, c.right, c.bottom - scrollY_};
    ::MapWindowPoints(hwnd(), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int ThumbnailGrid::cellAtClient(LPARAM lp) const {
    // The client y has the scroll offset added to it to give a content position for the hit test.
    return core::ThumbnailCellAt(pixelLayout(), count(), {GET_X_LPARAM(lp), GET_Y_LPARAM(lp) + scrollY_});
}

void ThumbnailGrid::onDpiChanged() {
    // Sources are kept, and only the DPI-sized bitmaps are dropped, to be rebuilt at the new size
    // on the next paint.
    for (Cell& c : cells_) c.shown.reset();
    updateScrollBar();
    invalidate();
}

void ThumbnailGrid::makeShown(Cell& cell) {
    const core::ThumbnailLayout l = pixelLayout();
    const core::Rect fit =
        core::FitInside({cell.source.width(), cell.source.height()}, {0, 0, l.cellWidth, l.cellHeight});
    // An empty fit leaves shown null. paint then skips the cell and tries again on the next paint.
    if (fit.width() <= 0) return;
    const core::ArgbBitmap scaled = (fit.width() == cell.source.width() && fit.height() == cell.source.height())
                                        ? cell.source
                                        : core::ScalePicture(cell.source, fit.width(), fit.height());
    // The bitmap is premultiplied because AlphaBlend with AC_SRC_ALPHA expects premultiplied
    // colours.
    cell.shown.reset(PremultipliedBitmap(scaled));
    cell.shownWidth = fit.width();
    cell.shownHeight = fit.height();
}

void ThumbnailGrid::paint(HDC target) {
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0) return;
    // Everything is drawn into an off-screen bitmap and copied to the target once. Together with
    // WM_ERASEBKGND being swallowed, this avoids flicker.
    UniqueMemDc dc(::CreateCompatibleDC(target));
    UniqueGdiObject buffer(::CreateCompatibleBitmap(target, w, h));
    SelectObjectScope selBuffer(dc.get(), buffer.get());
    UniqueGdiObject fill(::CreateSolidBrush(fill_));
    ::FillRect(dc.get(), &client, static_cast<HBRUSH>(fill.get()));

    const core::ThumbnailLayout l = pixelLayout();
    UniqueMemDc pictureDc(::CreateCompatibleDC(target));
    for (int n = 0; n < count(); ++n) {
        const core::Rect c = core::ThumbnailCellRect(l, n);
        // Cells entirely above or below the visible band are skipped without building their
        // bitmaps.
        if (c.bottom - scrollY_ <= 0 || c.top - scrollY_ >= h) continue;
        Cell& cell = cells_[static_cast<std::size_t>(n)];
        if (cell.source.width() <= 0) continue;
        if (!cell.shown) makeShown(cell);
        if (!cell.shown) continue;
        // The picture is centred in its cell. Example: a 96-pixel-wide cell and an 80-pixel
        // picture give an 8-pixel margin on the left.
        const int x = c.left + (l.cellWidth - cell.shownWidth) / 2;
        const int y = c.top - scrollY_ + (l.cellHeight - cell.shownHeight) / 2;
        SelectObjectScope sel(pictureDc.get(), cell.shown.get());
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(dc.get(), x, y, cell.shownWidth, cell.shownHeight, pictureDc.get(), 0, 0, cell.shownWidth,
                     cell.shownHeight, bf);
    }
    // Frames are drawn after all pictures so they lie on top. Frames for cell numbers out of range
    // are ignored.
    for (const Frame& f : frames_) {
        if (f.cell < 0 || f.cell >= count()) continue;
        const core::Rect c = core::ThumbnailCellRect(l, f.cell);
        // Thickness is at least one pixel even when scaling rounds it to 0.
        const int inset = scale(f.inset), t = std::max(1, scale(f.thickness));
        RECT r{c.left + inset, c.top - scrollY_ + inset, c.right - inset, c.bottom - scrollY_ - inset};
        UniqueGdiObject brush(::CreateSolidBrush(f.color));
        const auto b = static_cast<HBRUSH>(brush.get());
        // The four strips are top, bottom, left and right, each t pixels thick, drawn inside the
        // inset rectangle.
        const RECT edges[4] = {{r.left, r.top, r.right, r.top + t},
                               {r.left, r.bottom - t, r.right, r.bottom},
                               {r.left, r.top, r.left + t, r.bottom},
                               {r.right - t, r.top, r.right, r.bottom}};
        for (const RECT& e : edges) ::FillRect(dc.get(), &e, b);
    }
    ::BitBlt(target, 0, 0, w, h, dc.get(), 0, 0, SRCCOPY);
}

void ThumbnailGrid::setHover(int cell) {
    // onHover fires only when the cell under the pointer actually changes.
    if (cell == hoverCell_) return;
    hoverCell_ = cell;
    if (onHover) onHover(cell);
}

bool ThumbnailGrid::onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
        case WM_ERASEBKGND:
            // Returning 1 reports the background as erased. WM_PAINT covers the whole client area
            // anyway.
            result = 1;
            return true;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(hwnd(), &ps);
            paint(dc);
            ::EndPaint(hwnd(), &ps);
            result = 0;
            return true;
        }
        case WM_SIZE:
            updateScrollBar();
            // Returning false lets the base handling of WM_SIZE continue as well.
            return false;
        case WM_VSCROLL: {
            // A line step is one row pitch, at least 1 pixel. A page step is the view height.
            // SB_BOTTOM uses nMax, which setScroll clamps to the last valid position.
            const int row = std::max(1, scale(layout_.pitchY));
            SCROLLINFO si{};
    si.cbSize = sizeof(si);
            si.fMask = SIF_ALL;
            ::GetScrollInfo(hwnd(), SB_VERT, &si);
            int y = scrollY_;
            switch (LOWORD(wp)) {
                case SB_LINEUP: y -= row; break;
                case SB_LINEDOWN: y += row; break;
                case SB_PAGEUP: y -= viewHeight(); break;
                case SB_PAGEDOWN: y += viewHeight(); break;
                case SB_TOP: y = 0; break;
                case SB_BOTTOM: y = si.nMax; break;
                case SB_THUMBTRACK:
                // nTrackPos carries the thumb position in 32 bits, rather than the 16 bits in wp.
                case SB_THUMBPOSITION: y = si.nTrackPos; break;
                default: break;
            }
            setScroll(y);
            result = 0;
            return true;
        }
        case WM_MOUSEWHEEL: {
            // Integer division drops partial notches from fine-grained wheels. A positive delta,
            // rolling away from the user, scrolls up. Example: a delta of 240 is 2 notches, which
            // scrolls up two rows.
            const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
            setScroll(scrollY_ - notches * std::max(1, scale(layout_.pitchY)));
            result = 0;
            return true;
        }
        case WM_MOUSEMOVE:
            // TrackMouseEvent is asked once per entry, so that leaving the window sends
            // WM_MOUSELEAVE. tracking_ records whether the request succeeded.
            if (!tracking_) {
                TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, hwnd(), 0};
                tracking_ = ::TrackMouseEvent(&t) != FALSE;
            }
            setHover(cellAtClient(lp));
            // Returning false lets the move also reach the default handling.
            return false;
        case WM_MOUSELEAVE:
            tracking_ = false;
            setHover(-1);
            result = 0;
            return true;
        case WM_LBUTTONDOWN: {
            ::SetFocus(hwnd());
            const int cell = cellAtClient(lp);
            if (cell >= 0 && onClick) onClick(cell);
            result = 0;
            return true;
        }
        case WM_LBUTTONDBLCLK: {
            const int cell = cellAtClient(lp);
            if (cell >= 0 && onDoubleClick) onDoubleClick(cell);
            result = 0;
            return true;
        }
        case WM_RBUTTONDOWN: {
            const int cell = cellAtClient(lp);
            if (cell >= 0 && onRightDown) {
                // What the press opens (a menu) takes the pointer: the next move counts as entering again.
                tracking_ = false;
                hoverCell_ = -1;
                onRightDown(cell);
            }
            result = 0;
            return true;
        }
    }
    return false;
}

HBITMAP PremultipliedBitmap(const core::ArgbBitmap& picture) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = picture.width();
    // A negative height makes the DIB top-down, so the picture's rows are written in order. At 32
    // bits per pixel the rows have no padding.
    bi.bmiHeader.biHeight = -picture.height();
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // If creation fails, the handle is returned as it is and no pixels are written.
    if (!bmp || !bits) return bmp;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint32_t* in = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t p = in[x], a = p >> 24;
            // Each channel is multiplied by alpha with rounding. Example: c=200 and a=128 give
            // (25600+127)/255 = 100; a=255 leaves the channel unchanged.
            auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            *out++ = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
        }
    }
    return bmp;
}

}  // namespace platform
