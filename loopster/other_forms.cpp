/*
 * Builds the move-animation settings dialog's window through Centred, which fills FormArgs for a
 * centred, DPI-scaled, sky-blue popup of a given client size.
 */
#include "loopster/other_forms.h"

namespace loopster {
namespace {
platform::FormArgs Centred(const wchar_t* cls, const wchar_t* caption, DWORD style, int w, int h,
                           HWND owner) {
    platform::FormArgs a;
    a.className = cls;
    a.caption = caption;
    a.style = style;
    a.clientWidth = w;
    a.clientHeight = h;
    a.centred = true;
    a.scaled = true;
    a.fill = platform::kSkyBlue;
    a.owner = owner;
    return a;
}
}  // namespace

bool TSetMoveAnimeForm::Create(HWND owner) {
    // The client area is 480 by 420, and the window is owned by the given window.
    return createForm(Centred(L"TSetMoveAnimeForm", L"移動アニメーションの設定",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 480, 420, owner));
}

}  // namespace loopster
