#include "loopster/other_forms.h"

namespace loopster {
namespace {
platform::FormArgs Centred(const wchar_t* cls, const wchar_t* caption, DWORD style, int w, int h, HWND owner) {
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
    return createForm(Centred(L"TSetMoveAnimeForm", L"移動アニメーションの設定",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 480, 420, owner));
}

bool TLoopsterFullScreenForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TLoopsterFullScreenForm";
    a.caption = L"LoopsterFullScreen";
    a.style = WS_POPUP;
    a.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT;
    // Every monitor, wherever the virtual desktop starts.
    const RECT desk = platform::VirtualDesktopRect();
    a.x = desk.left;
    a.y = desk.top;
    a.clientWidth = desk.right - desk.left;
    a.clientHeight = desk.bottom - desk.top;
    a.fill = RGB(0, 0, 0);
    a.owner = owner;
    if (!createForm(a)) return false;
    ::SetLayeredWindowAttributes(hwnd(), RGB(0, 0, 255), 0, LWA_COLORKEY);
    return true;
}

bool TOperateMoveAnimeForm::Create(HWND owner) {
    platform::FormArgs a = Centred(L"TOperateMoveAnimeForm", L"移動アニメーション操作パネル",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 297, 253, owner);
    a.fill = RGB(0, 0, 0);
    return createForm(a);
}

}  // namespace loopster
