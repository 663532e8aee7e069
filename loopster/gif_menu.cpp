// The GIF windows' shared popup menu: its items, their enabled and check rules when it opens, and the
// handlers that belong to the GIF windows themselves.
#include "loopster/gif_menu.h"

#include <mmsystem.h>

#include <memory>
#include <string>

#include "common/config_keys.h"
#include "core/gif_menu_rules.h"
#include "core/ini_document.h"
#include "loopster/channel.h"
#include "loopster/gif_form.h"
#include "loopster/loopster_app.h"
#include "loopster/move_anime_stage.h"
#include "loopster/other_forms.h"
#include "platform/clipboard_text.h"
#include "platform/settings_file.h"
#include "platform/text_convert.h"

namespace loopster {
namespace {
namespace sec = common::cfg::sec;
namespace key = common::cfg::key;

// False while the full-screen form has not been created, as well as while it is hidden.
bool FullScreenFormVisible() {
    const platform::Form* stage = App().LoopsterFullScreenForm.get();
    return stage && stage->visible();
}
}  // namespace

// Each add returns the item's index, which later lookups use. colorMenu_ indices are counted apart
// from menu_ indices, so iSetTransparentPoint_ is only valid with colorMenu_.
GifPopupMenu::GifPopupMenu(TLoopsterForm& f) : f_(f) {
    colorMenu_.add(L"指定色に", [this] { f_.MenuSetTranpsparentColorClick(); });
    iSetTransparentPoint_ =
        colorMenu_.add(L"クリックした点の色に", [this] { f_.MenuSetTransparentPointClick(); });

    menu_.add(L"隠す", [this] { MenuHideAnimeClick(); });
    iTopMost_ = menu_.add(L"最前面に表示", [this] { MenuTopMostClick(); });
    menu_.addSubmenu(L"透明色を変更", &colorMenu_);
    iBackGroundTransparent_ = menu_.add(L"背景を透明にする", [this] { f_.MenuBackGroundTransparentClick(); });
    menu_.addSeparator();
    iChangeToCopyGIF_ =
        menu_.add(L"コピーされたリンク先アニメーションGIFを表示", [this] { f_.MenuChangeToCopyGIFClick(); });
    iShowShowedGIF_ =
        menu_.add(L"以前に表示したアニメーションGIFを表示/削除", [this] { MenuShowShowedGIFClick(); });
    menu_.addSeparator();
    iChangeByWallPaper_ = menu_.add(L"壁紙が変わったら関連付けられたアニメーションGIFを表示する",
                                    [this] { MenuChangeGIFAniByWallPaperClick(); });
    iHideOnNoConection_ = menu_.add(L"壁紙と関連付けられたアニメーションGIFのみ表示する",
                                    [this] { MenuHideGIFAniOnNoConectionClick(); });
    iNoTopMostOnConection_ =
        menu_.add(L"壁紙と関連付けられたアニメーションGIFを表示するときは常に最前面にしない",
                  [this] { MenuNoTopMostOnConectionClick(); });
    menu_.addSeparator();
    menu_.add(L"現在の表示状態を表示中の壁紙と関連付ける", [this] { seam::ConectGIFAniToWallPaper(f_); });
    menu_.add(L"現在の表示状態を表示中の壁紙と関連付けない",
              [this] { seam::NotConectGIFAniToWallPaper(f_); });
    menu_.addSeparator();
    menu_.add(L"移動アニメーションをする", [this] { seam::MenuMoveAnime(f_); });
    menu_.add(L"現在の移動アニメーションの編集", [this] { seam::MenuSetMoveAnime(f_); });
    menu_.add(L"別の移動アニメーションを設定", [this] { seam::MenuSetAnotherMoveAnime(f_); });
    iShowPanelSosa2_ =
        menu_.add(L"移動アニメーション操作パネルを表示", [this] { MenuShowPanelSosa2Click(); });
    // The panel item starts checked, but PopupMenu1Popup sets its mark again from the panel's
    // state on every opening.
    menu_.item(iShowPanelSosa2_).checked = true;

    // This runs before the menu is displayed, so enabled states and marks are rebuilt from the
    // current state each time.
    menu_.onPopup = [this] { PopupMenu1Popup(); };
}

void GifPopupMenu::Popup(TGIFForm& w, int x, int y) {
    // ActiveForm is set before the menu opens, so activeNo and every handler act on window w.
    f_.ActiveForm = &w;
    menu_.popup(w.hwnd(), x, y);
}

// Only the marks are set here: no handler runs and nothing is written or sent. StartUp uses this
// to restore the saved options.
void GifPopupMenu::SetWallPaperChecks(bool changeByWallPaper, bool hideOnNoConection,
                                      bool noTopMostOnConection) {
    menu_.item(iChangeByWallPaper_).checked = changeByWallPaper;
    menu_.item(iHideOnNoConection_).checked = hideOnNoConection;
    menu_.item(iNoTopMostOnConection_).checked = noTopMostOnConection;
}

// Returns the new mark; for example, an unchecked item becomes checked and true is returned.
bool GifPopupMenu::toggle(std::size_t i) {
    platform::MenuItem& m = menu_.item(i);
    m.checked = !m.checked;
    return m.checked;
}

bool GifPopupMenu::checked(std::size_t i) const {
    // The menu is reached through a non-const reference only to call item(); the mark is only
    // read.
    return const_cast<platform::PopupMenu&>(menu_).item(i).checked;
}

int GifPopupMenu::activeNo() const {
    // With no active window, window 1 is assumed.
    return f_.ActiveForm ? f_.ActiveForm->Tag : 1;
}

void GifPopupMenu::PopupMenu1Popup() {
    const DWORD now = ::timeGetTime();
    // A clock reading of 0 is stored as 1, so the start time is never 0 while this menu is
    // opening.
    f_.LoopsterPopupMenuStartTime = now ? now : 1;
    f_.WakeTimer1();
    int showedCount = 0;
    int wpCount = 0;
    // The settings file is read fresh on each opening. With no file, both counts stay 0, which
    // disables the history item and the wallpaper item.
    if (const auto doc = platform::SettingsFile(f_.ConfigPath()).TryRead()) {
        showedCount = doc->ReadInteger(sec::GIFAni, key::ShowedCount, 0);
        wpCount = doc->ReadInteger(sec::WPGIFAniData, key::Count, 0);
    }
    const std::u16string clip = platform::ToU16(platform::ClipboardText(f_.hwnd()));
    menu_.item(iChangeToCopyGIF_).enabled =
        core::CopiedLinkItemEnabled(clip, platform::ToU16(f_.DownLoadedGIFFile));
    menu_.item(iShowShowedGIF_).enabled = showedCount > 0;
    menu_.item(iTopMost_).checked = f_.IsTopMost[activeNo()];
    menu_.item(iChangeByWallPaper_).enabled = wpCount > 0;
    // The "only wallpaper GIFs" option can be changed only while wallpaper switching is checked.
    menu_.item(iHideOnNoConection_).enabled = menu_.item(iChangeByWallPaper_).checked;
    // Marks the open menu as Loopster's own rather than Inkover's; the step-aside tick reads this
    // flag.
    f_.IsPopupMenuOfInkover = false;
    menu_.item(iBackGroundTransparent_).enabled = f_.MenuBackGroundTransparentEnabled;
    colorMenu_.item(iSetTransparentPoint_).enabled = f_.MenuSetTransparentPointEnabled;
    menu_.item(iShowPanelSosa2_).enabled = FullScreenFormVisible();
    menu_.item(iShowPanelSosa2_).checked = seam::IsPanelSosaShownNormal(f_);
}

void GifPopupMenu::MenuHideAnimeClick() {
    const int n = activeNo();
    // Inkover is told before the window hides, for example "Hide3" for window 3.
    f_.SendData(L"Hide" + std::to_wstring(n));
    GIFForm(n)->hide();
    if (FullScreenFormVisible()) seam::RefreshStopButtons(f_);
}

// Loopster only keeps the flag; Inkover answers the notification by re-ordering the window itself.
void GifPopupMenu::MenuTopMostClick() {
    const int n = activeNo();
    const bool on = toggle(iTopMost_);
    f_.IsTopMost[n] = on;
    // For example, turning window 2 on sends "TopMost=ON2".
    f_.SendData((on ? L"TopMost=ON" : L"TopMost=OFF") + std::to_wstring(n));
}

void GifPopupMenu::MenuShowShowedGIFClick() {
    f_.SendData(L"ShowShowedGIFAni");
}

void GifPopupMenu::MenuChangeGIFAniByWallPaperClick() {
    // The mark is toggled first, so the seam reads the new setting before Inkover is notified.
    toggle(iChangeByWallPaper_);
    seam::ChangeGIFAniByWallPaperChanged(f_);
    f_.SendData(L"MenuChangeGIFAniByWallPaper_Changed");
}

void GifPopupMenu::MenuHideGIFAniOnNoConectionClick() {
    toggle(iHideOnNoConection_);
    seam::HideGIFAniOnNoConectionChanged(f_);
    f_.SendData(L"MenuHideGIFAniOnNoConection_Changed");
}

// Only consulted when a wallpaper set is applied.
void GifPopupMenu::MenuNoTopMostOnConectionClick() {
    toggle(iNoTopMostOnConection_);
    f_.SendData(L"MenuNoTopMostOnConection_Changed");
}

void GifPopupMenu::MenuShowPanelSosa2Click() {
    // The toggled mark decides whether the panel is shown or closed.
    if (toggle(iShowPanelSosa2_)) {
        seam::PanelSosaShow(f_);
    } else {
        seam::PanelSosaClose(f_);
    }
}

// A right press on a window's picture: the menu opens beside the window, on the side with room for it.
void TLoopsterForm::OpenPopupMenu(TGIFForm& w) {
    ActiveForm = &w;
    // The menu is created here if StartUp has not made it yet.
    if (!PopupMenu1) PopupMenu1 = std::make_shared<GifPopupMenu>(*this);
    POINT p{};
    ::GetCursorPos(&p);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &mi);
    const RECT r = w.bounds();
    // Only x comes from the rule, using the window's left edge and width and the left edge of the
    // monitor under the pointer; the menu opens at the pointer's height.
    PopupMenu1->Popup(w, core::GifPopupMenuX(r.left, r.right - r.left, mi.rcMonitor.left), p.y);
}

}  // namespace loopster
