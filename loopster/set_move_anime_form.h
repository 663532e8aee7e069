// The moving-animation settings dialog (TSetMoveAnimeForm): edits one of the five movement patterns of the
// record of a GIF window's file, tries it out on the stage, captures the corners of a movement range by
// clicks on the desktop, and saves or discards it.
#pragma once
#include <windows.h>

#include <memory>

#include "core/geometry.h"
#include "core/move_anime_data.h"
#include "core/move_anime_dialog.h"
#include "platform/form.h"

namespace loopster {

class TSetMoveAnimeForm : public platform::Form {
public:
    TSetMoveAnimeForm();
    ~TSetMoveAnimeForm() override;
    // FormCreate.
    bool Create(HWND owner);

    int SettingLoopsterNo = 1;
    bool ConfigSaved = true;
    bool ConfigLoading = false;
    bool IsNewDataSetting = false;
    DWORD MoveRect_LeftTopSettingStartTime = 0;
    DWORD MoveRect_RightBottomSettingStartTime = 0;
    core::Rect MoveRect;

    // Opening from window n's menu, n being the active window: the selector at `dataNo`, enabled or not.
    void OpenFromMenu(int dataNo, bool selectorEnabled);

    // The test is running: the test button reads "停止" (set together with the caption, so the stage's steps
    // need not read the button).
    bool IsTesting() const;
    // Shown from its opening until it closed; kept here so the idle tick asks the system nothing.
    bool Showing() const { return showing_; }
    // What the controls hold now.
    core::MoveAnimeDialogValues Values() const;
    bool MoveRectChecked() const;
    // The movement range drawn on the stage.
    void DrawMoveRect();

    // Step 6 of Loopster's timer: the corner captures waiting for their click on the desktop.
    void CornerCaptureTick(DWORD now);
    bool CornerCaptureWaiting() const {
        return MoveRect_LeftTopSettingStartTime != 0 || MoveRect_RightBottomSettingStartTime != 0;
    }

    // The handlers.
    void BtnOKClick();
    void BtnCancelClick();
    void BtnTestClick();

protected:
    void onShow() override;
    bool onCloseQuery() override;
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void LoadMoveAnimeSetting(int s);
    void IncMoveAnimeData(int s);
    // Save and Discard; `button` says whether the OK or Cancel button itself was clicked.
    void Save(bool button);
    void Discard(bool button);
    void StopTest();
    void SetTesting(bool on);
    void RadioGroupCurrentDataNoClick();
    void TrackBarXValueChange();
    void TrackBarYValueChange();
    void CheckBoxRandomXClick();
    void CheckBoxRandomYClick();
    void CheckBoxMoveRectClick();
    void LEMoveRect_LeftTopClick();
    void LEMoveRect_RightBottomClick();
    void LEMoveRect_RightBottomChange();
    // "設定" + k + "を保存しますか?": Yes saves, No discards.
    void AskSave(int k);
    void ShowTargetGIF(int s);
    void ScheduleTargetFrame();

    void EnsureControls();
    struct Controls;
    std::unique_ptr<Controls> c_;
    bool built_ = false;
    bool selecting_ = false;  // the program sets the selector: no click
    bool showing_ = false;
    bool testing_ = false;
};

}  // namespace loopster
