#include "inkover/settings/print_form.h"

#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"

namespace inkover {

bool TPrintForm::Create(HWND owner) {
    constexpr int kWidth = 594, kHeight = 390;
    const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
    platform::FormArgs a;
    a.className = L"TPrintForm";
    a.caption = L"設定-Inkover";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.x = (sw - kWidth) / 2;
    a.y = (sh - kHeight) / 2;
    a.clientWidth = kWidth;
    a.clientHeight = kHeight;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    if (!createForm(a)) return false;
    Config config(App().InkoverMainForm->ConfigPath());
    if (config.Exists()) Settings = ReadPrintFormSettings(config.Read());
    return true;
}

}  // namespace inkover
