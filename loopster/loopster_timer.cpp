// Loopster's 200 ms timer (Timer1Timer): the clock of the wallpaper check, the hint time-out, the colour keys
// of windows pressed near while every background is kept transparent, menus the windows step aside for, the
// 10 s marks, the colour pick's time-out and the moving animations' steps.
#include <windows.h>
#include <mmsystem.h>

#include "core/gif_color_rules.h"
#include "core/gif_menu_rules.h"
#include "core/idle_tick.h"
#include "loopster/channel.h"
#include "loopster/gif_colors.h"
#include "loopster/gif_form.h"
#include "loopster/loopster_app.h"
#include "loopster/move_anime_stage.h"
#include "loopster/operate_move_anime_form.h"
#include "loopster/set_move_anime_form.h"
#include "platform/dialogs.h"

namespace loopster {
namespace {
constexpr UINT_PTR kTimer1 = 0x7101;
constexpr wchar_t kTimeOver[] =
    L"タイムオーバー!\r\n設定するにはもう一度[透明色を変更]-[クリックした点の色に]"
    L"をクリックしてから変更したい色の"
    L"点をクリックしてください。";

void CALLBACK Timer1Proc(HWND, UINT, UINT_PTR, DWORD) {
    if (TLoopsterForm* f = App().LoopsterForm.get()) f->Timer1Timer();
}

void HintTimeOut(TLoopsterForm& f, DWORD now) {
    if (!core::TimeMarkExpired(f.HintShowTime, now, core::kHintShowTimeMs)) return;
    for (int n = 1; n <= 5; ++n) {
        GIFForm(n)->HideHintLabels();
        GIFForm(n)->SetColorKeyOn(true);
    }
    f.HintShowTime = 0;
}

// The left button held on or next to a window shows that window's extent until it is released.
void PressNearWindows(TLoopsterForm& f) {
    // With no window shown and every colour key on, a press changes nothing: no input state is read.
    bool mayAct = false;
    for (int n = 1; n <= 5 && !mayAct; ++n)
        mayAct = core::PressNearMayAct(GIFForm(n)->visible(), GIFForm(n)->ColorKeyOn());
    if (!mayAct) return;
    // The press may land beside the window, on another program's window, so the button is read from the
    // input state itself rather than from this thread's messages.
    const bool down = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    POINT p{};
    ::GetCursorPos(&p);
    for (int n = 1; n <= 5; ++n) {
        TGIFForm& w = *GIFForm(n);
        const RECT r = w.bounds();
        if (down && core::IsNearWindow({r.left, r.top, r.right, r.bottom}, {p.x, p.y})) {
            if (w.ColorKeyOn()) w.SetColorKeyOn(false);
            f.MenuBackGroundTransparentEnabled = true;
        } else if (!down && !w.ColorKeyOn()) {
            w.SetColorKeyOn(true);
        }
    }
}

void ClearPopupMenuMarks(TLoopsterForm& f, DWORD now) {
    if (core::PopupMenuMarkExpired(f.PopupMenuStartTime, now)) {
        f.PopupMenuStartTime = 0;
        f.IsPopupMenuOfInkover = false;
    }
    if (core::PopupMenuMarkExpired(f.LoopsterPopupMenuStartTime, now)) {
        f.LoopsterPopupMenuStartTime = 0;
    }
}

void ColorPickTimeOut(TLoopsterForm& f, DWORD now) {
    if (!core::TimeMarkExpired(f.GettingTransparentPointColorStartTime, now, core::kColorPickTimeLimitMs))
        return;
    // Cleared before the message: the ticks go on while it is shown.
    f.GettingTransparentPointColorStartTime = 0;
    platform::MessageBoxText(f.hwnd(), kTimeOver, L"Inkover", MB_TOPMOST | MB_ICONINFORMATION);
    seam::EnablePanelColorPickButton(f, true);
    f.MenuSetTransparentPointEnabled = true;
}
}  // namespace

void TLoopsterForm::EnableTimer1() {
    Timer1Interval = core::kLoopsterTickMs;
    ::SetTimer(hwnd(), kTimer1, Timer1Interval, &Timer1Proc);
}

void TLoopsterForm::DisableTimer1() {
    Timer1Interval = 0;
    ::KillTimer(hwnd(), kTimer1);
}

void TLoopsterForm::WakeTimer1() {
    if (Timer1Interval != 0 && Timer1Interval != core::kLoopsterTickMs) EnableTimer1();
}

namespace {
// After a tick: the pace for the ticks to come, from what is left for them to do.
void PaceTimer1(TLoopsterForm& f) {
    if (f.Timer1Interval == 0) return;
    core::LoopsterTickWork work;
    work.wallPaperCheck = f.FollowsWallPaper();
    for (int n = 1; n <= 5; ++n) {
        work.windowShown = work.windowShown || GIFForm(n)->visible();
        work.steppedAside = work.steppedAside || f.AnimeFormVisibleOnPopupMenuShow[n];
    }
    work.timeMarks = f.HintShowTime != 0 || f.PopupMenuStartTime != 0 || f.LoopsterPopupMenuStartTime != 0 ||
                     f.GettingTransparentPointColorStartTime != 0;
    if (const TSetMoveAnimeForm* d = App().SetMoveAnimeForm.get()) {
        work.timeMarks = work.timeMarks || d->CornerCaptureWaiting();
        work.settingsDialogShown = d->Showing();
    }
    work.stageShown = App().LoopsterFullScreenForm && App().LoopsterFullScreenForm->Showing();
    work.controlPanelShown = App().OperateMoveAnimeForm && App().OperateMoveAnimeForm->WantsTicks();
    const UINT pace = core::LoopsterTickInterval(work);
    if (pace == f.Timer1Interval) return;
    f.Timer1Interval = pace;
    ::SetTimer(f.hwnd(), kTimer1, pace, &Timer1Proc);
}
}  // namespace

void TLoopsterForm::Timer1Timer() {
    if (IsStart) return;
    const DWORD now = ::timeGetTime();
    if (!IsInkovering) CheckWallPaper(now);
    HintTimeOut(*this, now);
    if (IsAllGIFTransparent) PressNearWindows(*this);
    if (!IsInkovering) seam::StepAsideForMenusTick(*this);
    ClearPopupMenuMarks(*this, now);
    if (TSetMoveAnimeForm* d = App().SetMoveAnimeForm.get()) d->CornerCaptureTick(now);
    ColorPickTimeOut(*this, now);
    // The stage's steps; a stage that is not shown costs nothing.
    if (TLoopsterFullScreenForm& stage = *App().LoopsterFullScreenForm; stage.Showing()) stage.Tick(now);
    PaceTimer1(*this);
}

}  // namespace loopster
