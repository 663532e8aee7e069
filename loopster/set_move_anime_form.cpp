/*
 * Runs the dialog that edits one move-animation pattern for a GIF window: the horizontal and
 * vertical speed with optional random ranges, an optional movement rectangle picked by clicking
 * the desktop, and what happens at each edge. EnsureControls builds the child controls when the
 * dialog is first needed, and onShow loads the active window's record through
 * LoadMoveAnimeSetting, appending a new record when that window's file has none. Edits stay in the
 * controls until Save merges Values into the main form's MoveAnimeData and the config file;
 * Discard removes a record appended during this editing. Test starts or stops the stage while the
 * editing controls are locked, and switching pattern, Cancel or closing ask before unsaved edits
 * are dropped.
 */
#include "loopster/set_move_anime_form.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/gif_color_rules.h"
#include "loopster/channel.h"
#include "loopster/gif_form.h"
#include "loopster/gif_menu.h"
#include "loopster/gif_source.h"
#include "loopster/gif_view.h"
#include "loopster/loopster_app.h"
#include "loopster/move_anime_stage.h"
#include "loopster/operate_move_anime_form.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/edit_box.h"
#include "platform/pump.h"
#include "platform/settings_file.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
// Caption of every message box this dialog shows.
constexpr wchar_t kCaption[] = L"Inkover";
constexpr wchar_t kTest[] = L"テスト";
constexpr wchar_t kStop[] = L"停止";
constexpr wchar_t kCaptureHelp[] =
    L"それぞれの枠内をクリックしてから10秒以内にデスクトップ上をクリックすれば、移動範囲を設定できます。";
constexpr wchar_t kInvalidRange[] = L"移動範囲が不正です。";
constexpr wchar_t kTieToWallPaper[] = L"表示中の壁紙と関連付けますか?";
// The 10 s window for a corner capture, checked by CornerCaptureTick.
constexpr DWORD kCornerCaptureLimitMs = 10000;
// Timer id for stepping the target GIF, handled in onMessage.
constexpr UINT_PTR kTargetFrameTimer = 1;
constexpr int kClientW = 560, kClientH = 506;
constexpr int kIdOK = IDOK, kIdCancel = IDCANCEL, kIdTest = 3, kIdSelector = 10, kIdPanel1 = 20,
              kIdAxis = 100, kIdMoveRect = 200, kIdCorner = 210, kIdHelp = 220, kIdEdgeCaption = 230,
              kIdEdge = 300, kIdTarget = 400;
// Each axis block uses id + 0 to id + 12, so axis 0 takes 100..112 and axis 1 takes 120..132, with
// no overlap and below kIdMoveRect.
constexpr int kAxisIds = 20;  // ids per axis block
// The index of each caption is the value stored in ToEdgeModeX and ToEdgeModeY (0..2).
constexpr std::array<const wchar_t*, 3> kEdgeModes = {L"移動範囲反対側へ移動", L"逆方向へ戻る", L"バウンド"};

TLoopsterFullScreenForm& Stage() {
    return *App().LoopsterFullScreenForm;
}

TLoopsterForm& Main() {
    return *App().LoopsterForm;
}

std::wstring Number(int v) {
    return std::to_wstring(v);
}
}  // namespace

// One axis of movement: its caption, the track bar with its end and scale labels and value, and the random
// switch with its range.
struct AxisControls {
    platform::Label caption, lo, hi, value, range, dash;
    std::array<platform::Label, 3> scale;
    platform::TrackBar track;
    platform::CheckBox random;
    // The random range bounds, held as text and enabled only while the random box is ticked.
    platform::EditBox mini, max;
};

// A corner field with its label above it.
struct CornerControls {
    platform::Label label;
    platform::EditBox edit;
};

// An edge-mode radio group.
struct EdgeControls {
    platform::GroupBox box;
    platform::RadioGroup group;
    std::array<platform::RadioButton, 3> items;
};

// Every child control and font of the dialog, behind c_; the controls are only created by
// EnsureControls.
struct TSetMoveAnimeForm::Controls {
    platform::ControlHost host{platform::kSkyBlue};
    platform::DpiFont font = platform::CreateGuiFont(12, false);
    platform::DpiFont bold = platform::CreateGuiFont(12, true);
    platform::PaintBox ImgTargetGIF;
    GifView targetView;
    // Set from the result of opening the target GIF; while false the picture box shows only its
    // fill.
    bool hasTarget = false;
    platform::Button BtnTest, BtnOK, BtnCancel;
    platform::GroupBox RadioGroupCurrentDataNo;
    platform::RadioGroup currentDataNo;
    // One radio button per stored pattern; the checked index picks the pattern loaded and saved.
    std::array<platform::RadioButton, core::kMoveAnimePatternCount> currentDataNoItems;
    platform::GroupBox Panel1;
    std::array<AxisControls, 2> axis;  // 0 horizontal (X), 1 vertical (Y)
    platform::CheckBox CheckBoxMoveRect;
    std::array<CornerControls, 2> corner;  // 0 LEMoveRect_LeftTop, 1 LEMoveRect_RightBottom
    platform::Label Label13, LblEdgeCaption;
    std::array<EdgeControls, 2> edge;  // 0 RadioGroupToEdgeModeX, 1 RadioGroupToEdgeModeY

    // Named accessors onto the axis and corner arrays.
    platform::TrackBar& TrackBarXValue() { return axis[0].track; }
    platform::TrackBar& TrackBarYValue() { return axis[1].track; }
    platform::EditBox& LEMoveRect_LeftTop() { return corner[0].edit; }
    platform::EditBox& LEMoveRect_RightBottom() { return corner[1].edit; }
};

TSetMoveAnimeForm::TSetMoveAnimeForm() : c_(std::make_unique<Controls>()) {}
TSetMoveAnimeForm::~TSetMoveAnimeForm() = default;

// ---- Creation -----------------------------------------------------------------------------------------

bool TSetMoveAnimeForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TSetMoveAnimeForm";
    a.caption = L"移動アニメーションの設定";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    a.clientWidth = kClientW;
    a.clientHeight = kClientH;
    a.centred = true;
    a.scaled = true;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    // On failure the caller gets false and nothing else is set.
    if (!createForm(a)) return false;
    // FormCreate proper.
    MoveRect_LeftTopSettingStartTime = 0;
    MoveRect_RightBottomSettingStartTime = 0;
    // Starts out saved, so closing before anything is loaded asks nothing.
    ConfigSaved = true;
    return true;
}

// The dialog's controls are made when it is first opened: dozens of child windows would otherwise hold up
// Loopster's start-up, and with it Inkover's, for a dialog most sessions never open.
void TSetMoveAnimeForm::EnsureControls() {
    // Runs once; OpenFromMenu and onShow both call it, so whichever comes first builds the
    // controls.
    if (built_) return;
    built_ = true;
    Controls& c = *c_;
    trackFont(c.font);
    trackFont(c.bold);
    const HWND w = hwnd();
    using platform::Args;
    // Collects each control that gets the shared font at the end.
    std::vector<platform::Control*> all;

    // The left column: the GIF, the three buttons and the pattern selector.
    c.ImgTargetGIF.create(w, Args(kIdTarget, L"", 17, 12, 100, 100));
    // Example: a 200 x 100 GIF in the 100 x 100 box is width-bound (200 * 100 > 100 * 100), so it
    // is drawn 100 x 50 at a 25 px top offset; a 60 x 40 GIF keeps its size at offset (20, 30).
    // The products use long long so large sizes cannot overflow, and the floor of 1 keeps a very
    // thin GIF from collapsing to zero.
    c.ImgTargetGIF.onPaint = [this](HDC dc, const RECT& r) {
        Controls& k = *c_;
        platform::UniqueGdiObject fill(::CreateSolidBrush(platform::kSkyBlue));
        ::FillRect(dc, &r, static_cast<HBRUSH>(fill.get()));
        if (!k.hasTarget) return;
        // Proportional: a larger GIF is shrunk to fit, a smaller one keeps its size; centred.
        const int bw = r.right - r.left, bh = r.bottom - r.top;
        const int gw = k.targetView.width(), gh = k.targetView.height();
        int dw = gw, dh = gh;
        if (gw > bw || gh > bh) {
            if (static_cast<long long>(gw) * bh > static_cast<long long>(gh) * bw) {
                dw = bw;
                dh = std::max(1, static_cast<int>(static_cast<long long>(gh) * bw / gw));
            } else {
                dh = bh;
                dw = std::max(1, static_cast<int>(static_cast<long long>(gw) * bh / gh));
            }
        }
        const RECT d{r.left + (bw - dw) / 2, r.top + (bh - dh) / 2, r.left + (bw - dw) / 2 + dw,
                     r.top + (bh - dh) / 2 + dh};
        k.targetView.Paint(dc, d);
    };
    c.targetView.SetKeyColor(platform::kSkyBlue);
    c.BtnTest.create(w, Args(kIdTest, kTest, 12, 124, 110, 30));
    c.BtnOK.create(w, Args(kIdOK, L"OK", 12, 160, 110, 30));
    c.BtnCancel.create(w, Args(kIdCancel, L"キャンセル", 12, 196, 110, 30));
    for (platform::Button* b : {&c.BtnTest, &c.BtnOK, &c.BtnCancel}) b->setFont(c.bold.get());
    c.BtnTest.onClick = [this] { BtnTestClick(); };
    c.BtnOK.onClick = [this] { BtnOKClick(); };
    c.BtnCancel.onClick = [this] { BtnCancelClick(); };
    c.RadioGroupCurrentDataNo.create(w, Args(kIdSelector, L"編集する設定", 12, 240, 110, 150));
    all.push_back(&c.RadioGroupCurrentDataNo);
    for (int i = 0; i < core::kMoveAnimePatternCount; ++i) {
        platform::RadioButton& r = c.currentDataNoItems[static_cast<std::size_t>(i)];
        r.create(w, c.currentDataNo,
                 Args(kIdSelector + 1 + i, L"設定" + Number(i + 1), 26, 262 + i * 24, 90, 20));
        r.setContainer(&c.RadioGroupCurrentDataNo);
        // Both the newly checked and the unchecked button notify, so only the checked one reacts,
        // and not while selecting_ marks a check made by code.
        r.onChange = [this, &r] {
            if (!selecting_ && r.checked()) RadioGroupCurrentDataNoClick();
        };
        all.push_back(&r);
    }
    // Pattern 1 is the default, checked under selecting_ so no save prompt or reload fires.
    selecting_ = true;
    c.currentDataNoItems[0].setChecked(true);
    selecting_ = false;

    // Panel1: everything that makes the pattern.
    c.Panel1.create(w, Args(kIdPanel1, L"", 134, 6, 414, 492));
    all.push_back(&c.Panel1);
    std::vector<platform::Control*> inPanel;
    constexpr std::array<const wchar_t*, 2> kAxisCaptions = {L"単位時間当たりの移動量(横):",
                                                             L"単位時間当たりの移動量(縦):"};
    constexpr std::array<const wchar_t*, 2> kLo = {L"左", L"上"}, kHi = {L"右", L"下"};
    for (int i = 0; i < 2; ++i) {
        AxisControls& x = c.axis[static_cast<std::size_t>(i)];
        // Axis 0 sits at y = 20 with ids from 100, axis 1 at y = 132 with ids from 120.
        const int y = 20 + i * 112, id = kIdAxis + i * kAxisIds;
        x.caption.create(w, Args(id, kAxisCaptions[i], 146, y, 300, 16));
        x.lo.create(w, Args(id + 1, kLo[i], 146, y + 26, 16, 16));
        // The range is -50..50, starting at 0; a tick every 10 gives 11 marks, matching the three
        // scale labels at the ends and centre.
        x.track.create(w, Args(id + 2, L"", 164, y + 20, 280, 30), -50, 50, 0);
        ::SendMessageW(x.track.hwnd(), TBM_SETTICFREQ, 10, 0);
        x.hi.create(w, Args(id + 3, kHi[i], 448, y + 26, 16, 16));
        x.value.create(w, Args(id + 4, L"0", 476, y + 26, 50, 16));
        constexpr std::array<const wchar_t*, 3> kScale = {L"50", L"0", L"50"};
        constexpr std::array<int, 3> kScaleX = {166, 298, 424};
        for (int k = 0; k < 3; ++k)
            x.scale[static_cast<std::size_t>(k)].create(
                w, Args(id + 5 + k, kScale[k], kScaleX[k], y + 52, 22, 14));
        x.random.create(w, Args(id + 8, L"ランダム", 164, y + 72, 80, 20));
        x.range.create(w, Args(id + 9, L"範囲:", 252, y + 75, 36, 16));
        // The default range is -50 to 50, disabled until the random box is ticked.
        platform::ControlArgs mini = Args(id + 10, L"-50", 290, y + 72, 56, 22);
        platform::ControlArgs max = Args(id + 12, L"50", 362, y + 72, 56, 22);
        mini.style = max.style = ES_RIGHT;  // right-aligned, like numbers
        mini.enabled = max.enabled = false;
        x.mini.create(w, mini);
        x.dash.create(w, Args(id + 11, L"-", 350, y + 75, 10, 16));
        x.max.create(w, max);
        for (platform::Control* k : std::initializer_list<platform::Control*>{
                 &x.caption, &x.lo, &x.track, &x.hi, &x.value, &x.scale[0], &x.scale[1], &x.scale[2],
                 &x.random, &x.range, &x.mini, &x.dash, &x.max})
            inPanel.push_back(k);
    }
    c.axis[0].track.onChange = [this] { TrackBarXValueChange(); };
    c.axis[1].track.onChange = [this] { TrackBarYValueChange(); };
    c.axis[0].random.onChange = [this] { CheckBoxRandomXClick(); };
    c.axis[1].random.onChange = [this] { CheckBoxRandomYClick(); };

    c.CheckBoxMoveRect.create(w, Args(kIdMoveRect, L"移動範囲を設定する", 146, 244, 200, 20));
    c.CheckBoxMoveRect.onChange = [this] { CheckBoxMoveRectClick(); };
    inPanel.push_back(&c.CheckBoxMoveRect);
    constexpr std::array<const wchar_t*, 2> kCornerLabels = {L"左上座標", L"右下座標"};
    for (int i = 0; i < 2; ++i) {
        CornerControls& k = c.corner[static_cast<std::size_t>(i)];
        k.label.create(w, Args(kIdCorner + 2 * i, kCornerLabels[i], 164 + i * 136, 270, 120, 16));
        platform::ControlArgs e = Args(kIdCorner + 2 * i + 1, L"", 164 + i * 136, 288, 120, 22);
        e.enabled = false;
        k.edit.create(w, e);
        // Both corner fields share one change handler, which re-reads both fields each time.
        k.edit.onChange = [this] { LEMoveRect_RightBottomChange(); };
        inPanel.push_back(&k.label);
        inPanel.push_back(&k.edit);
    }
    // A click on either corner field starts that corner's desktop capture.
    c.LEMoveRect_LeftTop().onClick = [this] { LEMoveRect_LeftTopClick(); };
    c.LEMoveRect_RightBottom().onClick = [this] { LEMoveRect_RightBottomClick(); };
    c.Label13.create(w, Args(kIdHelp, L"", 164, 318, 372, 44));
    c.LblEdgeCaption.create(w, Args(kIdEdgeCaption, L"移動範囲端へ行った時の動作", 146, 368, 300, 16));
    inPanel.push_back(&c.Label13);
    inPanel.push_back(&c.LblEdgeCaption);
    constexpr std::array<const wchar_t*, 2> kEdgeCaptions = {L"左右端", L"上下端"};
    for (int i = 0; i < 2; ++i) {
        EdgeControls& g = c.edge[static_cast<std::size_t>(i)];
        const int x = 146 + i * 200, id = kIdEdge + i * 10;
        g.box.create(w, Args(id, kEdgeCaptions[i], x, 388, 190, 96));
        inPanel.push_back(&g.box);
        for (int k = 0; k < 3; ++k) {
            platform::RadioButton& r = g.items[static_cast<std::size_t>(k)];
            r.create(w, g.group, Args(id + 1 + k, kEdgeModes[k], x + 12, 408 + k * 24, 170, 20));
            r.setContainer(&g.box);
            all.push_back(&r);
        }
        // Each edge group starts on its first mode.
        g.items[0].setChecked(true);
    }
    // Every control of the pattern panel is tied to Panel1 as its container, so disabling Panel1
    // during a test covers them all.
    for (platform::Control* k : inPanel) {
        k->setContainer(&c.Panel1);
        all.push_back(k);
    }
    for (platform::Control* k : all) k->setFont(c.font.get());
    // The frames lie under the controls they hold.
    for (EdgeControls& g : c.edge) g.box.sendToBack();
    c.RadioGroupCurrentDataNo.sendToBack();
    c.Panel1.sendToBack();

    c.Label13.setText(kCaptureHelp);
}

// ---- Opening ------------------------------------------------------------------------------------------

void TSetMoveAnimeForm::OpenFromMenu(int dataNo, bool selectorEnabled) {
    // Builds the controls first, since the selector buttons are used below.
    EnsureControls();
    if (visible()) {
        // Already open on a pattern: it stays as it is and comes to the front.
        if (::IsIconic(hwnd())) ::ShowWindow(hwnd(), SW_RESTORE);
        ::SetForegroundWindow(hwnd());
        return;
    }
    selecting_ = true;
    // dataNo is clamped into 0..count - 1 and checked under selecting_, so choosing the pattern
    // neither prompts nor reloads.
    c_->currentDataNoItems[static_cast<std::size_t>(std::clamp(dataNo, 0, core::kMoveAnimePatternCount - 1))]
        .setChecked(true);
    selecting_ = false;
    // The caller decides whether the pattern may be switched while the dialog is open.
    c_->RadioGroupCurrentDataNo.setEnabled(selectorEnabled);
    show(SW_SHOWNORMAL);
    ::SetForegroundWindow(hwnd());
}

void TSetMoveAnimeForm::onShow() {
    EnsureControls();
    // The main form is told the dialog has started; onCloseQuery sends the matching stop.
    Main().SendData(L"StartSetMoveAnime");
    const TLoopsterForm& f = Main();
    // The active window's Tag picks the GIF slot, falling back to 1 when there is no active window
    // or its Tag lies outside 1..5.
    const int s = f.ActiveForm ? f.ActiveForm->Tag : 1;
    LoadMoveAnimeSetting(s >= 1 && s <= 5 ? s : 1);
    // From here on the dialog counts as unsaved, so closing or switching pattern asks first.
    ConfigSaved = false;
    showing_ = true;
    Main().WakeTimer1();
}

// Opens window s's GIF, restarts its animation from now when it opened, and reschedules the frame
// timer either way.
void TSetMoveAnimeForm::ShowTargetGIF(int s) {
    Controls& c = *c_;
    c.hasTarget = c.targetView.Open(WindowGIFBytes(Main().AniFileName[s]));
    if (c.hasTarget) c.targetView.Resume(::timeGetTime());
    c.ImgTargetGIF.invalidate();
    ScheduleTargetFrame();
}

void TSetMoveAnimeForm::ScheduleTargetFrame() {
    // No timer runs without a GIF, while the dialog is not showing, or when there is no next
    // frame; otherwise the wait is raised to at least USER_TIMER_MINIMUM.
    const auto in = c_->hasTarget && showing_ ? c_->targetView.NextFrameIn(::timeGetTime()) : std::nullopt;
    if (!in) {
        ::KillTimer(hwnd(), kTargetFrameTimer);
        return;
    }
    ::SetTimer(hwnd(), kTargetFrameTimer, std::max<DWORD>(*in, USER_TIMER_MINIMUM), nullptr);
}

// ---- Loading and the new record -----------------------------------------------------------------------

void TSetMoveAnimeForm::LoadMoveAnimeSetting(int s) {
    Controls& c = *c_;
    TLoopsterForm& f = Main();
    // ConfigLoading makes the corner fields' change handler ignore the text set while loading.
    ConfigLoading = true;
    SettingLoopsterNo = s;
    ShowTargetGIF(s);
    // a is the index of this file's record in MoveAnimeData, or negative when there is none.
    const int a = core::FindMoveAnimeData(f.MoveAnimeData, platform::ToU16(f.AniFileName[s]));
    if (a >= 0) {
        // With no pattern checked, pattern 0 is read.
        const int p = std::max(0, c.currentDataNo.checkedIndex());
        const core::TMoveAnimePattern& d =
            f.MoveAnimeData[static_cast<std::size_t>(a)].AData[static_cast<std::size_t>(p)];
        Stage().AImgF[s].MoveAnimeDataNo = a;
        c.TrackBarXValue().setPosition(d.dx);
        c.TrackBarYValue().setPosition(d.dy);
        // Called directly so the value labels show the loaded positions.
        TrackBarXValueChange();
        TrackBarYValueChange();
        // Stored edge modes are clamped into the three radio buttons.
        c.edge[0].items[static_cast<std::size_t>(std::clamp(d.ToEdgeModeX, 0, 2))].setChecked(true);
        c.edge[1].items[static_cast<std::size_t>(std::clamp(d.ToEdgeModeY, 0, 2))].setChecked(true);
        c.axis[0].random.setChecked(d.RandomX);
        c.axis[1].random.setChecked(d.RandomY);
        c.axis[0].mini.setText(Number(d.RandomXMini));
        c.axis[0].max.setText(Number(d.RandomXMax));
        c.axis[1].mini.setText(Number(d.RandomYMini));
        c.axis[1].max.setText(Number(d.RandomYMax));
        // Enables or disables the range fields and corner fields to match the loaded check boxes.
        CheckBoxRandomXClick();
        CheckBoxRandomYClick();
        c.CheckBoxMoveRect.setChecked(d.IsMoveRect);
        CheckBoxMoveRectClick();
        MoveRect = {d.MoveRect_Left, d.MoveRect_Top, d.MoveRect_Right, d.MoveRect_Bottom};
        // The frame is drawn only when the rectangle is on, not all zero, and the stage is
        // showing.
        if (d.IsMoveRect && MoveRect != core::Rect{} && Stage().Showing()) DrawMoveRect();
        c.LEMoveRect_LeftTop().setText(platform::ToWide(core::CornerText({MoveRect.left, MoveRect.top})));
        c.LEMoveRect_RightBottom().setText(
            platform::ToWide(core::CornerText({MoveRect.right, MoveRect.bottom})));
    } else {
        // With no record, a new one is appended and marked with IsNewDataSetting so Discard can
        // remove it; the selector is locked on pattern 1 and every control returns to its default.
        IsNewDataSetting = true;
        IncMoveAnimeData(s);
        f.CurrentMoveAnimeDataNo[s] = 0;
        selecting_ = true;
        c.currentDataNoItems[0].setChecked(true);
        selecting_ = false;
        c.RadioGroupCurrentDataNo.setEnabled(false);
        c.TrackBarXValue().setPosition(0);
        c.TrackBarYValue().setPosition(0);
        c.axis[0].value.setText(L"0");
        c.axis[1].value.setText(L"0");
        c.edge[0].items[0].setChecked(true);
        c.edge[1].items[0].setChecked(true);
        for (AxisControls& x : c.axis) {
            x.random.setChecked(false);
            x.mini.setText(L"-50");
            x.max.setText(L"50");
            x.mini.setEnabled(false);
            x.max.setEnabled(false);
        }
        c.CheckBoxMoveRect.setChecked(false);
        for (CornerControls& k : c.corner) {
            k.edit.setText(L"");
            k.edit.setEnabled(false);
        }
        MoveRect = {};
    }
    ConfigLoading = false;
}

// The new record's index is the last one: with three records already, a = 3. The stage's picture
// for slot s points at it, and the empty record is written to the config file at once.
void TSetMoveAnimeForm::IncMoveAnimeData(int s) {
    TLoopsterForm& f = Main();
    core::TMoveAnimeData record;
    record.FileName = platform::ToU16(f.AniFileName[s]);
    f.MoveAnimeData.push_back(record);
    const int a = static_cast<int>(f.MoveAnimeData.size()) - 1;
    Stage().AImgF[s].MoveAnimeDataNo = a;
    platform::SettingsFile(f.ConfigPath()).Update([a, &record](core::IniDocument& doc) {
        core::WriteNewMoveAnimeData(doc, a, record);
    });
}

// ---- What the controls hold -------------------------------------------------------------------------

core::MoveAnimeDialogValues TSetMoveAnimeForm::Values() const {
    const Controls& c = *c_;
    core::MoveAnimeDialogValues v;
    v.trackX = c.axis[0].track.position();
    v.trackY = c.axis[1].track.position();
    v.edgeModeX = std::max(0, c.edge[0].group.checkedIndex());
    v.edgeModeY = std::max(0, c.edge[1].group.checkedIndex());
    v.randomX = c.axis[0].random.checked();
    v.randomY = c.axis[1].random.checked();
    v.randomXMini = platform::ToU16(c.axis[0].mini.text());
    v.randomXMax = platform::ToU16(c.axis[0].max.text());
    v.randomYMini = platform::ToU16(c.axis[1].mini.text());
    v.randomYMax = platform::ToU16(c.axis[1].max.text());
    v.isMoveRect = c.CheckBoxMoveRect.checked();
    v.cornersFilled = !c.corner[0].edit.text().empty() && !c.corner[1].edit.text().empty();
    v.moveRect = MoveRect;
    return v;
}

// False before the controls exist, so callers need not build the dialog to ask.
bool TSetMoveAnimeForm::MoveRectChecked() const {
    return built_ && c_->CheckBoxMoveRect.checked();
}

bool TSetMoveAnimeForm::IsTesting() const {
    return testing_;
}

// ---- Small handlers -----------------------------------------------------------------------------------

void TSetMoveAnimeForm::TrackBarXValueChange() {
    c_->axis[0].value.setText(Number(c_->axis[0].track.position()));
}

void TSetMoveAnimeForm::TrackBarYValueChange() {
    c_->axis[1].value.setText(Number(c_->axis[1].track.position()));
}

void TSetMoveAnimeForm::CheckBoxRandomXClick() {
    const bool on = c_->axis[0].random.checked();
    c_->axis[0].mini.setEnabled(on);
    c_->axis[0].max.setEnabled(on);
}

void TSetMoveAnimeForm::CheckBoxRandomYClick() {
    const bool on = c_->axis[1].random.checked();
    c_->axis[1].mini.setEnabled(on);
    c_->axis[1].max.setEnabled(on);
}

void TSetMoveAnimeForm::CheckBoxMoveRectClick() {
    const bool on = c_->CheckBoxMoveRect.checked();
    for (CornerControls& k : c_->corner) k.edit.setEnabled(on);
}

// ---- The movement range -------------------------------------------------------------------------------

void TSetMoveAnimeForm::LEMoveRect_LeftTopClick() {
    const DWORD now = ::timeGetTime();
    // A time of 0 is stored as 1, because 0 means no capture is waiting.
    MoveRect_LeftTopSettingStartTime = now ? now : 1;
    Main().WakeTimer1();
}

void TSetMoveAnimeForm::LEMoveRect_RightBottomClick() {
    const DWORD now = ::timeGetTime();
    MoveRect_RightBottomSettingStartTime = now ? now : 1;
    Main().WakeTimer1();
}

void TSetMoveAnimeForm::LEMoveRect_RightBottomChange() {
    // Ignored while loading; an invalid pair shows a message and keeps the old rectangle, and an
    // unchanged pair does nothing.
    if (ConfigLoading) return;
    const core::MoveRectFromCornersResult r =
        core::MoveRectFromCorners(platform::ToU16(c_->LEMoveRect_LeftTop().text()),
                                  platform::ToU16(c_->LEMoveRect_RightBottom().text()));
    if (r.change == core::MoveRectChange::Invalid) {
        platform::ShowSimpleMessage(hwnd(), kInvalidRange);
        return;
    }
    if (r.change != core::MoveRectChange::Changed) return;
    MoveRect = r.rect;
    // The new frame is drawn only while the stage is showing.
    if (Stage().Showing()) DrawMoveRect();
}

void TSetMoveAnimeForm::DrawMoveRect() {
    Stage().ShowImgRect(core::MoveRectFramePicture(MoveRect));
}

// Checks each waiting corner on every tick: a held left button takes the cursor position into that
// field, and a wait past 10 s ends the capture with a message. If both corners are waiting, one
// click fills both with the same point.
void TSetMoveAnimeForm::CornerCaptureTick(DWORD now) {
    if (!built_) return;
    constexpr std::array<const wchar_t*, 2> kLabels = {L"左上座標", L"右下座標"};
    std::array<DWORD*, 2> start = {&MoveRect_LeftTopSettingStartTime, &MoveRect_RightBottomSettingStartTime};
    for (std::size_t i = 0; i < 2; ++i) {
        DWORD& t = *start[i];
        if (t == 0) continue;
        // The click lands on another program's window (the desktop): the button is read from the input
        // state itself, not from this thread's messages.
        if (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) {
            t = 0;
            POINT p{};
            ::GetCursorPos(&p);
            c_->corner[i].edit.setText(platform::ToWide(core::CornerText({p.x, p.y})));
            continue;
        }
        if (!core::TimeMarkExpired(t, now, kCornerCaptureLimitMs)) continue;
        // Cleared before the message: the ticks go on while it is shown.
        t = 0;
        platform::MessageBoxText(Main().hwnd(),
                                 std::wstring(L"タイムオーバー!\r\n設定するにはもう一度[") + kLabels[i] +
                                     L"]欄をクリックしてからやり直してください。",
                                 kCaption, MB_TOPMOST | MB_ICONINFORMATION);
    }
}

// ---- Test ---------------------------------------------------------------------------------------------

void TSetMoveAnimeForm::SetTesting(bool on) {
    // While testing, the button reads "停止" and Panel1, OK and Cancel are disabled, so the pattern
    // cannot change during a test.
    Controls& c = *c_;
    testing_ = on;
    c.BtnTest.setText(on ? kStop : kTest);
    const bool editable = !on;
    c.Panel1.setEnabled(editable);
    c.BtnOK.setEnabled(editable);
    c.BtnCancel.setEnabled(editable);
}

void TSetMoveAnimeForm::BtnTestClick() {
    if (!IsTesting()) {
        SetTesting(true);
        if (Stage().Showing()) {
            // A stage already showing restarts its procedure; otherwise the move animation starts,
            // and the control panel is shown as well.
            Stage().StartProcedure();
        } else {
            MoveAnimeStart();
        }
        App().OperateMoveAnimeForm->show(SW_SHOWNORMAL);
        return;
    }
    StopTest();
}

// Stops slot s on the stage with its window kept hidden, then shows that window again without
// activating it; if no picture is left on the stage, the whole move animation stops.
void TSetMoveAnimeForm::StopTest() {
    SetTesting(false);
    const int s = SettingLoopsterNo;
    Stage().StopKeepingWindowHidden(s);
    GIFForm(s)->show(SW_SHOWNOACTIVATE);
    if (!Stage().AnyPictureVisible()) MoveAnimeStop();
}

// ---- Save, discard, close -----------------------------------------------------------------------------

void TSetMoveAnimeForm::Save(bool button) {
    TLoopsterForm& f = Main();
    const int s = SettingLoopsterNo;
    // a is the record being edited, or negative, in which case nothing is stored but the dialog
    // still closes.
    const int a = core::EditedMoveAnimeDataNo(f.MoveAnimeData, Stage().AImgF[s].MoveAnimeDataNo,
                                              platform::ToU16(f.AniFileName[s]));
    bool moves = false;
    if (a >= 0) {
        const int p = std::clamp(f.CurrentMoveAnimeDataNo[s], 0, core::kMoveAnimePatternCount - 1);
        core::TMoveAnimePattern& d =
            f.MoveAnimeData[static_cast<std::size_t>(a)].AData[static_cast<std::size_t>(p)];
        // The pattern is merged from the controls in place, and a copy is written to the config
        // file.
        d = core::SavedMoveAnimePattern(d, Values());
        moves = d.HasMovement();
        const core::TMoveAnimePattern saved = d;
        platform::SettingsFile(f.ConfigPath()).Update([a, p, &saved](core::IniDocument& doc) {
            core::WriteMoveAnimePattern(doc, a, p, saved);
        });
    }
    // Lets waiting messages run before the stage may start.
    platform::MessagePump::ProcessMessages();
    ConfigSaved = true;
    // Only OK with a pattern that moves marks the slot as moving and starts or restarts the stage.
    if (button && moves) {
        f.IsMove[s] = true;
        if (Stage().Showing()) {
            Stage().StartProcedure();
        } else {
            MoveAnimeStart();
        }
    }
    IsNewDataSetting = false;
    // Saving from a prompt stops here; OK also closes the dialog and then asks about the wallpaper
    // when the menu's wallpaper option is checked.
    if (!button) return;
    close();
    platform::MessagePump::ProcessMessages();
    if (f.PopupMenu1 && f.PopupMenu1->ChangeGIFAniByWallPaperChecked() &&
        platform::MessageBoxText(hwnd(), kTieToWallPaper, kCaption,
                                 MB_TOPMOST | MB_ICONQUESTION | MB_YESNO) == IDYES)
        f.MenuGIFAniConectWallPaperClick();
}

void TSetMoveAnimeForm::Discard(bool button) {
    TLoopsterForm& f = Main();
    // Only a record appended during this editing is removed. Example: records 0..3, pop leaves
    // count 3, so a picture still pointing at 3 becomes -1 and the last record is removed from the
    // file.
    if (IsNewDataSetting && !f.MoveAnimeData.empty()) {
        f.MoveAnimeData.pop_back();
        const int count = static_cast<int>(f.MoveAnimeData.size());
        for (int n = 1; n <= 5; ++n)
            if (Stage().AImgF[n].MoveAnimeDataNo >= count) Stage().AImgF[n].MoveAnimeDataNo = -1;
        platform::SettingsFile(f.ConfigPath()).Update([count](core::IniDocument& doc) {
            core::RemoveLastMoveAnimeData(doc, count);
        });
    }
    // Any drawn range frame is hidden whether or not a record was removed.
    Stage().HideImgRect();
    IsNewDataSetting = false;
    ConfigSaved = true;
    if (button) close();
}

void TSetMoveAnimeForm::BtnOKClick() {
    Save(true);
}

void TSetMoveAnimeForm::BtnCancelClick() {
    Discard(true);
}

void TSetMoveAnimeForm::AskSave(int k) {
    // k is the 1-based pattern number shown to the user.
    const std::wstring text = L"設定" + Number(k) + L"を保存しますか?";
    if (platform::MessageBoxText(hwnd(), text, kCaption, MB_TOPMOST | MB_ICONQUESTION | MB_YESNO) == IDYES) {
        Save(false);
    } else {
        Discard(false);
    }
}

// Stops a running test, asks about unsaved edits, hides the frame, drops waiting captures, stops
// the frame timer and tells the main form; closing is never refused.
bool TSetMoveAnimeForm::onCloseQuery() {
    if (IsTesting()) StopTest();
    if (!ConfigSaved) AskSave(std::max(0, c_->currentDataNo.checkedIndex()) + 1);
    platform::MessagePump::ProcessMessages();
    ConfigSaved = true;
    Stage().HideImgRect();
    // A capture still waiting would fill a field nobody sees.
    MoveRect_LeftTopSettingStartTime = MoveRect_RightBottomSettingStartTime = 0;
    showing_ = false;
    ScheduleTargetFrame();
    Main().SendData(L"StopSetMoveAnime");
    return true;
}

void TSetMoveAnimeForm::RadioGroupCurrentDataNoClick() {
    TLoopsterForm& f = Main();
    const int s = SettingLoopsterNo;
    if (IsTesting()) StopTest();
    // The prompt uses CurrentMoveAnimeDataNo, which still holds the previous pattern, so a Save
    // writes that one; the index moves to the new choice only after the load.
    if (!ConfigSaved) AskSave(f.CurrentMoveAnimeDataNo[s] + 1);
    Stage().HideImgRect();
    platform::MessagePump::ProcessMessages();
    LoadMoveAnimeSetting(s);
    ConfigSaved = false;
    f.CurrentMoveAnimeDataNo[s] = std::max(0, c_->currentDataNo.checkedIndex());
}

LRESULT TSetMoveAnimeForm::onMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Steps the target GIF and schedules its next frame; the timer message is consumed here.
    if (msg == WM_TIMER && wp == kTargetFrameTimer) {
        if (c_->targetView.Update(::timeGetTime())) c_->ImgTargetGIF.invalidate();
        ScheduleTargetFrame();
        return 0;
    }
    LRESULT result = 0;
    // Child notifications reach the controls' callbacks first; anything the host leaves goes to
    // the base form.
    if (c_ && c_->host.Dispatch(msg, wp, lp, result)) return result;
    return Form::onMessage(msg, wp, lp);
}

}  // namespace loopster
