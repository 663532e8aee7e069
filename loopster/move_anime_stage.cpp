// The stage's window: creation over the virtual desktop, its colour key, painting of the pictures into the
// changed rectangles only, their GIF frames and their glide between two steps.
#include "loopster/move_anime_stage.h"

#include <mmsystem.h>
#include <windowsx.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/move_anime_panel.h"
#include "core/move_anime_step.h"
#include "core/paint_bands.h"
#include "loopster/gif_colors.h"
#include "loopster/operate_move_anime_form.h"
#include "platform/pump.h"
#include "loopster/gif_form.h"
#include "loopster/loopster_app.h"
#include "platform/dpi.h"
#include "platform/handles.h"

namespace loopster {
namespace {
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT_PTR kGlideTimer = 2;
// About the display's rate; the glide needs at least 30 Hz to look smooth.
constexpr UINT kGlideIntervalMs = 15;
constexpr double kStepMs = 200.0;

RECT ToRECT(const core::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
}  // namespace

bool TLoopsterFullScreenForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TLoopsterFullScreenForm";
    a.caption = L"LoopsterFullScreen";
    a.style = WS_POPUP;
    a.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    // Every monitor, wherever the virtual desktop starts.
    const RECT desk = platform::VirtualDesktopRect();
    a.x = desk.left;
    a.y = desk.top;
    a.clientWidth = desk.right - desk.left;
    a.clientHeight = desk.bottom - desk.top;
    a.fill = color_;
    a.owner = owner;
    if (!createForm(a)) return false;
    ::SetLayeredWindowAttributes(hwnd(), color_, 0, LWA_COLORKEY);
    // Clicks pass through to the windows below; the tick lets them in only for a colour pick.
    EXStyle = ::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    ::SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, EXStyle | WS_EX_TRANSPARENT);
    random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    LabelFont font;
    font.Height = 24;
    font.Color = kClYellow;
    for (int n = 1; n <= 5; ++n) {
        auto label = std::make_unique<TBevelLabel>();
        if (!label->Create(hwnd(), false)) return false;
        label->SetFont(font);
        label->SetColor(0);
        label->SetTransparent(true);
        const std::wstring caption = L"No" + std::to_wstring(n);
        label->SetCaption(caption);
        label->Tag = n;
        lblSize_[n] = {label->TextWidth(caption), label->TextHeight(caption)};
        label->SetBounds(0, 0, lblSize_[n].cx, lblSize_[n].cy);
        LblGIFNo[n] = std::move(label);
    }
    return true;
}

core::Rect TLoopsterFullScreenForm::GIFNoLabelRect(int n) const {
    const core::Point at = core::NumberLabelPlace(AImgF[n].Drawn, lblSize_[n].cy);
    return {at.x, at.y, at.x + lblSize_[n].cx, at.y + lblSize_[n].cy};
}

void TLoopsterFullScreenForm::InvalidateDrawn(const TImgF& p) {
    Invalidate(p.Drawn);
    const int n = static_cast<int>(&p - AImgF.data());
    if (lblVisible_[n]) Invalidate(GIFNoLabelRect(n));
}

void TLoopsterFullScreenForm::ShowGIFNoLabel(int n, bool on) {
    if (n < 1 || n > 5 || lblVisible_[n] == on) return;
    lblVisible_[n] = on;
    Invalidate(GIFNoLabelRect(n));
}

void TLoopsterFullScreenForm::SetFormColor(COLORREF c) {
    color_ = c;
    ::SetLayeredWindowAttributes(hwnd(), c, 0, LWA_COLORKEY);
    for (int n = 1; n <= 5; ++n) AImgF[n].View.SetKeyColor(c);
    ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void TLoopsterFullScreenForm::ChangeFormColor(COLORREF c) {
    TLoopsterForm& f = *App().LoopsterForm;
    // Pictures that overlap an earlier one step out while the colour changes; every picture shown now is
    // shown again at the end.
    std::array<core::Rect, 6> rects{};
    std::array<bool, 6> visible{};
    for (int n = 1; n <= 5; ++n) {
        rects[n] = AImgF[n].Bounds;
        visible[n] = AImgF[n].Visible;
        AImgF[n].IsImgFVisible = visible[n];
    }
    const std::array<bool, 6> shown = core::CheckImgFIntersect(rects, f.IsMove, visible);
    for (int n = 1; n <= 5; ++n) ShowPicture(n, shown[n]);
    f.DisableTimer1();
    // Edge pixels drawn over the old colour would stay where the desktop's edge hides them: every picture
    // is brought at least 50 pixels inside.
    const RECT deskR = platform::VirtualDesktopRect();
    const RECT me = bounds();
    const core::Rect desk{deskR.left - me.left, deskR.top - me.top, deskR.right - me.left, deskR.bottom - me.top};
    for (int n = 1; n <= 5; ++n) {
        TImgF& p = AImgF[n];
        if (!p.IsImgFVisible) continue;
        const core::Rect in = core::PullInsideDesktop(p.Bounds, desk);
        if (in == p.Bounds) continue;
        InvalidateDrawn(p);
        p.Bounds = p.Drawn = in;
        p.GlideFrom = {in.left, in.top};
        p.Jumped = true;
        InvalidateDrawn(p);
    }
    FullScreenFormColorChanging = true;
    // The pictures are drawn again over the new colour with their transparent pixels in it; they play on
    // from the frame they show rather than starting again from a reread file.
    SetFormColor(c);
    platform::MessagePump::ProcessMessages();
    ::SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, EXStyle | WS_EX_TRANSPARENT);
    FullScreenFormColorChanging = false;
    platform::MessagePump::ProcessMessages();
    f.SendData(L"FullScreenFormColor," + std::to_wstring(c));
    for (int n = 1; n <= 5; ++n) {
        if (!AImgF[n].IsImgFVisible) continue;
        ShowPicture(n, true);
        AImgF[n].IsImgFVisible = false;
    }
    App().OperateMoveAnimeForm->ShowFormColor(c);
    f.EnableTimer1();
}

void TLoopsterFullScreenForm::ImgF1MouseDown(POINT client) {
    TLoopsterForm& f = *App().LoopsterForm;
    bool onPicture = false;
    for (int n = 1; n <= 5 && !onPicture; ++n) {
        // Where it is drawn, or where the tick that let the press in saw it.
        for (const core::Rect* d : {&AImgF[n].Drawn, &AImgF[n].Bounds})
            onPicture = onPicture || (AImgF[n].Visible && client.x >= d->left && client.x < d->right &&
                                      client.y >= d->top && client.y < d->bottom);
    }
    if (!onPicture || f.GettingTransparentPointColorStartTime == 0) return;
    f.GettingTransparentPointColorStartTime = 0;
    ChangeFormColor(f.GetTransparentColor());
    f.MenuSetTransparentPointEnabled = true;
    seam::EnablePanelColorPickButton(f, true);
}

bool TLoopsterFullScreenForm::AnyPictureVisible() const {
    for (int n = 1; n <= 5; ++n)
        if (AImgF[n].Visible) return true;
    return false;
}

void TLoopsterFullScreenForm::Invalidate(const core::Rect& r) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const RECT rc = ToRECT(r);
    ::InvalidateRect(hwnd(), &rc, FALSE);
}

// Only the outline's four strips are repainted: the inside of a large range is left alone.
void TLoopsterFullScreenForm::InvalidateImgRect() {
    const core::Rect& b = ImgRect.Bounds;
    if (b.width() < 3 || b.height() < 3) {
        Invalidate(b);
        return;
    }
    const int l = b.left + 1, t = b.top + 1, r = b.right - 1, btm = b.bottom - 1;
    Invalidate({l, t, r, t + 1});
    Invalidate({l, btm - 1, r, btm});
    Invalidate({l, t, l + 1, btm});
    Invalidate({r - 1, t, r, btm});
}

void TLoopsterFullScreenForm::ShowImgRect(const core::Rect& picture) {
    if (ImgRect.Visible) InvalidateImgRect();
    ImgRect.Bounds = {picture.left - bounds().left, picture.top - bounds().top, picture.right - bounds().left,
                      picture.bottom - bounds().top};
    ImgRect.Visible = true;
    InvalidateImgRect();
}

void TLoopsterFullScreenForm::HideImgRect() {
    if (!ImgRect.Visible) return;
    InvalidateImgRect();
    ImgRect.Visible = false;
}

// The picture's outline from (1, 1) to (width - 1, height - 1), the way a canvas draws a rectangle with a
// 1-pixel pen: the right and bottom ends excluded.
void TLoopsterFullScreenForm::PaintImgRect(HDC dc, const RECT& paint) const {
    if (!ImgRect.Visible) return;
    const core::Rect& b = ImgRect.Bounds;
    platform::UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    const HGDIOBJ oldPen = ::SelectObject(dc, pen.get());
    const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(dc, b.left + 1 - paint.left, b.top + 1 - paint.top, b.right - 1 - paint.left,
                b.bottom - 1 - paint.top);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
}

void TLoopsterFullScreenForm::ShowPicture(int n, bool on) {
    TImgF& p = AImgF[n];
    if (p.Visible == on) return;
    p.Visible = on;
    if (on) {
        p.Drawn = p.Bounds;
        p.GlideFrom = {p.Bounds.left, p.Bounds.top};
        p.Jumped = true;
        p.View.Resume(::timeGetTime());
    }
    InvalidateDrawn(p);
    // A picture that stops takes its number label with it.
    if (!on) lblVisible_[n] = false;
    ScheduleFrames();
    UpdateGlideTimer();
}

void TLoopsterFullScreenForm::onShow() {
    // A stage shown afresh forgets the records its pictures used before.
    if (!showing_) {
        for (int n = 1; n <= 5; ++n) AImgF[n].MoveAnimeDataNo = -1;
    }
    showing_ = true;
    if (App().LoopsterForm) App().LoopsterForm->WakeTimer1();
    StartProcedure();
}

// One timer for the five pictures, set to the moment the next frame of any of them is due.
void TLoopsterFullScreenForm::ScheduleFrames() {
    const DWORD now = ::timeGetTime();
    std::optional<DWORD> next;
    for (int n = 1; n <= 5; ++n) {
        const TImgF& p = AImgF[n];
        if (!p.Visible || !p.HasGIF) continue;
        const auto in = p.View.NextFrameIn(now);
        if (in && (!next || *in < *next)) next = in;
    }
    if (!next) {
        ::KillTimer(hwnd(), kFrameTimer);
        return;
    }
    ::SetTimer(hwnd(), kFrameTimer, std::max<DWORD>(*next, USER_TIMER_MINIMUM), nullptr);
}

void TLoopsterFullScreenForm::FrameTimer() {
    const DWORD now = ::timeGetTime();
    for (int n = 1; n <= 5; ++n) {
        TImgF& p = AImgF[n];
        if (p.Visible && p.HasGIF && p.View.Update(now)) InvalidateDrawn(p);
    }
    ScheduleFrames();
}

void TLoopsterFullScreenForm::SetGlide(bool on) {
    IsGlide = on;
    // Without the glide every picture is drawn at its place at once.
    for (int n = 1; n <= 5; ++n) {
        TImgF& p = AImgF[n];
        if (!p.Visible || p.Drawn == p.Bounds) continue;
        InvalidateDrawn(p);
        p.Drawn = p.Bounds;
        InvalidateDrawn(p);
    }
    UpdateGlideTimer();
}

void TLoopsterFullScreenForm::UpdateGlideTimer() {
    bool moving = false;
    for (int n = 1; n <= 5 && !moving; ++n) moving = AImgF[n].Visible && (AImgF[n].Movedx || AImgF[n].Movedy);
    const bool want = IsGlide && showing_ && moving;
    if (want == gliding_) return;
    gliding_ = want;
    if (want) {
        ::SetTimer(hwnd(), kGlideTimer, kGlideIntervalMs, nullptr);
    } else {
        ::KillTimer(hwnd(), kGlideTimer);
    }
}

// Each picture is drawn where it would be had it moved steadily since the last step, reaching its place
// after the step when the next one is due.
void TLoopsterFullScreenForm::Glide(DWORD now) {
    const double t = (now - lastStep_) / kStepMs;
    for (int n = 1; n <= 5; ++n) {
        TImgF& p = AImgF[n];
        if (!p.Visible) continue;
        const core::Point at = core::GlidePosition(p.GlideFrom, {p.Bounds.left, p.Bounds.top}, p.Jumped, t);
        if (at.x == p.Drawn.left && at.y == p.Drawn.top) continue;
        const core::Rect next{at.x, at.y, at.x + p.Bounds.width(), at.y + p.Bounds.height()};
        InvalidateDrawn(p);
        p.Drawn = next;
        InvalidateDrawn(p);
    }
}

// Only the changed rectangles are painted, each through one small buffer in bands of rows, so a moving
// picture never flickers, and the cost and the memory follow the pictures, not the desktop.
void TLoopsterFullScreenForm::Paint() {
    std::vector<core::Rect> rects;
    {
        platform::UniqueGdiObject rgn(::CreateRectRgn(0, 0, 0, 0));
        if (::GetUpdateRgn(hwnd(), static_cast<HRGN>(rgn.get()), FALSE) > NULLREGION) {
            const DWORD size = ::GetRegionData(static_cast<HRGN>(rgn.get()), 0, nullptr);
            std::vector<std::uint8_t> data(size);
            auto* rd = reinterpret_cast<RGNDATA*>(data.data());
            if (size >= sizeof(RGNDATAHEADER) && ::GetRegionData(static_cast<HRGN>(rgn.get()), size, rd) == size) {
                const auto* r = reinterpret_cast<const RECT*>(rd->Buffer);
                for (DWORD i = 0; i < rd->rdh.nCount; ++i) rects.push_back({r[i].left, r[i].top, r[i].right, r[i].bottom});
            }
        }
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd(), &ps);
    // Without the region's pieces the whole rectangle to paint is one piece.
    if (rects.empty()) rects.push_back({ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom});
    platform::UniqueGdiObject brush(::CreateSolidBrush(color_));
    for (const core::Rect& band : core::PaintBands(rects, kPaintBufferPixels)) {
        const RECT r{band.left, band.top, band.right, band.bottom};
        PaintBand(dc, r, static_cast<HBRUSH>(brush.get()));
        paintedPixels_ += static_cast<std::uint64_t>(band.width()) * band.height();
    }
    ::EndPaint(hwnd(), &ps);
    PublishPaintedPixels();
}

// The buffer is kept from paint to paint; it holds at most kPaintBufferPixels pixels unless a single row
// is wider.
HDC TLoopsterFullScreenForm::PaintBuffer(HDC dc, int w, int h) {
    if (!bufDc_ || !bufBmp_ || w > bufW_ || h > bufH_) {
        // Grown in both directions while that stays within the buffer's pixels, else made to measure.
        int bw = std::max(w, bufW_), bh = std::max(h, bufH_);
        if (static_cast<long long>(bw) * bh > std::max<long long>(kPaintBufferPixels, static_cast<long long>(w) * h)) {
            bw = w;
            bh = h;
        }
        if (bufDc_) ::SelectObject(bufDc_.get(), bufOld_);
        bufBmp_.reset();
        if (!bufDc_) bufDc_.reset(::CreateCompatibleDC(dc));
        bufBmp_.reset(::CreateCompatibleBitmap(dc, bw, bh));
        if (!bufDc_ || !bufBmp_) {
            bufBmp_.reset();
            bufW_ = bufH_ = 0;
            return nullptr;
        }
        bufOld_ = ::SelectObject(bufDc_.get(), bufBmp_.get());
        bufW_ = bw;
        bufH_ = bh;
    }
    return bufDc_.get();
}

void TLoopsterFullScreenForm::ReleasePaintBuffer() {
    if (bufDc_ && bufBmp_) ::SelectObject(bufDc_.get(), bufOld_);
    bufBmp_.reset();
    bufDc_.reset();
    bufW_ = bufH_ = 0;
}

void TLoopsterFullScreenForm::PaintBand(HDC dc, const RECT& r, HBRUSH background) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC mem = PaintBuffer(dc, w, h);
    if (!mem) return;
    const RECT all{0, 0, w, h};
    ::FillRect(mem, &all, background);
    // Pictures that reach past the band are clipped by the buffer's own edges, and by this rectangle at
    // its right and bottom, where the buffer may be larger than the band.
    const int saved = ::SaveDC(mem);
    ::IntersectClipRect(mem, 0, 0, w, h);
    for (int n = 1; n <= 5; ++n) {
        const TImgF& p = AImgF[n];
        if (!p.Visible || !p.HasGIF) continue;
        const RECT d{p.Drawn.left - r.left, p.Drawn.top - r.top, p.Drawn.right - r.left, p.Drawn.bottom - r.top};
        if (d.right <= 0 || d.bottom <= 0 || d.left >= w || d.top >= h) continue;
        p.View.Paint(mem, d);
    }
    // The number labels in front of every picture.
    for (int n = 1; n <= 5; ++n) {
        if (!lblVisible_[n] || !AImgF[n].Visible) continue;
        const core::Rect l = GIFNoLabelRect(n);
        if (l.right <= r.left || l.bottom <= r.top || l.left >= r.right || l.top >= r.bottom) continue;
        POINT old{};
        ::SetViewportOrgEx(mem, l.left - r.left, l.top - r.top, &old);
        LblGIFNo[n]->Paint(mem);
        ::SetViewportOrgEx(mem, old.x, old.y, nullptr);
    }
    PaintImgRect(mem, r);
    ::RestoreDC(mem, saved);
    ::BitBlt(dc, r.left, r.top, w, h, mem, 0, 0, SRCCOPY);
}

// How many pixels the stage has painted, for measuring: kept as a window property ("PaintedPixels",
// the count's low 32 bits) at most once a second, so reading it costs the painting nothing.
void TLoopsterFullScreenForm::PublishPaintedPixels() {
    const DWORD now = ::GetTickCount();
    if (now - publishedAt_ < 1000 && publishedAt_ != 0) return;
    publishedAt_ = now;
    ::SetPropW(hwnd(), L"PaintedPixels",
               reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(paintedPixels_))));
}

LRESULT TLoopsterFullScreenForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_DESTROY:
            ReleasePaintBuffer();
            ::RemovePropW(hwnd(), L"PaintedPixels");
            break;
        case WM_LBUTTONDOWN:
            ImgF1MouseDown({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            return 0;
        case WM_TIMER:
            if (wp == kFrameTimer) {
                FrameTimer();
                return 0;
            }
            if (wp == kGlideTimer) {
                Glide(::timeGetTime());
                return 0;
            }
            break;
    }
    return Form::onMessage(msg, wp, lp);
}

}  // namespace loopster
