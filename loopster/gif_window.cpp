// What every GIF window does by itself: playing and painting its picture, its colour key, wheel sizing and
// dragging. The five windows share this one implementation.
#include <windows.h>
#include <windowsx.h>
#include <mmsystem.h>

#include <algorithm>
#include <utility>

#include "core/gif_window_size.h"
#include "loopster/gif_form.h"
#include "loopster/loopster_app.h"
#include "loopster/taskbar_button.h"
#include "platform/handles.h"
#include "platform/pump.h"
#include "platform/window_bounds.h"

namespace loopster {
namespace {
constexpr UINT_PTR kFrameTimer = 1;

// Where the pointer was for the mouse message being handled, not where it has gone since.
core::Point ScreenPointer() {
    const POINT p = platform::PointerAtMessage();
    return {p.x, p.y};
}

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

bool TGIFForm::ShowGIF(std::vector<std::uint8_t> bytes) {
    if (!view_.Open(std::move(bytes))) return false;
    view_.SetKeyColor(color_);
    if (hwnd()) {
        ::InvalidateRect(hwnd(), nullptr, FALSE);
        if (visible()) ScheduleNextFrame();
    }
    return true;
}

void TGIFForm::TakeBackView(GifView v) {
    if (!view_.empty()) return;
    view_ = std::move(v);
    view_.KeepPixels(false);
    view_.SetKeyColor(color_);
    if (hwnd()) ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void TGIFForm::SetFormColor(COLORREF c) {
    color_ = c;
    view_.SetKeyColor(c);
    SetColorKeyOn(true);
    ::InvalidateRect(hwnd(), nullptr, FALSE);
}

void TGIFForm::SetColorKeyOn(bool on) {
    keyOn_ = on;
    if (on) {
        ::SetLayeredWindowAttributes(hwnd(), color_, 0, LWA_COLORKEY);
    } else {
        ::SetLayeredWindowAttributes(hwnd(), 0, 255, LWA_ALPHA);
    }
}

void TGIFForm::onShow() {
    TLoopsterForm& main = *App().LoopsterForm;
    main.WakeTimer1();
    if (main.IsTopMost[Tag]) {
        ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
    // Without a shell there is no taskbar and so no button to take off.
    RemoveTaskbarButton(hwnd());
}

// One timer per window, set to the moment its next frame is due, so a window repaints only when its own
// picture changes and a hidden window costs nothing.
void TGIFForm::ScheduleNextFrame() {
    const auto in = view_.NextFrameIn(::timeGetTime());
    if (!in) {
        ::KillTimer(hwnd(), kFrameTimer);
        return;
    }
    ::SetTimer(hwnd(), kFrameTimer, std::max<DWORD>(*in, USER_TIMER_MINIMUM), nullptr);
}

void TGIFForm::onPaint(HDC dc, const RECT& client) {
    view_.Paint(dc, client);
}

void TGIFForm::FormMouseWheel(WPARAM wp, LPARAM lp) {
    const POINT pointer{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (!Inside(bounds(), pointer) || App().LoopsterForm->FormResizing) return;
    platform::MessagePump::ProcessMessages();
    HideHintLabels();
    RECT client{};
    ::GetClientRect(hwnd(), &client);
    core::WheelSide side = core::WheelSide::Both;
    if (::GetKeyState('X') < 0) {
        side = core::WheelSide::Width;
    } else if (::GetKeyState('Y') < 0) {
        side = core::WheelSide::Height;
    }
    // With every background made transparent the window's extent cannot be seen; its colour shows while
    // it is being sized.
    if (App().LoopsterForm->IsAllGIFTransparent) {
        SetColorKeyOn(false);
        platform::MessagePump::ProcessMessages();
    }
    const core::ClientSize size =
        core::WheelSizedClient({client.right, client.bottom}, GET_WHEEL_DELTA_WPARAM(wp), side);
    setClientSize(size.width, size.height);
    platform::MessagePump::ProcessMessages();
    SetColorKeyOn(true);
}

// A press on the picture or a hint label becomes a drag of the active window once the pointer has moved.
void TGIFForm::FollowDrag(WPARAM keys) {
    if (!watchingDrag_ || !(keys & MK_LBUTTON)) return;
    const core::Point p = ScreenPointer();
    if (!core::GifWindowDragStarts({MouseDownPos.x, MouseDownPos.y}, p)) return;
    watchingDrag_ = false;
    ::ReleaseCapture();
    // The window follows the pointer, as after a press on a caption bar, with the grabbed point under it.
    TGIFForm* active = App().LoopsterForm->ActiveForm;
    platform::MoveWithPointer(active ? active->hwnd() : hwnd(), POINT{MouseDownPos.x, MouseDownPos.y});
}

LRESULT TGIFForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (HintMessage(msg, wp, lp)) return 0;
    switch (msg) {
        case WM_ERASEBKGND: {
            // The picture covers the whole client area; erasing under it would only flicker.
            if (!view_.empty()) return 1;
            RECT r{};
            ::GetClientRect(hwnd(), &r);
            platform::UniqueGdiObject brush(::CreateSolidBrush(color_));
            ::FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(brush.get()));
            return 1;
        }
        case WM_TIMER:
            if (wp != kFrameTimer) break;
            if (view_.Update(::timeGetTime())) ::InvalidateRect(hwnd(), nullptr, FALSE);
            ScheduleNextFrame();
            return 0;
        case WM_SHOWWINDOW:
            if (wp) {
                view_.Resume(::timeGetTime());
                ScheduleNextFrame();
            } else {
                ::KillTimer(hwnd(), kFrameTimer);
            }
            break;
        case WM_SIZE:
            ::InvalidateRect(hwnd(), nullptr, FALSE);
            break;
        case WM_MOUSEWHEEL:
            FormMouseWheel(wp, lp);
            return 0;
        case WM_LBUTTONDOWN: {
            App().LoopsterForm->ActiveForm = this;
            HideHintLabels();
            const core::Point p = ScreenPointer();
            MouseDownPos = {p.x, p.y};
            watchingDrag_ = true;
            ::SetCapture(hwnd());
            App().LoopsterForm->TakeTransparentPointColor(*this);
            return 0;
        }
        case WM_MOUSEMOVE:
            FollowDrag(wp);
            return 0;
        case WM_RBUTTONDOWN:
            HideHintLabels();
            App().LoopsterForm->OpenPopupMenu(*this);
            return 0;
        case WM_DROPFILES:
            App().LoopsterForm->DropFileTarget1Drop(*this, reinterpret_cast<HDROP>(wp));
            return 0;
        case WM_LBUTTONUP:
            watchingDrag_ = false;
            if (::GetCapture() == hwnd()) ::ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            watchingDrag_ = false;
            return 0;
    }
    return Form::onMessage(msg, wp, lp);
}

}  // namespace loopster
