#include "inkover/shell/version_form.h"

namespace inkover {

bool TVersionForm::Create(HWND owner) {
    constexpr int kWidth = 340, kHeight = 182;
    const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
    platform::FormArgs a;
    a.className = L"TVersionForm";
    a.caption = L"Inkoverのバージョン情報";
    a.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    a.exStyle = WS_EX_TOPMOST;
    a.x = (sw - kWidth) / 2;
    a.y = (sh - kHeight) / 2;
    a.clientWidth = kWidth;
    a.clientHeight = kHeight;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    return createForm(a);
}

}  // namespace inkover
