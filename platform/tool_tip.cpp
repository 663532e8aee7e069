/*
 * Creates a tooltip window on the first add and then registers each control with it as a tool. The
 * destructor destroys that window.
 */
#include "platform/tool_tip.h"

#include <commctrl.h>

namespace platform {

ToolTip::~ToolTip() {
    if (tip_) ::DestroyWindow(tip_);
}

void ToolTip::add(HWND owner, HWND control, const std::wstring& text) {
    if (!control) return;
    if (!tip_) {
        // Topmost like the palette it serves, or it would show under it.
        tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, ::GetModuleHandleW(nullptr),
                                 nullptr);
        if (!tip_) return;
    }
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    // TTF_IDISHWND makes uId the control's handle. TTF_SUBCLASS lets the tooltip watch the
    // control's mouse messages itself, so nothing has to relay them.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = owner;
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    ti.lpszText = const_cast<wchar_t*>(text.c_str());  // copied by the tooltip
    ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace platform
