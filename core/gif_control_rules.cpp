/*
 * Builds the submenu's enabled and checked flags from one snapshot of the windows and the
 * clipboard, and keeps the shown-GIF history free of duplicate names. Nothing here touches a
 * window: callers apply the returned flags and write any new history entry.
 */
#include "core/gif_control_rules.h"

#include "common/channel_commands.h"
#include "core/gif_menu_rules.h"

namespace core {

GIFAniMenuState GIFAniMenuStateOf(const GIFAniMenuInput& in) {
    GIFAniMenuState s;
    s.showCopyGIF = CopiedLinkItemEnabled(in.clipboardText, in.downLoadedGIFFile);
    bool anyShown = false;
    for (int n = 1; n <= 5; ++n) {
        s.topMostEnabled[n] = in.windowVisible[n];
        // Index 0 collects the others: it is enabled as soon as any window from 1 to 5 is on
        // screen.
        s.topMostEnabled[0] = s.topMostEnabled[0] || in.windowVisible[n];
        anyShown = anyShown || in.showChecked[n];
        s.changePicture[n] = in.showChecked[n];
        s.showCopyPicture[n] = in.showChecked[n] && s.showCopyGIF;
        // Checked but not on screen: the GIF is moving on the stage.
        s.stopMoveAnime[n] = in.showChecked[n] && !in.windowVisible[n];
        s.stopMovePicture[n] = s.stopMoveAnime[n];
    }
    s.hideOnNoConection = in.changeByWallPaperChecked;
    s.conectWallPaper = anyShown;
    s.panelSosaEnabled = in.fullScreenVisible;
    s.panelSosaChecked = in.panelVisible && !in.panelIconic;
    s.topMostMoveAnime = in.fullScreenVisible;
    // This is set after the loop, so index 0 follows the stage alone, not the windows.
    s.stopMoveAnime[0] = in.fullScreenVisible;
    return s;
}

ShowedGIFAniAdd AddShowedGIFAni(std::vector<ShowedGIFAniData>& history, std::u16string_view file) {
    for (std::size_t i = 0; i < history.size(); ++i) {
        // Names are compared exactly, case included; the first match wins and nothing is appended.
        if (history[i].FileName == file) return {i, false, history[i].TransparentColor};
    }
    history.push_back({std::u16string(file), common::channel::kDefaultColorKey});
    return {history.size() - 1, true, common::channel::kDefaultColorKey};
}

}  // namespace core
