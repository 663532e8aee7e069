// The moving-animation engine: starting windows onto the stage, the stage's steps of the 200 ms tick, and
// every way a moving GIF stops.
#include <windows.h>
#include <mmsystem.h>

#include <utility>

#include "core/idle_tick.h"
#include "core/move_anime_data.h"
#include "core/move_anime_dialog.h"
#include "core/move_anime_step.h"
#include "loopster/channel.h"
#include "loopster/gif_form.h"
#include "loopster/gif_menu.h"
#include "loopster/loopster_app.h"
#include "loopster/move_anime_stage.h"
#include "loopster/operate_move_anime_form.h"
#include "loopster/set_move_anime_form.h"
#include "platform/dpi.h"
#include "platform/pump.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
TLoopsterFullScreenForm& Stage() {
    return *App().LoopsterFullScreenForm;
}

core::Rect ToRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

const core::TMoveAnimeData* Record(const TLoopsterForm& f, int dataNo) {
    if (dataNo < 0 || dataNo >= static_cast<int>(f.MoveAnimeData.size())) return nullptr;
    return &f.MoveAnimeData[static_cast<std::size_t>(dataNo)];
}

const core::TMoveAnimePattern& PatternOf(const TLoopsterForm& f, const core::TMoveAnimeData& r, int n) {
    const int k = f.CurrentMoveAnimeDataNo[n];
    return r.AData[static_cast<std::size_t>(k >= 0 && k < core::kMoveAnimePatternCount ? k : 0)];
}

int FindRecord(const TLoopsterForm& f, int n) {
    return core::FindMoveAnimeData(f.MoveAnimeData, platform::ToU16(f.AniFileName[n]));
}

// The settings dialog while its test runs, else null.
const TSetMoveAnimeForm* RunningTest() {
    const TSetMoveAnimeForm* d = App().SetMoveAnimeForm.get();
    return d && d->IsTesting() ? d : nullptr;
}
}  // namespace

void TLoopsterFullScreenForm::StartProcedure() {
    TLoopsterForm& f = *App().LoopsterForm;
    f.DisableTimer1();
    const RECT desk = platform::VirtualDesktopRect();
    setBounds(desk.left, desk.top, desk.right - desk.left, desk.bottom - desk.top);
    if (const TSetMoveAnimeForm* test = RunningTest()) {
        // The window under test moves by the dialog's steps.
        const int s = test->SettingLoopsterNo;
        if (test->MoveRectChecked()) App().SetMoveAnimeForm->DrawMoveRect();
        const int a = FindRecord(f, s);
        if (a >= 0) {
            AImgF[s].MoveAnimeDataNo = a;
            f.IsMove[s] = true;
            const core::MoveAnimeDialogValues v = test->Values();
            AImgF[s].Movedx = v.trackX;
            AImgF[s].Movedy = v.trackY;
        }
    } else {
        for (int n = 1; n <= 5; ++n) {
            if (!f.IsMove[n]) continue;
            const int a = FindRecord(f, n);
            if (a < 0) continue;
            AImgF[n].MoveAnimeDataNo = a;
            const core::TMoveAnimePattern& p = PatternOf(f, f.MoveAnimeData[static_cast<std::size_t>(a)], n);
            AImgF[n].Movedx = p.dx;
            AImgF[n].Movedy = p.dy;
        }
    }
    std::array<core::Rect, 6> rects{};
    std::array<bool, 6> eligible{};
    std::array<bool, 6> visible{};
    for (int n = 1; n <= 5; ++n) {
        TImgF& p = AImgF[n];
        TGIFForm& w = *GIFForm(n);
        if (w.visible() && p.MoveAnimeDataNo >= 0 && f.IsMove[n] && !p.Visible) {
            p.Bounds = ToRect(w.bounds());
            // The first moving picture brings the panel, in stop mode, unless the user closed it.
            TOperateMoveAnimeForm& panel = *App().OperateMoveAnimeForm;
            if (!AnyPictureVisible() && !panel.IsFormClosedByUser) {
                panel.BtnSelect_StopClick();
                panel.show(SW_SHOWNOACTIVATE);
            }
            p.View = w.LendView();
            p.View.KeepPixels(true);
            p.View.SetKeyColor(color_);
            p.HasGIF = !p.View.empty();
            w.hide();
        }
        // Only a picture that holds its window's GIF takes part; a window that could not start keeps still.
        eligible[n] = f.IsMove[n] && p.HasGIF && Record(f, p.MoveAnimeDataNo) != nullptr;
        rects[n] = p.Bounds;
        visible[n] = p.Visible;
        p.IsImgFVisible = eligible[n] && !p.Visible;
    }
    const std::array<bool, 6> shown = core::CheckImgFIntersect(rects, eligible, visible);
    for (int n = 1; n <= 5; ++n) ShowPicture(n, shown[n]);
    platform::MessagePump::ProcessMessages();
    seam::RefreshStopButtons(f);
    f.EnableTimer1();
}

void TLoopsterFullScreenForm::MoveStep(int n, DWORD now, const core::Rect& desktop) {
    TLoopsterForm& f = *App().LoopsterForm;
    TImgF& p = AImgF[n];
    const core::TMoveAnimeData* r = Record(f, p.MoveAnimeDataNo);
    if (!r) return;
    // The window under test takes its parameters from the dialog's controls as they stand.
    const TSetMoveAnimeForm* test = RunningTest();
    const core::MoveParams params =
        test && test->SettingLoopsterNo == n
            ? core::MoveParamsOf(core::TestMoveAnimePattern(test->Values()), desktop)
            : core::MoveParamsOf(PatternOf(f, *r, n), desktop);
    const core::MoveState before{p.Bounds.left, p.Bounds.top, p.Bounds.width(), p.Bounds.height(),
                                 p.Movedx,      p.Movedy,     f.RandomTimeX[n], f.RandomTimeY[n]};
    const core::MoveOutcome o = core::MoveAnimeStep(before, params, now, [this](int range) {
        return range <= 0 ? 0 : std::uniform_int_distribution<int>(0, range - 1)(random_);
    });
    p.Movedx = o.state.movedx;
    p.Movedy = o.state.movedy;
    f.RandomTimeX[n] = o.state.randomTimeX;
    f.RandomTimeY[n] = o.state.randomTimeY;
    p.Bounds = {o.state.left, o.state.top, o.state.left + o.state.width, o.state.top + o.state.height};
    if (!p.Visible) return;
    // The glide starts from where the picture is drawn now; without it, the picture is drawn at its place.
    p.GlideFrom = {p.Drawn.left, p.Drawn.top};
    p.Jumped = o.wrappedX || o.wrappedY || !IsGlide;
    if (p.Jumped) {
        InvalidateDrawn(p);
        p.Drawn = p.Bounds;
        InvalidateDrawn(p);
    }
}

void TLoopsterFullScreenForm::Tick(DWORD now) {
    TLoopsterForm& f = *App().LoopsterForm;
    // Waiting pictures show once they overlap nothing that is shown or waiting.
    std::array<core::Rect, 6> rects{};
    std::array<bool, 6> visible{}, waiting{};
    for (int n = 1; n <= 5; ++n) {
        rects[n] = AImgF[n].Bounds;
        visible[n] = AImgF[n].Visible;
        waiting[n] = AImgF[n].IsImgFVisible;
    }
    for (int n = 1; n <= 5; ++n) {
        if (!waiting[n] || !core::WaitingPictureMayShow(n, rects, visible, waiting)) continue;
        ShowPicture(n, true);
        AImgF[n].IsImgFVisible = waiting[n] = false;
        visible[n] = true;
    }
    // The move step, against the virtual desktop or the pattern's range.
    const core::Rect desktop = ToRect(platform::VirtualDesktopRect());
    for (int n = 1; n <= 5; ++n) {
        if (AImgF[n].MoveAnimeDataNo >= 0 && (f.IsMove[n] || AImgF[n].Visible)) MoveStep(n, now, desktop);
    }
    lastStep_ = now;
    UpdateGlideTimer();
    // Z-order: below everything during a memo session, else as the topmost option says.
    // Placed only when it is not there yet: a needless placing costs a restack and may repaint the stage.
    const core::ZOrderWant want = f.IsInkovering ? core::ZOrderWant::Bottom
                                  : IsMoveAnimeTopMost ? core::ZOrderWant::TopMost : core::ZOrderWant::NotTopMost;
    const core::ZOrderNow at{(::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0,
                             ::GetWindow(hwnd(), GW_HWNDPREV), ::GetWindow(hwnd(), GW_HWNDNEXT)};
    if (core::ZOrderRepairNeeded(want, at)) {
        const HWND after = want == core::ZOrderWant::Bottom    ? HWND_BOTTOM
                           : want == core::ZOrderWant::TopMost ? HWND_TOPMOST
                                                               : HWND_NOTOPMOST;
        ::SetWindowPos(hwnd(), after, 0, 0, 0, 0, SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
    // Click-through: the stage takes clicks only while a colour pick waits and the pointer is on a picture.
    if (!FullScreenFormColorChanging) {
        bool takeClicks = false;
        if (f.GettingTransparentPointColorStartTime != 0) {
            POINT pt{};
            ::GetCursorPos(&pt);
            const RECT me = bounds();
            for (int n = 1; n <= 5 && !takeClicks; ++n) {
                const core::Rect& b = AImgF[n].Bounds;
                takeClicks = AImgF[n].Visible && pt.x >= b.left + me.left && pt.x < b.right + me.left &&
                             pt.y >= b.top + me.top && pt.y < b.bottom + me.top;
            }
        }
        const LONG_PTR want = takeClicks ? EXStyle : (EXStyle | WS_EX_TRANSPARENT);
        if (::GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) != want) ::SetWindowLongPtrW(hwnd(), GWL_EXSTYLE, want);
    }
    App().OperateMoveAnimeForm->AutoHideTick(now);
}

void TLoopsterFullScreenForm::StopTargetGIF() {
    const int n = TargetGIFNo;
    if (n < 1 || n > 5) return;
    App().LoopsterForm->IsMove[n] = false;
    ShowPicture(n, false);
    AImgF[n].Movedx = AImgF[n].Movedy = 0;
    AImgF[n].IsImgFVisible = false;
    ReturnGIF(n);
    GIFForm(n)->show(SW_SHOWNOACTIVATE);
}

// The picture's GIF goes back to its window, which plays on from the frame the picture showed.
void TLoopsterFullScreenForm::ReturnGIF(int n) {
    TImgF& p = AImgF[n];
    if (!p.HasGIF) return;
    p.HasGIF = false;
    GIFForm(n)->TakeBackView(std::exchange(p.View, GifView{}));
}

void TLoopsterFullScreenForm::StopKeepingWindowHidden(int n) {
    App().LoopsterForm->IsMove[n] = false;
    AImgF[n].Movedx = AImgF[n].Movedy = 0;
    AImgF[n].IsImgFVisible = false;
    ShowPicture(n, false);
    ReturnGIF(n);
}

void TLoopsterFullScreenForm::HideGIFAniForm(int n) {
    if (n < 1 || n > 5) return;
    GIFForm(n)->hide();
    if (!AImgF[n].Visible) return;
    StopKeepingWindowHidden(n);
    if (!AnyPictureVisible()) {
        close();
        App().OperateMoveAnimeForm->close();
        platform::MessagePump::ProcessMessages();
    }
}

// Stop all: every moving GIF goes back into its own window, at that window's last place.
void TLoopsterFullScreenForm::onClose() {
    TLoopsterForm& f = *App().LoopsterForm;
    for (int n = 1; n <= 5; ++n) {
        const bool back = AImgF[n].Visible;
        ShowPicture(n, false);
        ReturnGIF(n);
        if (back) GIFForm(n)->show(SW_SHOWNOACTIVATE);
        AImgF[n].IsImgFVisible = false;
        f.IsMove[n] = false;
        AImgF[n].Movedx = AImgF[n].Movedy = 0;
    }
    showing_ = false;
    UpdateGlideTimer();
    hide();
    ReleasePaintBuffer();
    App().OperateMoveAnimeForm->close();
}

void MoveAnimeStart() {
    Stage().show(SW_SHOWNOACTIVATE);
}

void MoveAnimeStop() {
    Stage().close();
}

void MenuMoveAnimeClick(TLoopsterForm& f) {
    TGIFForm* active = f.ActiveForm ? f.ActiveForm : &f;
    const int n = active->Tag;
    if (n < 1 || n > 5) return;
    const int a = FindRecord(f, n);
    if (a >= 0 && PatternOf(f, f.MoveAnimeData[static_cast<std::size_t>(a)], n).HasMovement()) {
        f.IsMove[n] = true;
        if (Stage().Showing()) {
            Stage().StartProcedure();
        } else {
            MoveAnimeStart();
        }
    }
    // A GIF without movement is set up in the settings dialog; its pattern can be chosen only when the file
    // has a record.
    if (!f.IsMove[n]) App().SetMoveAnimeForm->OpenFromMenu(f.CurrentMoveAnimeDataNo[n], a >= 0);
}

}  // namespace loopster

namespace loopster::seam {

bool IsMovePictureVisible(const TLoopsterForm&, int n) {
    return n >= 1 && n <= 5 && Stage().AImgF[n].Visible;
}

void StopMovePictureKeepingWindowHidden(TLoopsterForm&, int n) {
    if (n >= 1 && n <= 5) Stage().StopKeepingWindowHidden(n);
}

void MenuMoveAnime(TLoopsterForm& f) {
    MenuMoveAnimeClick(f);
}

}  // namespace loopster::seam
