#include "inkover/overlay/canvas_form.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "core/layer_compose.h"
#include "core/memo_session_placement.h"
#include "inkover/boards/desktop_board_form.h"
#include "inkover/controller/icon_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/picture_file.h"
#include "platform/pump.h"
#include "platform/system_cursor.h"
#include "platform/window_bounds.h"

namespace inkover {

using platform::MessagePump;

namespace {
constexpr UINT_PTR kFrameAnimationTimer = 1;
// Time for the display to take the overlay's see-through state before the clicks are injected.
constexpr DWORD kPassThroughSettleMs = 50;
constexpr DWORD kPassThroughDeliveryMs = 200;
constexpr UINT kFrameAnimationMs = 50;
constexpr int kMemoTextWidth = 281;
constexpr int kMemoTextHeight = 100;
constexpr BYTE kMemoTextOpacity = 178;  // 0.7
constexpr UINT kSwpKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
constexpr wchar_t kMemoTextPopupClass[] = L"TInkoverMemoTextBox";

core::PointF PointOf(LPARAM lp) {
    return {static_cast<float>(static_cast<short>(LOWORD(lp))),
            static_cast<float>(static_cast<short>(HIWORD(lp)))};
}

LRESULT CALLBACK MemoTextPopupProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CTLCOLOREDIT) {
        ::SetBkColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
    }
    return ::DefWindowProcW(w, msg, wp, lp);
}
}  // namespace

bool TInkoverCanvasForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TInkoverCanvasForm";
    a.caption = L"InkoverCanvas";
    a.style = WS_POPUP;
    a.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    a.clientWidth = 1;
    a.clientHeight = 1;
    a.owner = owner;
    if (!createForm(a)) return false;
    CreateMemoTextBox(owner);
    InitMemoText();
    FukidashiBTM = platform::LoadArgb(App().InkoverMainForm->Folda + L"Data\\fukidashi.png");
    BuildPopupMenu2();
    return true;
}

void TInkoverCanvasForm::CreateMemoTextBox(HWND owner) {
    // The input box is a real edit control (caret, selection, the input method) in a small popup laid
    // over the overlay: a layered window drawn from a picture shows no child controls.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = MemoTextPopupProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
    wc.lpszClassName = kMemoTextPopupClass;
    ::RegisterClassExW(&wc);
    memoTextPopup_ =
        ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, kMemoTextPopupClass, L"", WS_POPUP, 0, 0,
                          kMemoTextWidth, kMemoTextHeight, owner, nullptr, wc.hInstance, nullptr);
    if (!memoTextPopup_) return;
    ::SetLayeredWindowAttributes(memoTextPopup_, 0, kMemoTextOpacity, LWA_ALPHA);
    memoText_ = ::CreateWindowExW(
        0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 0,
        kMemoTextWidth, kMemoTextHeight, memoTextPopup_, nullptr, wc.hInstance, nullptr);
}

void TInkoverCanvasForm::HideMemoTextBox() {
    if (memoTextPopup_) ::ShowWindow(memoTextPopup_, SW_HIDE);
}

bool TInkoverCanvasForm::RectAtEditMemoTextVisible() const {
    return memoTextPopup_ && ::IsWindowVisible(memoTextPopup_);
}

POINT TInkoverCanvasForm::Origin() const {
    const RECT r = bounds();
    return {r.left, r.top};
}

void TInkoverCanvasForm::Present(const core::Rect& dirty) {
    PresentArea(dirty, false);
}

void TInkoverCanvasForm::PresentArea(const core::Rect& dirty, bool whole) {
    const core::Rect area = core::IntersectRect(dirty, ImgCanvas.bounds());
    if (core::IsEmpty(area) || surface_.Width() != ImgCanvas.width() ||
        surface_.Height() != ImgCanvas.height())
        return;
    std::uint32_t* px = surface_.Pixels();
    const int stride = surface_.Stride();
    if (ImgCanvasVisible) {
        core::ComposePremultiplied(ImgCanvas, area, px, stride);
        PaintFrames(area);
    } else {
        // Fully transparent: every click goes to the window below.
        for (int y = area.top; y < area.bottom; ++y)
            std::fill(px + static_cast<size_t>(y) * stride + area.left,
                      px + static_cast<size_t>(y) * stride + area.right, 0u);
    }
    const RECT r{area.left, area.top, area.right, area.bottom};
    // A whole update also renews what the system knows of which pixels catch the mouse; some systems
    // renew that only then.
    surface_.Present(hwnd(), Origin(), whole ? nullptr : &r);
}

void TInkoverCanvasForm::PresentAll() {
    PresentArea(ImgCanvas.bounds(), true);
}

void TInkoverCanvasForm::ClearCanvas() {
    std::fill(ImgCanvas.row(0),
              ImgCanvas.row(0) + static_cast<size_t>(ImgCanvas.width()) * ImgCanvas.height(),
              kCanvasBackground);
    History.TouchAll();
    RecordStep();
    PresentAll();
}

void TInkoverCanvasForm::FitTo(const RECT& b) {
    const int w = std::max(1L, b.right - b.left), h = std::max(1L, b.bottom - b.top);
    const RECT now = bounds();
    ::SetWindowPos(hwnd(), nullptr, b.left, b.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    if (now.right - now.left != w || now.bottom - now.top != h || ImgCanvas.width() != w ||
        ImgCanvas.height() != h) {
        ImgCanvas = core::ArgbBitmap(w, h, kCanvasBackground);
        surface_.Resize(w, h);
        ResetHistory();
    }
    PresentAll();
}

void TInkoverCanvasForm::ShowCanvas() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    TIconForm& icon = *App().IconForm;
    // 1-2. The target's bounds; a target that does not fit the work area gets the work area.
    // A board is edited over the whole monitor the pointer is on.
    const RECT t = icon.IsDeskTopBoardEditing ? main.SessionMonitor(false) : main.WindowBounds(main.AppHWND);
    const RECT wa = main.SessionMonitor(true);
    const core::Rect b =
        core::OverlayBounds({t.left, t.top, t.right, t.bottom}, {wa.left, wa.top, wa.right, wa.bottom},
                            icon.IsDeskTopBoardEditing);
    const int w = std::max(1, b.width()), h = std::max(1, b.height());
    ::SetWindowPos(hwnd(), nullptr, b.left, b.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    // 3. A memo layer of the client's size, cleared to the canvas background.
    ImgCanvas = core::ArgbBitmap(w, h, kCanvasBackground);
    surface_.Resize(w, h);
    ImgCanvasVisible = true;
    MessagePump::ProcessMessages();
    // 4. While a desktop board is edited, the board picture is drawn in where the board window is.
    if (icon.IsDeskTopBoardEditing) DrawDeskTopBoardIn();
    // The history starts with the session, from the layer as it shows at the start.
    ResetHistory();
    // 5. The board window is closed whenever the overlay shows.
    MessagePump::ProcessMessages();
    App().DeskTopBoardForm->close();
    PresentAll();
    show(SW_SHOWNOACTIVATE);
    StackAtShow();
}

void TInkoverCanvasForm::DrawDeskTopBoardIn() {
    TDeskTopBoardForm& board = *App().DeskTopBoardForm;
    IsImageExistOnDeskTopBoard = App().IconForm->IsDeskTopBoardExist;
    if (!IsImageExistOnDeskTopBoard) return;
    const core::ArgbBitmap* picture = board.BoardPicture();
    if (!picture || picture->width() == 0) return;
    const RECT br = board.bounds();
    const POINT o = Origin();
    const core::Rect at = core::BoardRectOnOverlay({br.left, br.top, br.right, br.bottom}, {o.x, o.y});
    board.DrawRotatedPicture(ImgCanvas, at);
}

void TInkoverCanvasForm::StackAtShow() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    HWND target = main.AppHWND;
    if (target) ::SetWindowPos(target, HWND_NOTOPMOST, 0, 0, 0, 0, kSwpKeep);
    // The overlay goes to the very top first and the palette above it: without a window manager the
    // display follows a window only when it becomes the topmost one, and the target may have been raised
    // over the overlay there by its activation.
    ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kSwpKeep);
    ::SetWindowPos(main.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kSwpKeep);
    ::SetWindowPos(hwnd(), main.hwnd(), 0, 0, 0, 0, kSwpKeep);
    if (target) ::SetWindowPos(target, hwnd(), 0, 0, 0, 0, kSwpKeep);
}

void TInkoverCanvasForm::RestackAfterGesture() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    TIconForm& icon = *App().IconForm;
    if (main.visible()) {
        ::SetWindowPos(hwnd(), main.hwnd(), 0, 0, 0, 0, kSwpKeep);
    } else if (icon.visible()) {
        ::SetWindowPos(hwnd(), icon.hwnd(), 0, 0, 0, 0, kSwpKeep);
    } else {
        ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kSwpKeep);
    }
}

void TInkoverCanvasForm::CloseCanvas() {
    close();
}

void TInkoverCanvasForm::onClose() {
    HideFrames();
    ForCopyPartSelecting = ForCopyAllSelecting = false;  // the next session starts without a selection
    if (memoTextPopup_) ::ShowWindow(memoTextPopup_, SW_HIDE);
    hide();
    RestoreCursors();
    // The target no longer needs to stay below the overlay.
    HWND target = App().InkoverMainForm->AppHWND;
    if (target && ::IsWindow(target)) ::SetWindowPos(target, HWND_NOTOPMOST, 0, 0, 0, 0, kSwpKeep);
}

void TInkoverCanvasForm::FormActivate() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    if (!main.IsInkovering) return;
    ::SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kSwpKeep);  // see StackAtShow
    ::SetWindowPos(main.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, kSwpKeep);
    ::SetWindowPos(hwnd(), main.hwnd(), 0, 0, 0, 0, kSwpKeep);
    if (main.AppHWND) ::SetWindowPos(main.AppHWND, hwnd(), 0, 0, 0, 0, kSwpKeep);
}

void TInkoverCanvasForm::FormDeactivate() {
    TInkoverMainForm& main = *App().InkoverMainForm;
    if (!main.IsInkovering) return;
    ::SetWindowPos(hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, kSwpKeep);
    if (main.AppHWND) ::SetWindowPos(main.AppHWND, hwnd(), 0, 0, 0, 0, kSwpKeep);
}

void TInkoverCanvasForm::ShowFrame(TFloatingFrame& frame) {
    frame.Visible = true;
    frame.ShownAt = ::timeGetTime();
    frame.Look.stroke = core::kFrameOrangeRed;
    SyncFrameLook(frame);
    Present(FrameScreenExtent(frame));
    ::SetTimer(hwnd(), kFrameAnimationTimer, kFrameAnimationMs, nullptr);
}

bool TInkoverCanvasForm::AnyFrameVisible() const {
    return SelectionMemoShape.Visible || SelectionMemo.Visible || SelectionForCopy.Visible;
}

void TInkoverCanvasForm::HideFrames() {
    for (TFloatingFrame* f : {&SelectionMemoShape, &SelectionMemo, &SelectionForCopy}) {
        if (!f->Visible) continue;
        f->Visible = false;
        Present(FrameScreenExtent(*f));
    }
    ::KillTimer(hwnd(), kFrameAnimationTimer);
}

void TInkoverCanvasForm::AnimateFrames() {
    if (!AnyFrameVisible()) {
        ::KillTimer(hwnd(), kFrameAnimationTimer);
        return;
    }
    const DWORD now = ::timeGetTime();
    for (TFloatingFrame* f : {&SelectionMemoShape, &SelectionMemo, &SelectionForCopy}) {
        if (!f->Visible) continue;
        f->Look.stroke = core::FrameStrokeColor(now - f->ShownAt);
        Present(FrameScreenExtent(*f));
    }
}

void TInkoverCanvasForm::ResetHelpText() {
    App().InkoverMainForm->SetHelpText(App().InkoverMainForm->GeneralHelpText());
}

void TInkoverCanvasForm::FormKeyDown(WPARAM key) {
    if (!SelectionMemo.Visible && !SelectionMemoShape.Visible) return;
    if (key == VK_DELETE) {
        // The floating item is discarded.
        const core::Rect shown =
            core::UnionRect(FrameScreenExtent(SelectionMemo), FrameScreenExtent(SelectionMemoShape));
        SelectionMemo.Visible = SelectionMemo.HitTest = false;
        SelectionMemoShape.Visible = SelectionMemoShape.HitTest = false;
        Present(shown);
        ResetHelpText();
    } else if (key == VK_RETURN) {
        ImgCanvasMouseDown(false, {0, 0});
    }
}

void TInkoverCanvasForm::UseCursor(const wchar_t* file) {
    platform::UseSystemCursorFile(App().InkoverMainForm->Folda + L"Data\\" + file, ScreenDpi());
}

void TInkoverCanvasForm::RestoreCursors() {
    platform::RestoreSystemCursors();
}

void TInkoverCanvasForm::PassClickThrough(bool right) {
    // 1. Hidden, the overlay lets the clicks through to the window under the pointer. The window is also
    // made transparent to input outright: a changed picture reaches the screen a moment later on some
    // systems, and the injected clicks must never land on the overlay itself.
    passingThrough_ = true;
    MessagePump::ProcessMessages();
    ImgCanvasVisible = false;
    PresentAll();
    const LONG_PTR ex = ::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    ::SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, ex | WS_EX_TRANSPARENT);
    MessagePump::WaitWhilePumping(kPassThroughSettleMs);
    auto click = [](DWORD down, DWORD up) {
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = down;
        in[1].mi.dwFlags = up;
        ::SendInput(2, in, sizeof(INPUT));
    };
    // 2. The first click activates that window; 3. the second is the click the user meant.
    click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    MessagePump::WaitWhilePumping(kPassThroughSettleMs);
    if (right) {
        click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    } else {
        click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    }
    // The clicks are taken by the window under the pointer when it reads them: the overlay stays
    // see-through until then.
    MessagePump::WaitWhilePumping(kPassThroughDeliveryMs);
    // 4. Operating the target may change what lies under the memo, so the memo goes, unless the user
    // keeps it or the memo is on the desktop.
    TInkoverMainForm& main = *App().InkoverMainForm;
    TIconForm& icon = *App().IconForm;
    if (!icon.Options.noMemoClear && !icon.IsDeskTopBoardEditing &&
        !TInkoverMainForm::IsDeskTopWindow(main.AppHWND)) {
        std::fill(ImgCanvas.row(0),
                  ImgCanvas.row(0) + static_cast<size_t>(ImgCanvas.width()) * ImgCanvas.height(),
                  kCanvasBackground);
        IsMemoExist = false;
        // Cleared for the target's sake, and kept as a step: the memo can be brought back.
        History.TouchAll();
        RecordStep();
    }
    // 5. Shown again, and stacked as at the show: on some systems the activated target rises over
    // everything, the overlay included.
    ::SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, ex);
    StackAtShow();
    ImgCanvasVisible = true;
    PresentAll();
    passingThrough_ = false;
}

void TInkoverCanvasForm::PopupCanvasMenu() {
    POINT p;
    ::GetCursorPos(&p);
    PopupMenu2.popup(hwnd(), p.x, p.y);
}

LRESULT TInkoverCanvasForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: {
            if (passingThrough_) return 0;
            ::SetCapture(hwnd());
            const core::PointF p = PointOf(lp);
            core::FrameHit hit = core::FrameHit::None;
            TFloatingFrame* frame = nullptr;
            // A press inside a placed frame belongs to the frame (move, resize), not to the canvas.
            if (msg == WM_LBUTTONDOWN && !IsInkoveringWithoutDrag && ::GetKeyState(VK_NONCONVERT) >= 0 &&
                ::GetAsyncKeyState(VK_NONCONVERT) >= 0)
                frame = FrameAt(p, &hit);
            if (frame) {
                FrameMouseDown(*frame, hit, p);
            } else {
                ImgCanvasMouseDown(msg == WM_RBUTTONDOWN, p);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
            if (draggedFrame_) {
                FrameMouseMove(PointOf(lp));
            } else {
                ImgCanvasMouseMove(PointOf(lp), (wp & MK_LBUTTON) != 0);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (passingThrough_) return 0;
            if (draggedFrame_ && msg == WM_LBUTTONUP) {
                FrameMouseUp();
                if (::GetCapture() == hwnd()) ::ReleaseCapture();
                return 0;
            }
            if (::GetCapture() == hwnd()) ::ReleaseCapture();
            ImgCanvasMouseUp(msg == WM_RBUTTONUP, PointOf(lp));
            return 0;
        case WM_MOUSEWHEEL: {
            POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            ::ScreenToClient(hwnd(), &p);
            // A frame under the pointer turns; elsewhere the wheel scrolls the target.
            if (!FrameWheel({static_cast<float>(p.x), static_cast<float>(p.y)}, GET_WHEEL_DELTA_WPARAM(wp)))
                CanvasWheel(GET_WHEEL_DELTA_WPARAM(wp));
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Capture lost in the middle of a gesture (another window took it): the gesture ends here.
            if (draggedFrame_) FrameMouseUp();
            if (drawing_ && lp != 0 && reinterpret_cast<HWND>(lp) != hwnd()) {
                drawing_ = false;
                RestoreCursors();
                RecordStep();
            }
            return 0;
        case WM_KEYDOWN:
            if (wp != VK_CONTROL && ::GetKeyState(VK_CONTROL) < 0) App().InkoverMainForm->KeyPressedWithCtrl();
            if (HistoryKeyDown(wp)) return 0;
            FormKeyDown(wp);
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wp) == WA_INACTIVE) {
                FormDeactivate();
            } else {
                FormActivate();
            }
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_ACTIVATE;
        case kRefocusMessage:
            if (SelectionMemo.Visible && visible()) {
                ::SetForegroundWindow(hwnd());
                ::SetFocus(hwnd());
            }
            return 0;
        case WM_TIMER:
            if (wp == kFrameAnimationTimer) AnimateFrames();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            ::BeginPaint(hwnd(), &ps);
            ::EndPaint(hwnd(), &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        default:
            break;
    }
    return Form::onMessage(msg, wp, lp);
}

}  // namespace inkover
