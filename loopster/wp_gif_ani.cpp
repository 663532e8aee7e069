// Wallpaper sets: tying what the five GIF windows show to the wallpaper of the moment, applying the tied
// set when that wallpaper comes back (the timer's wallpaper check and the options), and untying.
#include <windows.h>

#include <algorithm>
#include <string>

#include "common/config_keys.h"
#include "core/wp_gif_ani_data.h"
#include "loopster/channel.h"
#include "loopster/gif_form.h"
#include "loopster/gif_menu.h"
#include "loopster/loopster_app.h"
#include "loopster/move_anime_stage.h"
#include "loopster/other_forms.h"
#include "platform/dialogs.h"
#include "platform/dpi.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform/settings_file.h"
#include "platform/text_convert.h"
#include "platform/wallpaper_info.h"

namespace loopster {
namespace {
namespace sec = common::cfg::sec;
namespace key = common::cfg::key;

// Caption and style of the message boxes below: they stay on top and show the information icon.
constexpr wchar_t kCaption[] = L"Inkover";
constexpr UINT kInfo = MB_TOPMOST | MB_ICONINFORMATION;
// Texts for a tie made, a tie removed, no tie found, no wallpaper information, and a missing file;
// the missing-file text is followed by the file's name.
constexpr wchar_t kTied[] = L"アニメーションGIFを表示中の壁紙と関連付けました。";
constexpr wchar_t kUntied[] = L"アニメーションGIFと表示中の壁紙の関連付けをなくしました。";
constexpr wchar_t kNotTied[] = L"アニメーションGIFは表示中の壁紙と関連付けられていませんでした。";
constexpr wchar_t kNoWallPaperInfo[] = L"壁紙の情報を取得できませんでした。";
constexpr wchar_t kGIFFileGone[] = L"壁紙と関連付けられたアニメーションGIFのファイルが見つかりません。\r\n";
// The wallpaper is looked at no more often than this.
constexpr DWORD kCheckWallPaperIntervalMs = 3000;
// Each window a set shows is given this long before the next, so Inkover can follow the notifications.
constexpr DWORD kPerWindowWaitMs = 500;

// Dereferences the application's full-screen form without a check, so that form must exist before
// any caller runs.
TLoopsterFullScreenForm& Stage() {
    return *App().LoopsterFullScreenForm;
}

// Calls the given menu getter through a member-function pointer; with no popup menu the option
// counts as unchecked.
bool Checked(const TLoopsterForm& f, bool (GifPopupMenu::*option)() const) {
    return f.PopupMenu1 && ((*f.PopupMenu1).*option)();
}

// The stage takes the set's colour as its colour key; the tick keeps its click-through style meanwhile.
void SetStageColor(COLORREF c) {
    TLoopsterFullScreenForm& stage = Stage();
    stage.FullScreenFormColorChanging = true;
    stage.SetFormColor(c);
    // Messages are pumped so the colour change is handled before the click-through style is put
    // back and the flag cleared.
    platform::MessagePump::ProcessMessages();
    ::SetWindowLongPtrW(stage.hwnd(), GWL_EXSTYLE, stage.EXStyle | WS_EX_TRANSPARENT);
    stage.FullScreenFormColorChanging = false;
}
}  // namespace

// Finds the set tied to `wp`, loads or hides each of windows 1 to 5 by that set's plan, restarts
// the moving ones, tells the peer about each shown window, and saves the shown set number if it
// changed. Returns true only when a set matched. With no sets, or while an application is already
// running, it returns false and does nothing.
bool TLoopsterForm::ChangeGIFAniByWallPaper(const core::TWallPaperInfo& wp) {
    WallPaperSetState& W = WallPaperSets;
    // A command of Inkover's that arrives while a set is being applied (messages are pumped meanwhile)
    // does not start a second application inside the first.
    if (W.WPGIFAniData.empty() || W.IsGIFAniChanging) return false;
    // Cleared only at the end; no return comes between, so the flag cannot stay set.
    W.IsGIFAniChanging = true;
    const int oldNo = W.ShowWPGIFAniDataNo;
    // A negative result means no set is tied to this wallpaper.
    const int s = core::FindWPGIFAniData(W.WPGIFAniData, wp);
    std::vector<std::u16string> gone;
    bool found = false;
    if (s >= 0) {
        found = true;
        W.ShowWPGIFAniDataNo = s;
        // A copy: commands that run while messages are pumped below may tie or untie sets.
        const core::TWPGIFAniData set = W.WPGIFAniData[static_cast<std::size_t>(s)];
        // The plan is indexed 1 to 5 like the windows, and it uses the file-existence test given
        // here.
        const auto plan = core::PlanWPGIFAniApply(
            set, [](const std::u16string& file) { return platform::FileExists(platform::ToWide(file)); });
        gone = core::GoneFilesToTell(set, plan, W.ReportedMissingFiles);
        // Marks the windows whose load succeeded; only these take part in the second loop. Index 0
        // is unused.
        std::array<bool, 6> loaded{};
        for (int i = 1; i <= 5; ++i) {
            const core::TWPGIFAniWindow& w = set.Windows[i];
            TGIFForm& form = *GIFForm(i);
            switch (plan[i]) {
                case core::WPGIFAniAction::Load:
                    // Waits in 10 ms steps, pumping messages, until a resize in progress has
                    // ended.
                    while (FormResizing) {
                        platform::MessagePump::ProcessMessages();
                        ::Sleep(10);
                    }
                    // The window is made the active one and marked as changed by wallpaper before
                    // it is moved and loaded.
                    ActiveForm = &form;
                    IsWPChange = true;
                    form.setBounds(w.Left, w.Top, w.Width, w.Height);
                    AniFileName[i] = platform::ToWide(w.FileName);
                    GIFAniTransparentColor[i] = w.FormColor;
                    // If the load fails, the window stays hidden and unmarked, and its
                    // move-pattern number is left as it was.
                    if (LoadGIFAni(AniFileName[i])) {
                        form.show(SW_SHOWNOACTIVATE);
                        CurrentMoveAnimeDataNo[i] = w.MoveAnimeDataNo;
                        loaded[i] = true;
                    }
                    break;
                // The window is left as it was; the missing file is reported after the loop.
                case core::WPGIFAniAction::FileMissing:
                    break;
                // Hides the picture on the stage, tells the peer with "Hide" plus the window
                // number, and pumps so the hide is handled before the next window.
                case core::WPGIFAniAction::Hide:
                    Stage().HideGIFAniForm(i);
                    SendData(L"Hide" + std::to_wstring(i));
                    platform::MessagePump::ProcessMessages();
                    break;
            }
        }
        // Every GIF still moving comes back into its window; the set's moving ones start again below.
        MoveAnimeStop();
        platform::MessagePump::ProcessMessages();
        // Read once for all five windows. When this option is checked, no window of the set is
        // made topmost.
        const bool noTopMost = Checked(*this, &GifPopupMenu::NoTopMostOnConectionChecked);
        for (int i = 1; i <= 5; ++i) {
            if (!loaded[i]) continue;
            const core::TWPGIFAniWindow& w = set.Windows[i];
            bool moving = false;
            // Whether a window moves depends on its record and on the move patterns held in
            // MoveAnimeData.
            if (core::WPGIFAniWindowMoves(w, MoveAnimeData)) {
                // The set's colour is applied only while the stage is hidden, so a stage already
                // shown keeps its colour key.
                if (!Stage().Showing()) SetStageColor(set.MoveAnimeFormColor);
                IsMove[i] = true;
                if (Stage().Showing()) {
                    Stage().StartProcedure();
                } else {
                    MoveAnimeStart();
                }
                moving = true;
            }
            platform::MessagePump::ProcessMessages();
            // For example, if the record says topmost but the no-topmost option is checked, the
            // result is false.
            IsTopMost[i] = !noTopMost && w.IsTopMost;
            // One message per loaded window carries its file, transparent colour, moving flag,
            // stage colour, topmost flag and number.
            SendData(platform::ToWide(core::WPChangeShowText(platform::ToU16(AniFileName[i]),
                                                             GIFAniTransparentColor[i], moving,
                                                             Stage().Color(), IsTopMost[i], i)));
            // With five loaded windows this adds about 2.5 s, during which messages are still
            // pumped.
            platform::MessagePump::WaitWhilePumping(kPerWindowWaitMs);
        }
    } else {
        // With no match, no set is recorded as shown; the windows are hidden only if the hide
        // option is checked.
        W.ShowWPGIFAniDataNo = -1;
        if (Checked(*this, &GifPopupMenu::HideGIFAniOnNoConectionChecked)) {
            for (int i = 1; i <= 5; ++i) Stage().HideGIFAniForm(i);
            // A single message with number 0 covers all windows.
            SendData(L"Hide0");
        }
    }
    // The file is written only when the number changes, including a change to -1, so applying the
    // same set again writes nothing.
    if (W.ShowWPGIFAniDataNo != oldNo) {
        const int no = W.ShowWPGIFAniDataNo;
        platform::SettingsFile(ConfigPath()).Update([no](core::IniDocument& doc) {
            core::WriteWPGIFAniShowNo(doc, no);
        });
    }
    // Cleared before the message boxes, whose modal loops pump messages, so commands that arrive
    // while a box is open are not refused.
    W.IsGIFAniChanging = false;
    // A gone file is told of once, after the set is in place; its window was left as it was.
    for (const std::u16string& file : gone)
        platform::MessageBoxText(hwnd(), kGIFFileGone + platform::ToWide(file), kCaption, kInfo);
    return found;
}

// Records the current state of windows 1 to 5 and the stage colour into set `s`, then writes only
// that set's record. An index outside the list does nothing.
void TLoopsterForm::CaptureWPGIFAniData(int s) {
    WallPaperSetState& W = WallPaperSets;
    if (s < 0 || s >= static_cast<int>(W.WPGIFAniData.size())) return;
    std::array<core::WPGIFAniWindowNow, 6> now{};
    for (int i = 1; i <= 5; ++i) {
        TGIFForm& form = *GIFForm(i);
        const RECT r = form.bounds();
        now[i].windowVisible = form.visible();
        now[i].pictureVisible = Stage().AImgF[i].Visible;
        now[i].file = platform::ToU16(AniFileName[i]);
        now[i].currentMoveAnimeDataNo = CurrentMoveAnimeDataNo[i];
        // Stored as left, top, right and bottom edges, not as a width and height.
        now[i].bounds = {r.left, r.top, r.right, r.bottom};
        now[i].isTopMost = IsTopMost[i];
        now[i].color = form.FormColor();
    }
    core::CaptureWPGIFAniData(W.WPGIFAniData[static_cast<std::size_t>(s)], now, Stage().Color());
    SaveWPGIFAniData(s);
}

// A negative `only` rewrites every record. Otherwise only record `only` is written. The count is
// written in both cases.
void TLoopsterForm::SaveWPGIFAniData(int only) {
    const std::vector<core::TWPGIFAniData>& sets = WallPaperSets.WPGIFAniData;
    platform::SettingsFile(ConfigPath()).Update([&sets, only](core::IniDocument& doc) {
        core::WriteWPGIFAniCount(doc, static_cast<int>(sets.size()));
        for (int s = 0; s < static_cast<int>(sets.size()); ++s)
            if (only < 0 || s == only)
                core::WriteWPGIFAniDataRecord(doc, s, sets[static_cast<std::size_t>(s)]);
    });
}

// Ties the current window state to the wallpaper shown now. A wallpaper already tied has its set
// replaced by a fresh capture; otherwise a new set is appended. Invalid wallpaper information
// returns without any message.
void TLoopsterForm::MenuGIFAniConectWallPaperClick() {
    const core::TWallPaperInfo wp = platform::GetWallPaperInfo();
    if (!core::IsValidWallPaperForTying(wp)) return;
    std::vector<core::TWPGIFAniData>& sets = WallPaperSets.WPGIFAniData;
    int s = core::FindWPGIFAniData(sets, wp);
    if (s < 0) {
        core::TWPGIFAniData set;
        set.WallPaperInfo = wp;
        sets.push_back(std::move(set));
        s = static_cast<int>(sets.size()) - 1;
    }
    CaptureWPGIFAniData(s);
    platform::MessageBoxText(hwnd(), kTied, kCaption, kInfo);
}

// Removes the set tied to the current wallpaper. Unlike tying, it reports invalid wallpaper
// information and the case where no tie exists.
void TLoopsterForm::MenuGIFAniNotConectWallPaperClick() {
    const core::TWallPaperInfo wp = platform::GetWallPaperInfo();
    if (!core::IsValidWallPaperForTying(wp)) {
        platform::ShowSimpleMessage(hwnd(), kNoWallPaperInfo);
        return;
    }
    std::vector<core::TWPGIFAniData>& sets = WallPaperSets.WPGIFAniData;
    const int s = core::FindWPGIFAniData(sets, wp);
    if (s < 0) {
        platform::MessageBoxText(hwnd(), kNotTied, kCaption, kInfo);
        return;
    }
    sets.erase(sets.begin() + s);
    // The numbers of the sets after it moved down; the one shown now is looked for again at the next change.
    int& shown = WallPaperSets.ShowWPGIFAniDataNo;
    if (shown == s) {
        shown = -1;
    } else if (shown > s) {
        --shown;
    }
    platform::MessageBoxText(hwnd(), kUntied, kCaption, kInfo);
    // Every record is rewritten, because the sets after the removed one moved down by one.
    SaveWPGIFAniData(-1);
}

// Applies the option's new state. Turning it on applies the matching set at once; turning it off
// forgets which set is shown. Either way the option is saved.
void TLoopsterForm::ChangeByWallPaperChanged() {
    const bool on = Checked(*this, &GifPopupMenu::ChangeGIFAniByWallPaperChecked);
    if (on) {
        const core::TWallPaperInfo wp = platform::GetWallPaperInfo();
        if (core::IsValidWallPaper(wp)) ChangeGIFAniByWallPaper(wp);
    } else {
        // Only the in-memory number is reset here; the saved shown number is not rewritten.
        WallPaperSets.ShowWPGIFAniDataNo = -1;
    }
    platform::SettingsFile(ConfigPath()).Update([on](core::IniDocument& doc) {
        doc.WriteBool(sec::GIFAni, key::ChangeByWallPaper, on);
    });
}

// Turning the option on reapplies the current wallpaper, so windows are hidden at once if no set
// matches; turning it off changes nothing shown.
void TLoopsterForm::HideOnNoConectionChanged() {
    const bool on = Checked(*this, &GifPopupMenu::HideGIFAniOnNoConectionChecked);
    if (on) {
        const core::TWallPaperInfo wp = platform::GetWallPaperInfo();
        if (core::IsValidWallPaper(wp)) ChangeGIFAniByWallPaper(wp);
    }
    platform::SettingsFile(ConfigPath()).Update([on](core::IniDocument& doc) {
        doc.WriteBool(sec::GIFAni, key::HideOnNoConection, on);
    });
}

bool TLoopsterForm::FollowsWallPaper() const {
    return !WallPaperSets.WPGIFAniData.empty() && Checked(*this, &GifPopupMenu::ChangeGIFAniByWallPaperChecked);
}

void TLoopsterForm::CheckWallPaper(DWORD now) {
    WallPaperSetState& W = WallPaperSets;
    // For example, with the last check at 10000 and now at 12500, the difference of 2500 is at
    // most 3000, so it returns; from 13001 it goes on.
    if (platform::TickDiff(now, W.CheckWallPaperTime) <= kCheckWallPaperIntervalMs) return;
    // While the dialog is visible the time is not updated, so the check runs on the first tick
    // after the dialog closes.
    if (App().SetMoveAnimeForm && App().SetMoveAnimeForm->visible()) return;
    // The time is updated before the option checks, so those checks also run at most once per
    // interval.
    W.CheckWallPaperTime = now;
    if (!Checked(*this, &GifPopupMenu::ChangeGIFAniByWallPaperChecked) || W.WPGIFAniData.empty() ||
        W.IsGIFAniChanging)
        return;
    // Only a change of the size is noticed: one registry read and one look at the file, every 3 s.
    const core::TWallPaperInfo wp = platform::GetWallPaperInfo();
    // A new wallpaper of exactly the same size goes unnoticed. The size is recorded even when no
    // set matches, so the same wallpaper is not looked up again.
    if (!core::IsValidWallPaper(wp) || wp.FileSize == W.ShowingWPFSize) return;
    W.ShowingWPFSize = wp.FileSize;
    ChangeGIFAniByWallPaper(wp);
    platform::MessagePump::ProcessMessages();
    const int s = W.ShowWPGIFAniDataNo;
    if (s < 0 || s >= static_cast<int>(W.WPGIFAniData.size())) return;
    // Keeps the matched set's stored date and time current, both in memory and in the file, after
    // the application.
    W.WPGIFAniData[static_cast<std::size_t>(s)].WallPaperInfo.FileDateTime = wp.FileDateTime;
    platform::SettingsFile(ConfigPath()).Update([s, &wp](core::IniDocument& doc) {
        core::WriteWPGIFAniDateTime(doc, s, wp.FileDateTime);
    });
}

}  // namespace loopster

namespace loopster::seam {

void ChangeGIFAniByWallPaperChanged(TLoopsterForm& f) {
    f.ChangeByWallPaperChanged();
}

void HideGIFAniOnNoConectionChanged(TLoopsterForm& f) {
    f.HideOnNoConectionChanged();
}

// Inkover's commands toggle an option as a click would, without telling Inkover back.
void ToggleChangeGIFAniByWallPaper(TLoopsterForm& f) {
    if (!f.PopupMenu1) return;
    GifPopupMenu& m = *f.PopupMenu1;
    m.SetWallPaperChecks(!m.ChangeGIFAniByWallPaperChecked(), m.HideGIFAniOnNoConectionChecked(),
                         m.NoTopMostOnConectionChecked());
    f.ChangeByWallPaperChanged();
}

void ToggleHideGIFAniOnNoConection(TLoopsterForm& f) {
    if (!f.PopupMenu1) return;
    GifPopupMenu& m = *f.PopupMenu1;
    m.SetWallPaperChecks(m.ChangeGIFAniByWallPaperChecked(), !m.HideGIFAniOnNoConectionChecked(),
                         m.NoTopMostOnConectionChecked());
    f.HideOnNoConectionChanged();
}

// Only the check changes; nothing is applied or saved. The new state is read the next time a set
// is applied.
void ToggleNoTopMostOnConection(TLoopsterForm& f) {
    if (!f.PopupMenu1) return;
    GifPopupMenu& m = *f.PopupMenu1;
    m.SetWallPaperChecks(m.ChangeGIFAniByWallPaperChecked(), m.HideGIFAniOnNoConectionChecked(),
                         !m.NoTopMostOnConectionChecked());
}

void ConectGIFAniToWallPaper(TLoopsterForm& f) {
    f.MenuGIFAniConectWallPaperClick();
}

void NotConectGIFAniToWallPaper(TLoopsterForm& f) {
    f.MenuGIFAniNotConectWallPaperClick();
}

}  // namespace loopster::seam
