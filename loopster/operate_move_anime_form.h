// The moving-animation control panel (TOperateMoveAnimeForm): shown while GIFs move, it stops a moving GIF
// or starts one, in stop mode ("止める") or move mode ("動かす"), and ties or unties what the windows show and
// the wallpaper.
#pragma once
#include <windows.h>

#include <array>
#include <memory>

#include "platform/controls.h"
#include "platform/form.h"

namespace loopster {

class TOperateMoveAnimeForm : public platform::Form {
public:
    TOperateMoveAnimeForm();
    ~TOperateMoveAnimeForm() override;
    bool Create(HWND owner);

    bool IsStopMode() const { return stopMode_; }
    // Stop mode or move mode, shown by the colours of the two selector labels; the buttons follow.
    void BtnSelect_StopClick();
    void BtnSelect_MoveClick();
    // Button i enabled when window i moves (stop mode) or is visible (move mode); "すべて" when any is.
    void RefreshStopButtons();
    // A click on button i (0 = "すべて"), also reached by the command "StopMoveAnime" + i.
    void BtnStopClick(int i);
    bool StopButtonEnabled(int i) const;
    void BtnStopMouseEnter(int i);
    void BtnStopMouseLeave(int i);
    void Init();

    // Toggles the stage's topmost option; a click on the box tells Inkover, the command of the same name
    // does not.
    void SpeedBtnTopMostClick(bool byButton);
    void SpeedBtnPanelHideClick();
    void BtnChangeFormColorByDialogClick();
    void BtnChangeFormColorByClickedPointClick();
    void BtnShowShowedGIFClick();
    // The stage's colour key shown in the colour box.
    void ShowFormColor(COLORREF c);
    void EnableColorPickButton(bool on);
    // The automatic hiding, on each tick while the stage is shown.
    void AutoHideTick(DWORD now);
    // Shown, or hidden by the automatic hiding to come back with the pointer.
    bool WantsTicks() const { return shown_ || IsSosaPanelAutoHiding; }

    bool IsPanelSosaVisible = false;
    bool IsFormClosedByUser = false;
    bool IsHideSelfByMouse = true;
    bool NoShowChangeFullScreenFormColorByClickPointMsg = false;
    DWORD SosaPanelShowTime = 0;
    bool IsSosaPanelAutoHiding = false;

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void onShow() override;
    void onClose() override;

private:
    void SetMode(bool stop);
    void SetStopEnabled(int i, bool on);
    void ThumbnailTimer();
    struct Controls;
    std::unique_ptr<Controls> c_;
    bool stopMode_ = true;
    bool syncing_ = false;  // the option boxes set from the state, not clicked
    bool shown_ = false;
};

}  // namespace loopster
