// Scrolling with the target: the wheel passed on to the window under the pointer, the memos kept on the
// content they mark, and the click-wheel-click measurement of how far that content moves per wheel unit.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/memo_scroll.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/overlay/set_font_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/pump.h"
#include "platform/text_convert.h"

namespace inkover {

using platform::MessagePump;

namespace {

constexpr wchar_t kCaption[] = L"Inkover";
constexpr wchar_t kBannerText[] = L"縦スクロール移動量設定中...";
constexpr wchar_t kAmountUnmeasured[] = L"縦スクロール単位移動量: 0";
constexpr COLORREF kBannerFill = RGB(0xFF, 0x8C, 0x00);         // dark orange
constexpr int kBannerFontSize = 20;
constexpr wchar_t kScrollFailed[] = L"メモのスクロールに失敗しました。";
constexpr wchar_t kCapacityLow[] =
    L"表示されていないメモを保持している容量がなくなったため、次にスクロールしたときにはメモが不正になります。"
    L"\r\nメモを保存する必要があれば保存してからメモをクリアしてください。";
constexpr wchar_t kInvalidAmount[] =
    L"移動量が不正です。\r\nメニューの[設定]-[メモ書き時マウスホイール回転による移動量の設定]をクリックしてやり直して"
    L"ください。";
// A target that does not answer the wheel within this time is not waited for any longer.
constexpr UINT kWheelAnswerMs = 1000;

}  // namespace

int TInkoverCanvasForm::ScreenHeight() const {
    const RECT m = platform::MonitorFor(bounds(), false);
    return m.bottom - m.top;
}

void TInkoverCanvasForm::ClearScrollStore() {
    core::ClearScrollStore(ScrollStore, ScreenHeight());
    IsImageExistOnScroolBTM = false;
}

void TInkoverCanvasForm::CanvasWheel(int delta) {
    // Turns that arrive while one is being handled (its message processing lets them in) are handled
    // together after it, as one turn of their sum, in the order they came.
    if (wheelBusy_) {
        pendingWheel_ += delta;
        return;
    }
    wheelBusy_ = true;
    for (int d = delta; d != 0; d = std::exchange(pendingWheel_, 0)) CanvasWheelStep(d);
    wheelBusy_ = false;
}

void TInkoverCanvasForm::CanvasWheelStep(int delta) {
    TInkoverMainForm& main = *App().InkoverMainForm;
    TIconForm& icon = *App().IconForm;
    // 1. Nothing at all unless the wheel scrolls the target.
    if (!icon.Options.enableScrooll || icon.IsDeskTopBoardEditing || TInkoverMainForm::IsDeskTopWindow(main.AppHWND))
        return;
    // 2. The overlay lets the pointer through while the wheel goes to the window below.
    ImgCanvasVisible = false;
    PresentAll();
    const LONG_PTR ex = ::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE);
    ::SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, ex | WS_EX_TRANSPARENT);
    MessagePump::ProcessMessages();
    // 3. The window under the pointer gets the turn.
    POINT p;
    ::GetCursorPos(&p);
    HWND target = ::WindowFromPoint(p);
    if (target && target != hwnd() && ::GetAncestor(target, GA_ROOT) != hwnd()) {
        RECT client{};
        ::GetClientRect(target, &client);
        const WPARAM wp = static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(delta))) << 16;
        const LPARAM lp = MAKELPARAM(client.right / 2, client.bottom / 2);
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(target, WM_MOUSEWHEEL, wp, lp, SMTO_ABORTIFHUNG, kWheelAnswerMs, &answer);
    }
    // 4. Shown again in one update, with the memos already where they now belong: the old places never
    // flash over the scrolled content, and the layer is composed once a notch.
    ::SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, ex);
    ImgCanvasVisible = true;
    auto shown = [this] {
        PresentAll();
        MessagePump::ProcessMessages();
    };
    // 5. Measuring: only the turn is counted.
    if (WheelMeasure.active) {
        WheelMeasure.delta += delta;
        shown();
        return;
    }
    // 6. The page moved under the memos, which are not kept: they go.
    if (!icon.Options.noMemoClear) {
        IsMemoExist = false;
        ClearCanvas();
        MessagePump::ProcessMessages();
        return;
    }
    // 7.
    if (!IsMemoExist || WheelMove == 0) {
        shown();
        return;
    }
    // 8. The memos move with the content.
    const core::MemoScrollResult r = core::ScrollMemos(ImgCanvas, ScrollStore, delta, WheelMove, kCanvasBackground);
    if (r == core::MemoScrollResult::Failed) {
        shown();
        platform::ShowSimpleMessage(hwnd(), kScrollFailed);
        return;
    }
    IsImageExistOnScroolBTM = true;
    History.TouchAll();
    RecordStep();
    shown();
    if (r == core::MemoScrollResult::CapacityLow)
        ::MessageBoxW(hwnd(), kCapacityLow, kCaption, MB_OK | MB_ICONINFORMATION);
}

void TInkoverCanvasForm::StartWheelMeasurement() {
    // 2. The banner; 3. the measurement from nothing; 4. an empty memo.
    ShowWheelBanner();
    WheelMeasure = {true, 0, 0};
    IsMemoExist = false;
    ClearCanvas();
    App().InkoverMainForm->SetScrollAmountText(kAmountUnmeasured);
}

bool TInkoverCanvasForm::WheelMeasurementClick(float y) {
    if (!WheelMeasure.active) return false;
    const core::WheelMeasureClick r = core::MeasureWheelClick(WheelMeasure, y);
    if (!r.finished) return true;
    if (!r.valid) {
        // The amount measured before (if any) stays: later scrolls keep moving the memos the right way.
        platform::ShowSimpleMessage(hwnd(), kInvalidAmount);
    } else {
        WheelMove = r.amount;
        const std::wstring text = platform::ToWide(core::ScrollAmountText(WheelMove));
        platform::ShowSimpleMessage(hwnd(), text);
        App().InkoverMainForm->SetScrollAmountText(text);
        core::ResetScrollStore(ScrollStore, ImgCanvas.width(), ScreenHeight());
        IsImageExistOnScroolBTM = false;
    }
    HideWheelBanner();
    return true;
}

void TInkoverCanvasForm::CancelWheelMeasurement() {
    if (!WheelMeasure.active) return;
    WheelMeasure = {};
    HideWheelBanner();
}

void TInkoverCanvasForm::ShowWheelBanner() {
    if (!memoTextPopup_ || !memoText_) return;
    if (!wheelBanner_) ::GetWindowRect(memoTextPopup_, &savedBox_);
    wheelBanner_ = true;
    core::MemoFont designed = MemoFont;
    designed.size = kBannerFontSize;
    designed.tategaki = false;
    bannerFont_ = CreateMemoHFont(ScreenFont(designed));
    ::SendMessageW(memoText_, WM_SETFONT, reinterpret_cast<WPARAM>(bannerFont_.get()), FALSE);
    ::SendMessageW(memoText_, EM_SETREADONLY, TRUE, 0);
    ::SetWindowTextW(memoText_, kBannerText);
    // Sized to the text, at the overlay's top-left corner; it takes neither the keyboard nor the pointer.
    SIZE extent{};
    {
        platform::WindowDc dc(memoText_);
        platform::SelectObjectScope sel(dc.get(), bannerFont_.get());
        ::GetTextExtentPoint32W(dc.get(), kBannerText, static_cast<int>(wcslen(kBannerText)), &extent);
    }
    const int pad = platform::Scale(8, ScreenDpi());
    const int w = extent.cx + 2 * pad, h = extent.cy + pad;
    ::SetWindowPos(memoText_, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(memoText_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(pad, pad));
    ::SetLayeredWindowAttributes(memoTextPopup_, 0, 255, LWA_ALPHA);
    memoBackBrush_.reset(::CreateSolidBrush(kBannerFill));
    const POINT o = Origin();
    const int inset = platform::Scale(3, ScreenDpi());
    ::SetWindowPos(memoTextPopup_, HWND_TOPMOST, o.x + inset, o.y + inset, w, h, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ::EnableWindow(memoTextPopup_, FALSE);
    ::InvalidateRect(memoText_, nullptr, TRUE);
}

void TInkoverCanvasForm::HideWheelBanner() {
    if (!wheelBanner_) return;
    wheelBanner_ = false;
    HideMemoTextBox();
    ::EnableWindow(memoTextPopup_, TRUE);
    ::SetWindowTextW(memoText_, L"");
    ::SendMessageW(memoText_, EM_SETREADONLY, FALSE, 0);
    ::SendMessageW(memoText_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    const int w = savedBox_.right - savedBox_.left, h = savedBox_.bottom - savedBox_.top;
    if (w > 0 && h > 0) {
        ::SetWindowPos(memoTextPopup_, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        ::SetWindowPos(memoText_, nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ApplyMemoFont(MemoFont);
    bannerFont_.reset();
    PaintMemoTextBox();
}

}  // namespace inkover
