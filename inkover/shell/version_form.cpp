#include "inkover/shell/version_form.h"

namespace inkover {

bool TVersionForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TVersionForm";
    a.caption = L"Inkoverのバージョン情報";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.exStyle = WS_EX_TOPMOST;
    a.centred = true;
    a.clientWidth = 340;
    a.clientHeight = 182;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    return createForm(a);
}

}  // namespace inkover
