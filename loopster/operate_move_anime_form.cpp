/*
 * Builds and runs the navy control panel for the moving GIF pictures. Its six stop buttons act on
 * the stage in stop mode and on the GIF windows in move mode, and hovering a numbered button plays
 * that GIF in a thumbnail and shows its number label. Controls owns every child control; Create
 * lays them out from the k* layout constants and wires each control's callbacks to the member
 * handlers. Init copies the stage's state into the option boxes, mode labels and buttons each time
 * the panel is shown, and syncing_ keeps those programmatic ticks from firing the toggle handlers.
 * The seam functions at the end let the main form reach the panel through App().
 */
#include "loopster/operate_move_anime_form.h"

#include <shellapi.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/config_keys.h"
#include "core/gif_color_rules.h"
#include "core/move_anime_panel.h"
#include "core/thumbnail_grid.h"
#include "loopster/gif_colors.h"
#include "loopster/msg_box_form.h"
#include "loopster/set_move_anime_form.h"
#include "loopster/channel.h"
#include "loopster/gif_form.h"
#include "loopster/gif_source.h"
#include "loopster/gif_view.h"
#include "loopster/loopster_app.h"
#include "loopster/move_anime_stage.h"
#include "platform/handles.h"
#include "platform/settings_file.h"

namespace loopster {
namespace {
// Yellow marks the active selector label and the texts of the group, glide box and options on the
// navy fill; kMedGray marks the inactive selector label.
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kMedGray = RGB(0xA0, 0xA0, 0xA4);  // clMedGray
constexpr COLORREF kGray = RGB(0x80, 0x80, 0x80);     // clGray
constexpr COLORREF kNavy = RGB(0, 0, 0x80);
// The stop group holds the selector, the stop buttons, the thumbnail and the glide box.
constexpr int kPanelW = 297, kPanelH = 307;
// Centred horizontally, the thumbnail's left edge is (297 - 88) / 2 = 104, and its top of 174 lies
// below the numbered buttons (122 + 45 = 167) and above the glide box (174 + 87 + 8 = 269).
constexpr int kThumbW = 88, kThumbH = 87, kThumbTop = 174;
// Timer id set on the panel's own window; onMessage catches WM_TIMER with this id and consumes it.
constexpr UINT_PTR kThumbTimer = 1;
// The wallpaper buttons, in a row each below the stop group.
constexpr int kWPButtonH = 26, kWPButtonGap = 4;
// Below them the two options, the colour key and the list of shown GIFs.
constexpr int kOptionsTop = kPanelH + 2 * (kWPButtonH + kWPButtonGap), kOptionH = 20;
// Worked values: kOptionsTop = 307 + 2 * (26 + 4) = 367, so kColorLabelTop = 367 + 2 * 22 + 2 =
// 413 and kColorRowTop = 431.
constexpr int kColorLabelTop = kOptionsTop + 2 * (kOptionH + 2) + 2, kColorRowTop = kColorLabelTop + 18;
// 431 + 26 + 6 = 463, the top of the last button row.
constexpr int kShowedTop = kColorRowTop + kWPButtonH + 6;
// 463 + 26 + 6 = 495, the client height passed to createForm.
constexpr int kClientH = kShowedTop + kWPButtonH + 6;
// The stop buttons take kIdStop + i for i = 0..5, that is 100..105, which stays below
// kIdSelectStop.
constexpr int kIdStop = 100, kIdSelectStop = 110, kIdSelectMove = 111, kIdGroup = 120, kIdGlide = 130,
              kIdConectWP = 140, kIdNotConectWP = 141, kIdTopMost = 150, kIdPanelHide = 151, kIdLabel1 = 160,
              kIdFormColor = 161, kIdColorByDialog = 162, kIdColorByPoint = 163, kIdShowShowedGIF = 170,
              kIdThumbnail = 180;
// The instruction the message box shows before a colour pick starts.
constexpr wchar_t kPickText[] =
    L"このダイアログを閉じてから10秒以内に、移動しているGIF画像内の透明色にしたい色の点をクリックしてください。";
// The stop buttons: "すべて" then "1".."5", side by side in the group box.
constexpr const wchar_t* kStopCaptions[6] = {L"すべて", L"1", L"2", L"3", L"4", L"5"};

// Precondition: App().LoopsterFullScreenForm is set; it is dereferenced unchecked, and only
// BtnStopMouseLeave tests it first.
TLoopsterFullScreenForm& Stage() {
    return *App().LoopsterFullScreenForm;
}

// A button that tells when the pointer comes onto it and leaves it.
class HoverButton : public platform::Button {
public:
    // Subclassing after the window exists routes its messages through onOwnMessage, which is what
    // makes the hover callbacks fire.
    bool create(HWND parent, const platform::ControlArgs& a) {
        if (!Button::create(parent, a)) return false;
        subclass();
        return true;
    }
    // Either callback may be empty; each is tested before it is called.
    std::function<void()> onMouseEnter, onMouseLeave;

protected:
    // Reports enter once per hover and leave once per enter, then always lets the base button
    // handle the message as well.
    bool onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
        if (msg == WM_MOUSEMOVE) {
            // A hidden panel may end the leave tracking without a WM_MOUSELEAVE: then the pointer enters again.
            TRACKMOUSEEVENT q{sizeof(q), TME_QUERY, nullptr, 0};
            // TME_QUERY reports whether a leave request for this very window is still pending; if
            // hovering_ is set and it is, the move is just a move within the button.
            const bool tracked = ::TrackMouseEvent(&q) && q.hwndTrack == hwnd() && (q.dwFlags & TME_LEAVE);
            if (hovering_ && tracked) return Button::onOwnMessage(msg, wp, lp, result);
            hovering_ = true;
            // Asks for one WM_MOUSELEAVE for this window; the request is renewed on each new
            // enter.
            TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, hwnd(), 0};
            ::TrackMouseEvent(&t);
            if (onMouseEnter) onMouseEnter();
        } else if (msg == WM_MOUSELEAVE && hovering_) {
            // Cleared only when an enter was seen, so a stray leave never calls onMouseLeave.
            hovering_ = false;
            if (onMouseLeave) onMouseLeave();
        }
        return Button::onOwnMessage(msg, wp, lp, result);
    }

private:
    // True between a reported enter and its leave.
    bool hovering_ = false;
};

// Edges count as inside: a window of 297 x 495 at (0, 0) on a 1920 x 1080 screen passes, since 297
// <= 1920 and 495 <= 1080.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}
}  // namespace

// Every child control and font of the panel, held behind c_ so the header needs no control types.
struct TOperateMoveAnimeForm::Controls {
    // Passes child notifications to the controls' callbacks; onMessage offers each message to it
    // first.
    platform::ControlHost host{kNavy};
    platform::DpiFont bold = platform::CreateGuiFont(13, true);
    platform::DpiFont small = platform::CreateGuiFont(11, false);
    platform::GroupBox GroupBoxStopMove;
    platform::Label LblSelect_Stop, LblSelect_Move;
    // Index 0 is "すべて"; indexes 1..5 match the GIF window numbers used by IsMove, GIFForm and
    // AniFileName.
    std::array<HoverButton, 6> BtnStop;
    platform::CheckBox CheckBoxGlide;
    platform::Button BtnConectWP, BtnNotConectWP;
    platform::CheckBox SpeedBtnTopMost, SpeedBtnPanelHide;
    // ImgGIFThumbnail: the GIF a numbered button stands for, while the pointer is on it.
    platform::PaintBox ImgGIFThumbnail;
    // The GIF shown in ImgGIFThumbnail; it is reopened on each enter and stepped by
    // ThumbnailTimer.
    GifView thumb;
    platform::Label Label1, PanelChangeFormColor;
    platform::Button BtnChangeFormColorByDialog, BtnChangeFormColorByClickedPoint, BtnShowShowedGIF;
    // Mirrors each button's enabled state so StopButtonEnabled can answer without asking the
    // window.
    std::array<bool, 6> enabled{};
};

// c_ exists from construction, before Create; onMessage still tests it before use.
TOperateMoveAnimeForm::TOperateMoveAnimeForm() : c_(std::make_unique<Controls>()) {}
TOperateMoveAnimeForm::~TOperateMoveAnimeForm() = default;

bool TOperateMoveAnimeForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TOperateMoveAnimeForm";
    a.caption = L"移動アニメーション操作パネル";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    a.exStyle = WS_EX_TOOLWINDOW;
    a.clientWidth = kPanelW;
    a.clientHeight = kClientH;
    a.scaled = true;
    a.fill = kNavy;
    a.owner = owner;
    // On failure nothing else is built and the caller gets false.
    if (!createForm(a)) return false;
    Controls& c = *c_;
    trackFont(c.bold);
    trackFont(c.small);
    c.GroupBoxStopMove.create(hwnd(), platform::Args(kIdGroup, L"", 8, 8, kPanelW - 16, kPanelH - 16));
    c.GroupBoxStopMove.setTextColor(kYellow);
    c.LblSelect_Stop.create(hwnd(), platform::Args(kIdSelectStop, L"止める", 40, 30, 90, 24));
    c.LblSelect_Move.create(hwnd(), platform::Args(kIdSelectMove, L"動かす", 167, 30, 90, 24));
    for (platform::Label* l : {&c.LblSelect_Stop, &c.LblSelect_Move}) {
        l->setFont(static_cast<HFONT>(c.bold.get()));
        l->setBackColor(kNavy);
        l->bringToFront();
    }
    c.LblSelect_Stop.onClick = [this] { BtnSelect_StopClick(); };
    c.LblSelect_Move.onClick = [this] { BtnSelect_MoveClick(); };
    // Numbered button i sits at 24 + (i - 1) * 51: i = 5 gives 228, whose right edge of 273 lines
    // up with "すべて" (24 + 249).
    for (int i = 0; i <= 5; ++i) {
        // "すべて" spans the row above the five numbered buttons.
        const platform::ControlArgs b =
            i == 0 ? platform::Args(kIdStop, kStopCaptions[0], 24, 70, 249, 40)
                   : platform::Args(kIdStop + i, kStopCaptions[i], 24 + (i - 1) * 51, 122, 45, 45);
        c.BtnStop[i].create(hwnd(), b);
        c.BtnStop[i].setFont(static_cast<HFONT>(c.bold.get()));
        c.BtnStop[i].bringToFront();
        c.BtnStop[i].onClick = [this, i] { BtnStopClick(i); };
        c.BtnStop[i].onMouseEnter = [this, i] { BtnStopMouseEnter(i); };
        c.BtnStop[i].onMouseLeave = [this, i] { BtnStopMouseLeave(i); };
        // All start disabled; RefreshStopButtons, run by Init on each show, enables them.
        SetStopEnabled(i, false);
    }
    // The panel opens in stop mode; later shows keep whichever mode was last chosen.
    SetMode(true);
    // Whether the pictures glide between two steps or jump from step to step.
    c.ImgGIFThumbnail.create(hwnd(), platform::Args(kIdThumbnail, L"", (kPanelW - kThumbW) / 2, kThumbTop, kThumbW,
                                                     kThumbH));
    c.ImgGIFThumbnail.setVisible(false);
    c.ImgGIFThumbnail.bringToFront();
    c.thumb.SetKeyColor(kNavy);
    // The navy fill comes first, so an empty thumb leaves a plain box; otherwise FitInside gives
    // the GIF's place within the box.
    c.ImgGIFThumbnail.onPaint = [this](HDC dc, const RECT& rc) {
        platform::UniqueGdiObject navy(::CreateSolidBrush(kNavy));
        ::FillRect(dc, &rc, static_cast<HBRUSH>(navy.get()));
        if (c_->thumb.empty()) return;
        const core::Rect d = core::FitInside({c_->thumb.width(), c_->thumb.height()},
                                             {rc.left, rc.top, rc.right, rc.bottom});
        // A degenerate fit draws nothing beyond the fill.
        if (d.width() > 0 && d.height() > 0) c_->thumb.Paint(dc, {d.left, d.top, d.right, d.bottom});
    };
    c.CheckBoxGlide.create(hwnd(),
                           platform::Args(kIdGlide, L"なめらかに動かす", 24, kThumbTop + kThumbH + 8, 249, 22));
    c.CheckBoxGlide.setTextColor(kYellow);
    c.CheckBoxGlide.setBackColor(kNavy);
    c.CheckBoxGlide.bringToFront();  // over the stop group's frame
    // Ticked before onChange is assigned, so this default is not sent to the stage.
    c.CheckBoxGlide.setChecked(true);
    c.CheckBoxGlide.onChange = [this] {
        App().LoopsterFullScreenForm->SetGlide(c_->CheckBoxGlide.checked());
    };
    // Tie or untie what the windows show now and the wallpaper, as the popup menu's items do.
    c.BtnConectWP.create(hwnd(), platform::Args(kIdConectWP, L"現在の表示状態を表示中の壁紙と関連付ける", 8,
                                                kPanelH, kPanelW - 16, kWPButtonH));
    c.BtnNotConectWP.create(hwnd(),
                            platform::Args(kIdNotConectWP, L"現在の表示状態を表示中の壁紙と関連付けない", 8,
                                           kPanelH + kWPButtonH + kWPButtonGap, kPanelW - 16, kWPButtonH));
    for (platform::Button* b : {&c.BtnConectWP, &c.BtnNotConectWP})
        b->setFont(static_cast<HFONT>(c.small.get()));
    // Both buttons only forward to the main form's menu handlers, so the behaviour matches the
    // menu items exactly.
    c.BtnConectWP.onClick = [] { App().LoopsterForm->MenuGIFAniConectWallPaperClick(); };
    c.BtnNotConectWP.onClick = [] { App().LoopsterForm->MenuGIFAniNotConectWallPaperClick(); };
    // The two options: the box is ticked while the option is on.
    c.SpeedBtnTopMost.create(hwnd(), platform::Args(kIdTopMost, L"移動しているアニメーションを最前面にする", 8,
                                                    kOptionsTop, kPanelW - 16, kOptionH));
    c.SpeedBtnPanelHide.create(hwnd(),
                               platform::Args(kIdPanelHide, L"マウスが載っているときだけこのパネルを表示する", 8,
                                              kOptionsTop + kOptionH + 2, kPanelW - 16, kOptionH));
    for (platform::CheckBox* b : {&c.SpeedBtnTopMost, &c.SpeedBtnPanelHide}) {
        b->setFont(static_cast<HFONT>(c.small.get()));
        b->setTextColor(kYellow);
        b->setBackColor(kNavy);
    }
    // The handler flips the stage's flag rather than reading the box, so the syncing_ guard keeps
    // Init's and the handler's own setChecked calls from toggling it a second time.
    c.SpeedBtnTopMost.onChange = [this] {
        if (!syncing_) SpeedBtnTopMostClick(true);
    };
    c.SpeedBtnPanelHide.onChange = [this] {
        if (!syncing_) SpeedBtnPanelHideClick();
    };
    // The stage's colour key, and the two ways to change it.
    c.Label1.create(hwnd(), platform::Args(kIdLabel1, L"透明色を変更", 8, kColorLabelTop, 120, 16));
    c.Label1.setFont(static_cast<HFONT>(c.small.get()));
    c.Label1.setTextColor(kYellow);
    c.Label1.setBackColor(kNavy);
    // A plain label used as a colour swatch; ShowFormColor sets its background to the stage's key
    // colour.
    c.PanelChangeFormColor.create(hwnd(), platform::Args(kIdFormColor, L"", 8, kColorRowTop, 36, kWPButtonH));
    c.BtnChangeFormColorByDialog.create(
        hwnd(), platform::Args(kIdColorByDialog, L"指定色に", 50, kColorRowTop, 90, kWPButtonH));
    c.BtnChangeFormColorByClickedPoint.create(
        hwnd(), platform::Args(kIdColorByPoint, L"クリックした点の色に", 146, kColorRowTop, kPanelW - 154,
                               kWPButtonH));
    c.BtnShowShowedGIF.create(hwnd(), platform::Args(kIdShowShowedGIF,
                                                     L"以前に表示したアニメーションGIFを表示/削除", 8,
                                                     kShowedTop, kPanelW - 16, kWPButtonH));
    for (platform::Button* b :
         {&c.BtnChangeFormColorByDialog, &c.BtnChangeFormColorByClickedPoint, &c.BtnShowShowedGIF})
        b->setFont(static_cast<HFONT>(c.small.get()));
    c.BtnChangeFormColorByDialog.onClick = [this] { BtnChangeFormColorByDialogClick(); };
    c.BtnChangeFormColorByClickedPoint.onClick = [this] { BtnChangeFormColorByClickedPointClick(); };
    c.BtnShowShowedGIF.onClick = [this] { BtnShowShowedGIFClick(); };

    // Above the taskbar, centred on the primary monitor, unless a stored place lies wholly on it.
    const RECT r = bounds();
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int pw = ::GetSystemMetrics(SM_CXSCREEN), ph = ::GetSystemMetrics(SM_CYSCREEN);
    APPBARDATA bar{};
    bar.cbSize = sizeof(bar);
    const bool hasBar = ::SHAppBarMessage(ABM_GETTASKBARPOS, &bar) != 0;
    int left = (pw - w) / 2;
    // With the taskbar in the lower half (bar.rc.top = 1040 on a 1080-high screen) and h = 530,
    // top = 1040 - 530 - 10 = 500; with no taskbar found or one in the upper half, top = ph - h -
    // 10.
    int top = hasBar && ph / 2 < bar.rc.top ? bar.rc.top - h - 10 : ph - h - 10;
    const platform::SettingsFile file(App().LoopsterForm->ConfigPath());
    if (file.Exists()) {
        const int x = file.ReadInteger(common::cfg::sec::GIFAni, common::cfg::key::PanelSosaX, left);
        const int y = file.ReadInteger(common::cfg::sec::GIFAni, common::cfg::key::PanelSosaY, top);
        // A stored place is kept only when the whole window fits the primary screen: x = 1800 with
        // w = 310 on a 1920-wide screen gives a right edge of 2110, so the centred default stays.
        if (Inside({x, y, x + w, y + h}, {0, 0, pw, ph})) {
            left = x;
            top = y;
        }
        // Both options are read only when the config file exists; otherwise the header's defaults
        // (false and true) stand.
        NoShowChangeFullScreenFormColorByClickPointMsg =
            file.ReadBool(common::cfg::sec::NoShowChangeFullScreenFormColorByClickPointMsg,
                          common::cfg::key::Value, false);
        IsHideSelfByMouse = file.ReadBool(common::cfg::sec::IsHideSosaPanelByMouse, common::cfg::key::Value, true);
    }
    setBounds(left, top, w, h);
    return true;
}

// Keeps the enabled array and the window in step; i must be 0..5, as it is not checked here.
void TOperateMoveAnimeForm::SetStopEnabled(int i, bool on) {
    c_->enabled[i] = on;
    c_->BtnStop[i].setEnabled(on);
}

// Out-of-range indexes are refused here, so BtnStopClick and BtnStopMouseEnter ignore them.
bool TOperateMoveAnimeForm::StopButtonEnabled(int i) const {
    return i >= 0 && i <= 5 && c_->enabled[i];
}

// Only the selector colours change here; callers refresh the buttons themselves.
void TOperateMoveAnimeForm::SetMode(bool stop) {
    stopMode_ = stop;
    c_->LblSelect_Stop.setTextColor(stop ? kYellow : kMedGray);
    c_->LblSelect_Move.setTextColor(stop ? kMedGray : kYellow);
    c_->LblSelect_Stop.invalidate();
    c_->LblSelect_Move.invalidate();
}

void TOperateMoveAnimeForm::BtnSelect_StopClick() {
    SetMode(true);
    RefreshStopButtons();
}

void TOperateMoveAnimeForm::BtnSelect_MoveClick() {
    SetMode(false);
    RefreshStopButtons();
}

// In stop mode button i follows IsMove[i]; in move mode it follows window i's visibility. Example:
// stop mode with only IsMove[1] true enables button 1 and "すべて" and disables 2..5.
void TOperateMoveAnimeForm::RefreshStopButtons() {
    const TLoopsterForm& f = *App().LoopsterForm;
    bool any = false;
    for (int i = 1; i <= 5; ++i) {
        const bool on = stopMode_ ? f.IsMove[i] : GIFForm(i)->visible();
        SetStopEnabled(i, on);
        any = any || on;
    }
    SetStopEnabled(0, any);
}

// Disabled buttons do nothing. start(n) activates window n, makes it the ActiveForm and runs the
// menu's move command on it; hidden windows are skipped.
void TOperateMoveAnimeForm::BtnStopClick(int i) {
    if (!StopButtonEnabled(i)) return;
    TLoopsterForm& f = *App().LoopsterForm;
    auto start = [&f](int n) {
        if (!GIFForm(n)->visible()) return;
        f.ActiveForm = GIFForm(n);
        ::SetActiveWindow(GIFForm(n)->hwnd());
        MenuMoveAnimeClick(f);
    };
    // A numbered button in move mode starts just that window; in stop mode it stops that picture
    // on the stage and disables its button.
    if (i >= 1) {
        if (!stopMode_) {
            start(i);
            return;
        }
        Stage().TargetGIFNo = i;
        Stage().StopTargetGIF();
        SetStopEnabled(i, false);
        // Once the last picture has stopped, both the stage and the panel close.
        if (!Stage().AnyPictureVisible()) {
            Stage().close();
            close();
        }
        return;
    }
    // "すべて" stops every picture visible on the stage, or in move mode starts every visible window.
    for (int j = 1; j <= 5; ++j) {
        if (stopMode_) {
            if (Stage().AImgF[j].Visible) {
                Stage().TargetGIFNo = j;
                Stage().StopTargetGIF();
            }
        } else {
            start(j);
        }
    }
    // After stopping all pictures the stage and panel close even if none was visible.
    if (stopMode_) {
        Stage().close();
        close();
    }
}

// Over a numbered button the moving picture's number label (stop mode) or the window's "No" label (move mode)
// shows which GIF the button stands for.
void TOperateMoveAnimeForm::BtnStopMouseEnter(int i) {
    // Only enabled numbered buttons react; the thumbnail appears only when that window's GIF
    // opens, and ThumbnailTimer then starts its frame timer.
    if (i < 1 || i > 5 || !StopButtonEnabled(i)) return;
    if (c_->thumb.Open(WindowGIFBytes(App().LoopsterForm->AniFileName[i]))) {
        c_->ImgGIFThumbnail.setVisible(true);
        c_->ImgGIFThumbnail.invalidate();
        ThumbnailTimer();
    }
    if (stopMode_) {
        // Stop mode shows the number on the moving picture; move mode shows the window's first
        // bevel label, if it has one.
        Stage().ShowGIFNoLabel(i, true);
    } else if (!GIFForm(i)->ABevelLabel.empty()) {
        GIFForm(i)->ABevelLabel[0]->SetVisible(true);
    }
}

void TOperateMoveAnimeForm::BtnStopMouseLeave(int i) {
    // Returns early when either App form is gone, since both are used below.
    if (i < 1 || i > 5 || !App().LoopsterFullScreenForm || !App().LoopsterForm) return;
    c_->ImgGIFThumbnail.setVisible(false);
    ::KillTimer(hwnd(), kThumbTimer);
    // Both labels are hidden whatever the mode, so one shown before a mode switch is still
    // cleared.
    Stage().ShowGIFNoLabel(i, false);
    if (!GIFForm(i)->ABevelLabel.empty()) GIFForm(i)->ABevelLabel[0]->SetVisible(false);
}

// The thumbnail plays its GIF: the next frame is drawn when it is due.
void TOperateMoveAnimeForm::ThumbnailTimer() {
    // Update reports whether the frame changed, which is when a repaint is needed. NextFrameIn
    // gives the wait; each call replaces the timer with one for the next frame, raised to
    // USER_TIMER_MINIMUM (a 0 ms delay becomes 10 ms). The timer stops when there is no next frame
    // or the thumbnail is hidden.
    const DWORD now = ::timeGetTime();
    if (c_->thumb.Update(now)) c_->ImgGIFThumbnail.invalidate();
    const auto next = c_->thumb.NextFrameIn(now);
    if (next && c_->ImgGIFThumbnail.visible()) {
        ::SetTimer(hwnd(), kThumbTimer, std::max<UINT>(static_cast<UINT>(*next), USER_TIMER_MINIMUM), nullptr);
    } else {
        ::KillTimer(hwnd(), kThumbTimer);
    }
}

// Run on each show: the option boxes are set under syncing_ so no toggle fires, SetMode reapplies
// the current mode's colours, and the buttons and colour swatch follow the stage.
void TOperateMoveAnimeForm::Init() {
    syncing_ = true;
    c_->SpeedBtnTopMost.setChecked(Stage().IsMoveAnimeTopMost);
    c_->SpeedBtnPanelHide.setChecked(IsHideSelfByMouse);
    syncing_ = false;
    SetMode(stopMode_);
    RefreshStopButtons();
    ShowFormColor(Stage().Color());
}

void TOperateMoveAnimeForm::ShowFormColor(COLORREF c) {
    c_->PanelChangeFormColor.setBackColor(c);
    c_->PanelChangeFormColor.invalidate();
}

void TOperateMoveAnimeForm::EnableColorPickButton(bool on) {
    c_->BtnChangeFormColorByClickedPoint.setEnabled(on);
}

// Flips the stage's flag, mirrors it in the box under syncing_, and changes only the stage's
// z-order, without moving, sizing or activating it. With byButton false nothing is sent, so a
// command from outside is not echoed back.
void TOperateMoveAnimeForm::SpeedBtnTopMostClick(bool byButton) {
    TLoopsterFullScreenForm& stage = Stage();
    stage.IsMoveAnimeTopMost = !stage.IsMoveAnimeTopMost;
    syncing_ = true;
    c_->SpeedBtnTopMost.setChecked(stage.IsMoveAnimeTopMost);
    syncing_ = false;
    ::SetWindowPos(stage.hwnd(), stage.IsMoveAnimeTopMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    if (byButton) App().LoopsterForm->SendData(L"MovingAnimeTopMostChange");
}

// The new value is written to the config file at once, so it holds on the next start; the topmost
// option is not written here.
void TOperateMoveAnimeForm::SpeedBtnPanelHideClick() {
    IsHideSelfByMouse = !IsHideSelfByMouse;
    syncing_ = true;
    c_->SpeedBtnPanelHide.setChecked(IsHideSelfByMouse);
    syncing_ = false;
    platform::SettingsFile(App().LoopsterForm->ConfigPath())
        .WriteBool(common::cfg::sec::IsHideSosaPanelByMouse, common::cfg::key::Value, IsHideSelfByMouse);
}

// Cancelling the dialog leaves the colour unchanged; CC_RGBINIT opens it on the stage's current
// key colour.
void TOperateMoveAnimeForm::BtnChangeFormColorByDialogClick() {
    // The dialog's custom colours last as long as Loopster runs.
    static COLORREF customColors[16] = {};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = hwnd();
    dialog.rgbResult = Stage().Color();
    dialog.lpCustColors = customColors;
    dialog.Flags = CC_RGBINIT;
    if (::ChooseColorW(&dialog)) Stage().ChangeFormColor(dialog.rgbResult);
}

// The message box's return value becomes the suppress flag, so a choice not to see it again lasts
// for the session.
void TOperateMoveAnimeForm::BtnChangeFormColorByClickedPointClick() {
    TLoopsterForm& f = *App().LoopsterForm;
    if (!NoShowChangeFullScreenFormColorByClickPointMsg) {
        // Centred on the screen; the box closes only as its OK does, which starts the pick.
        TMsgBoxForm& box = *App().MsgBoxForm;
        const RECT b = box.bounds();
        const int w = b.right - b.left, h = b.bottom - b.top;
        box.setBounds((::GetSystemMetrics(SM_CXSCREEN) - w) / 2, (::GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h);
        NoShowChangeFullScreenFormColorByClickPointMsg =
            box.ShowMsg(kPickText, TMsgSender::FullScreenForm, f.ConfigPath());
    }
    // The pick starts from this time mark; WakeTimer1 wakes the main form's timer, and
    // MenuSetTransparentPointEnabled is cleared while the pick runs.
    f.GettingTransparentPointColorStartTime = core::TimeMark(::timeGetTime());
    f.WakeTimer1();
    f.MenuSetTransparentPointEnabled = false;
}

void TOperateMoveAnimeForm::BtnShowShowedGIFClick() {
    App().LoopsterForm->SendData(L"ShowShowedGIFAni");
}

// Does nothing while the option is off; otherwise it gathers the state and lets
// core::PanelAutoHide choose show, hide or nothing.
void TOperateMoveAnimeForm::AutoHideTick(DWORD now) {
    if (!IsHideSelfByMouse) return;
    core::PanelAutoHideState s;
    POINT pt{};
    ::GetCursorPos(&pt);
    const RECT r = bounds();
    // A half-open test: a pointer on the right or bottom edge pixel counts as outside.
    s.pointerInside = pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
    s.autoHiding = IsSosaPanelAutoHiding;
    // A nonzero start time means the main form's popup menu is open.
    s.loopsterMenuOpen = App().LoopsterForm->LoopsterPopupMenuStartTime != 0;
    s.settingsDialogShown = App().SetMoveAnimeForm && App().SetMoveAnimeForm->Showing();
    s.visible = shown_;
    s.minimised = shown_ && ::IsIconic(hwnd());
    s.now = now;
    s.shownAt = SosaPanelShowTime;
    switch (core::PanelAutoHide(s)) {
        case core::PanelAutoHideAction::Show:
            // Cleared before showing and set after hiding, so WantsTicks stays true while the
            // panel is hidden by the automatic hiding and the pointer can bring it back.
            IsSosaPanelAutoHiding = false;
            // SW_SHOWNOACTIVATE brings the panel back without taking focus from where the user is
            // working.
            show(SW_SHOWNOACTIVATE);
            break;
        case core::PanelAutoHideAction::Hide:
            hide();
            IsSosaPanelAutoHiding = true;
            break;
        case core::PanelAutoHideAction::None:
            break;
    }
}

void TOperateMoveAnimeForm::onShow() {
    // The show time starts the automatic hiding's delay.
    SosaPanelShowTime = ::timeGetTime();
    Init();
}

// Closing only hides the panel, and clearing the auto-hiding flag lets WantsTicks turn false once
// it is hidden.
void TOperateMoveAnimeForm::onClose() {
    IsSosaPanelAutoHiding = false;
    hide();
}

LRESULT TOperateMoveAnimeForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // A click on the caption's close box marks a user close before the default handling closes the
    // panel.
    if (msg == WM_NCLBUTTONDOWN && wp == HTCLOSE) IsFormClosedByUser = true;
    if (msg == WM_SHOWWINDOW) {
        // shown_ follows WM_SHOWWINDOW; WantsTicks and AutoHideTick read it.
        shown_ = wp != 0;
        // A panel that goes while the pointer is on a button takes the button's label and thumbnail along.
        if (!shown_ && c_) {
            // Runs all five leave handlers, which also stops the thumbnail timer.
            for (int i = 1; i <= 5; ++i) BtnStopMouseLeave(i);
        }
    }
    if (msg == WM_TIMER && wp == kThumbTimer) {
        ThumbnailTimer();
        return 0;
    }
    // Shown again from the minimised state, or resized: the 5 s before the automatic hiding start anew.
    if (msg == WM_SIZE && wp != SIZE_MINIMIZED) SosaPanelShowTime = ::timeGetTime();
    LRESULT result = 0;
    // Child notifications reach the controls' callbacks first; anything the host leaves goes to
    // the base form.
    if (c_ && c_->host.Dispatch(msg, wp, lp, result)) return result;
    return Form::onMessage(msg, wp, lp);
}

}  // namespace loopster

namespace loopster::seam {
namespace {
// Dereferences App().OperateMoveAnimeForm without a check; every seam function depends on it being
// set.
TOperateMoveAnimeForm& Panel() {
    return *App().OperateMoveAnimeForm;
}
}  // namespace

void RefreshStopButtons(TLoopsterForm&) {
    Panel().RefreshStopButtons();
}

void PanelSosaCloseForInkovering(TLoopsterForm&) {
    // Remembers whether the panel was visible before closing it, so PanelSosaShowAfterInkovering
    // brings it back only in that case.
    Panel().IsPanelSosaVisible = Panel().visible();
    Panel().close();
}

void PanelSosaShowAfterInkovering(TLoopsterForm&) {
    // SW_SHOWNOACTIVATE returns the panel without taking focus.
    if (Panel().IsPanelSosaVisible) Panel().show(SW_SHOWNOACTIVATE);
}

void PanelSosaShow(TLoopsterForm&) {
    // An explicit show clears the user-closed mark, and an explicit close sets it.
    Panel().IsFormClosedByUser = false;
    Panel().show(SW_SHOWNORMAL);
}

void PanelSosaClose(TLoopsterForm&) {
    Panel().IsFormClosedByUser = true;
    Panel().close();
}

void BtnStopClick(TLoopsterForm&, int i) {
    Panel().BtnStopClick(i);
}

void EnablePanelColorPickButton(TLoopsterForm&, bool on) {
    Panel().EnableColorPickButton(on);
}

void MovingAnimeTopMostToggle(TLoopsterForm&) {
    // byButton is false, so this toggle does not send MovingAnimeTopMostChange back.
    Panel().SpeedBtnTopMostClick(false);
}

bool IsPanelSosaShownNormal(const TLoopsterForm&) {
    // True only when the panel is visible and not minimised.
    return Panel().visible() && !::IsIconic(Panel().hwnd());
}

}  // namespace loopster::seam
