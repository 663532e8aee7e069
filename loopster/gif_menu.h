// The popup menu that all five GIF windows share. It belongs to the window on which it was opened
// (ActiveForm); check items toggle their mark before their handler runs.
#pragma once
#include <windows.h>

#include <cstddef>

#include "platform/menu.h"

namespace loopster {

class TLoopsterForm;
class TGIFForm;

class GifPopupMenu {
public:
    explicit GifPopupMenu(TLoopsterForm& f);

    // Opens the menu for window `w` at screen point (x, y); the chosen item runs after it closes.
    void Popup(TGIFForm& w, int x, int y);

    // The wallpaper options are kept as the check marks of their items.
    bool ChangeGIFAniByWallPaperChecked() const { return checked(iChangeByWallPaper_); }
    bool HideGIFAniOnNoConectionChecked() const { return checked(iHideOnNoConection_); }
    bool NoTopMostOnConectionChecked() const { return checked(iNoTopMostOnConection_); }
    void SetWallPaperChecks(bool changeByWallPaper, bool hideOnNoConection, bool noTopMostOnConection);

private:
    void PopupMenu1Popup();
    void MenuHideAnimeClick();
    void MenuTopMostClick();
    void MenuShowShowedGIFClick();
    void MenuChangeGIFAniByWallPaperClick();
    void MenuHideGIFAniOnNoConectionClick();
    void MenuNoTopMostOnConectionClick();
    void MenuShowPanelSosa2Click();
    bool toggle(std::size_t i);
    bool checked(std::size_t i) const;
    int activeNo() const;

    TLoopsterForm& f_;
    platform::PopupMenu menu_;
    platform::PopupMenu colorMenu_;
    std::size_t iTopMost_ = 0, iBackGroundTransparent_ = 0, iSetTransparentPoint_ = 0, iChangeToCopyGIF_ = 0,
                iShowShowedGIF_ = 0, iChangeByWallPaper_ = 0, iHideOnNoConection_ = 0,
                iNoTopMostOnConection_ = 0, iShowPanelSosa2_ = 0;
};

namespace seam {
// -- the moving-animation engine and its dialog, reached from the menu --
// Starts the active window's moving animation, or opens the settings dialog when its GIF has no movement;
// partner arrives with the moving-animation engine.
void MenuMoveAnime(TLoopsterForm& f);
// Opens the settings dialog on the current moving animation; partner: the moving-animation settings dialog.
void MenuSetMoveAnime(TLoopsterForm& f);
// Opens the settings dialog to choose another moving animation; partner: the settings dialog.
void MenuSetAnotherMoveAnime(TLoopsterForm& f);
// Whether the control panel is visible in the normal window state; partner: the control panel.
bool IsPanelSosaShownNormal(const TLoopsterForm& f);

// -- the wallpaper-linked GIF sets, after the user changed an option (its check already toggled) --
// Applies the wallpaper's set or forgets the shown one and writes [GIFAni] ChangeByWallPaper
// (wp_gif_ani.cpp).
void ChangeGIFAniByWallPaperChanged(TLoopsterForm& f);
// Applies the wallpaper's set when now checked and writes [GIFAni] HideOnNoConection (wp_gif_ani.cpp).
void HideGIFAniOnNoConectionChanged(TLoopsterForm& f);
}  // namespace seam

}  // namespace loopster
