#include "inkover/settings/print_form.h"

#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"

namespace inkover {

bool TPrintForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TPrintForm";
    a.caption = L"設定-Inkover";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.centred = true;
    a.clientWidth = 594;
    a.clientHeight = 390;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    if (!createForm(a)) return false;
    Settings = Config(App().InkoverMainForm->ConfigPath()).ReadIfExists(&core::ReadPrintFormSettings);
    return true;
}

}  // namespace inkover
