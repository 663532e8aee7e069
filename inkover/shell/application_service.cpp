#include "inkover/shell/application_service.h"

#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"
#include "platform/pump.h"

namespace inkover {

void TFMXApplicationService::Install() { platform::MessagePump::SetFilter(&HandleMessage, nullptr); }

bool TFMXApplicationService::HandleMessage(MSG& msg, void*) {
    TInkoverMainForm* main = App().InkoverMainForm.get();
    if (!main) return false;
    const UINT hookMsg = main->CBTHookMsg();
    if (hookMsg == 0 || msg.message != hookMsg) return false;
    // Never translated or dispatched; dropped while ending or while the icon is being re-placed.
    if (!main->EndByMenu && !main->AWIconShow_Hiding) {
        main->HookNotification(reinterpret_cast<HWND>(msg.wParam), msg.lParam);
    }
    return true;
}

}  // namespace inkover
