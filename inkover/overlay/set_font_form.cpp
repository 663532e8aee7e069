#include "inkover/overlay/set_font_form.h"

namespace inkover {

bool TSetFontForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TSetFontForm";
    a.caption = L"フォントの設定";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.clientWidth = 420;
    a.clientHeight = 300;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    return createForm(a);
}

}  // namespace inkover
