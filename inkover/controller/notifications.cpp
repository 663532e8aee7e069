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

namespace inkover {

namespace cfg = common::cfg;

void TIconForm::ReceiveLoopsterNotification(const std::u16string& text) {
    const core::InkoverNotification note = core::ParseInkoverNotification(text);
    if (note.kind == core::InkoverNotificationKind::None) return;
    Mirror.showChecked = Options.gifShow;
    Mirror.topMostChecked = Options.gifTopMost;
    const core::NotificationActions act = core::ApplyInkoverNotification(note, Mirror);

    if (act.clickTopMostItem > 0) {
        // As a click on the topmost item No n: it toggles and tells Loopster the new state.
        const int n = act.clickTopMostItem;
        Mirror.topMostChecked[n] = !Mirror.topMostChecked[n];
        core::RestoreAllItemRule(Mirror.topMostChecked);
        SendText((Mirror.topMostChecked[n] ? L"TopMostON" : L"TopMostOFF") + std::to_wstring(n));
    }
    Options.gifShow = Mirror.showChecked;
    Options.gifTopMost = Mirror.topMostChecked;
    ShowGIFAniChecks();
    FollowLoopsterToggle(act.toggle);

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
    // What the toggled options do to the GIF windows, the z-order of a GIF window and the shown-GIF list
    // follow the GIF control and its list page; the mirror above already holds what they show.
}

}  // namespace inkover
