// The command channel's reach into parts of Loopster that are built separately. Edit1Change (channel.cpp)
// runs the command rows through the seams below; each is one effect, and until its partner arrives it
// does only the part that Loopster's own fields hold (channel_seams.cpp).
#pragma once
#include <windows.h>

#include <string>

namespace loopster {

class TLoopsterForm;
class TGIFForm;

// GIF window n (1..5).
TGIFForm* GIFForm(int n);

// The active window's colour from the shown-GIF history entry of `file`; a file not in the history is
// appended to the in-memory copy with the default colour.
void AdoptShowedGIFAni(TLoopsterForm& f, const std::wstring& file);

namespace seam {

// -- the moving-animation engine --
// Whether window n's GIF is running on the full-screen form; partner arrives with the moving-animation
// engine.
bool IsMovePictureVisible(const TLoopsterForm& f, int n);
// Stops window n's moving animation and leaves its window hidden; partner arrives with the moving-animation
// engine.
void StopMovePictureKeepingWindowHidden(TLoopsterForm& f, int n);

// -- the moving-animation control panel --
// Enables the stop buttons after the mode now selected; partner arrives with the control panel.
void RefreshStopButtons(TLoopsterForm& f);
// A memo session began: remember whether the panel is visible, then close it; partner: the control panel.
void PanelSosaCloseForInkovering(TLoopsterForm& f);
// A memo session ended: show the panel again when it was visible at its start; partner: the control panel.
void PanelSosaShowAfterInkovering(TLoopsterForm& f);
// Shows the panel in the normal window state and clears its closed-by-user mark; partner: the control panel.
void PanelSosaShow(TLoopsterForm& f);
// Closes the panel and marks it closed by the user; partner: the control panel.
void PanelSosaClose(TLoopsterForm& f);
// Acts as a click on stop button i (0 = "すべて"); partner: the control panel.
void BtnStopClick(TLoopsterForm& f, int i);
// Toggles the moving animations' topmost option without echoing it; partner: the control panel.
void MovingAnimeTopMostToggle(TLoopsterForm& f);

// -- the wallpaper-linked GIF sets (wp_gif_ani.cpp) --
// Toggles "壁紙が変わったら関連付けられたアニメーションGIFを表示する" and runs its handler without echo.
void ToggleChangeGIFAniByWallPaper(TLoopsterForm& f);
// Toggles "壁紙と関連付けられたアニメーションGIFのみ表示する" and runs its handler without echo.
void ToggleHideGIFAniOnNoConection(TLoopsterForm& f);
// Toggles "壁紙と関連付けられたアニメーションGIFを表示するときは常に最前面にしない".
void ToggleNoTopMostOnConection(TLoopsterForm& f);
// Ties the current display state to the wallpaper shown.
void ConectGIFAniToWallPaper(TLoopsterForm& f);
// Unties the wallpaper shown.
void NotConectGIFAniToWallPaper(TLoopsterForm& f);

// -- colours and transparency --
// Makes the active window's GIF background transparent; partner arrives with the colour work.
void MakeGIFBackgroundTransparent(TLoopsterForm& f);

}  // namespace seam
}  // namespace loopster
