// Loopster's notifications, received by the settings window and acted on here: the mirror of Loopster's
// windows is brought up to date and the menu items that follow it change with it.
#include <windows.h>

#include <string>

#include "common/config_keys.h"
#include "core/inkover_notification.h"
#include "inkover/controller/icon_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/config.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/clipboard_text.h"
#include "platform/pump.h"
#include "platform/text_convert.h"

namespace inkover {

namespace cfg = common::cfg;

void TIconForm::ReceiveLoopsterNotification(const std::u16string& text) {
    const core::InkoverNotification note = core::ParseInkoverNotification(text);
    if (note.kind == core::InkoverNotificationKind::None) return;
    Mirror.showChecked = Options.gifShow;
    Mirror.topMostChecked = Options.gifTopMost;
    const core::NotificationActions act = core::ApplyInkoverNotification(note, Mirror);

    Options.gifShow = Mirror.showChecked;
    Options.gifTopMost = Mirror.topMostChecked;
    ShowGIFAniChecks();
    // As a click on the topmost item No n: it toggles, re-orders the window and tells Loopster.
    if (act.clickTopMostItem > 0) MenuGIFAniTopMostClick(act.clickTopMostItem);
    FollowLoopsterToggle(act.toggle);
    if (act.aniFormTopMost > 0) AniFormTopMost(act.aniFormTopMost);
    if (act.addShowedGIFAni > 0)
        AddShowedGIFAni(platform::ToWide(Mirror.gifAniFile[act.addShowedGIFAni]), act.addShowedGIFAni);

    if (act.writeShowedTransparentColor >= 0 &&
        act.writeShowedTransparentColor < static_cast<int>(Mirror.history.size())) {
        const int index = act.writeShowedTransparentColor;
        const auto color = static_cast<std::int32_t>(Mirror.history[index].TransparentColor);
        Config(App().InkoverMainForm->ConfigPath()).Update([&](core::IniDocument& doc) {
            doc.WriteInteger(cfg::sec::GIFAni, cfg::Numbered(cfg::key::ShowedTransparentColor, index), color);
        });
    }
    if (act.openShowedGIFAniPage) App().PrintForm->ShowPage(TPrintForm::TabItemGIFAni);
    if (act.takeDownloadedFromClipboard) DownLoadedGIFFile = platform::ClipboardText(hwnd());
    if (act.processMessages) platform::MessagePump::ProcessMessages();
}

}  // namespace inkover
