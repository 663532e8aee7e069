#include "hooks.h"

#include <optional>

#include "notify.h"
#include "shared_state.h"

namespace snoopwire {
namespace {

// Set by the system in WM_WINDOWPOSCHANGED when the minimised/maximised state changed (Windows and
// Wine alike); not in the SDK headers.
constexpr UINT kSwpStateChanged = 0x8000;

std::optional<SnoopwireEvent> CbtEvent(int code) {
    switch (code) {
        case HCBT_ACTIVATE:
            return kSnoopwireActivate;
        case HCBT_MOVESIZE:
            return kSnoopwireMoveSize;
        case HCBT_DESTROYWND:
            return kSnoopwireDestroy;
        default:
            return std::nullopt;
    }
}

// While the user drags a window, every step changes its position; those steps are held back and the
// end of the drag is reported once (WM_EXITSIZEMOVE).
bool InUserMoveOrSize(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMOVESIZE) &&
           info.hwndMoveSize == window;
}

std::optional<SnoopwireEvent> WindowPosEvent(HWND window, const WINDOWPOS& pos) {
    if (pos.flags & SWP_HIDEWINDOW) return kSnoopwireHidden;
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE)) return std::nullopt;
    if (pos.flags & kSwpStateChanged) return kSnoopwireMinMax;
    // Pure z-order, activation and frame changes keep both flags: nothing moved.
    if ((pos.flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE)) return std::nullopt;
    if (InUserMoveOrSize(window)) return std::nullopt;
    return IsIconic(window) ? kSnoopwireMinMax : kSnoopwireMoved;
}

std::optional<SnoopwireEvent> WindowMessageEvent(const CWPRETSTRUCT& call) {
    switch (call.message) {
        case WM_WINDOWPOSCHANGED:
            if (call.lParam == 0) return std::nullopt;
            return WindowPosEvent(call.hwnd, *reinterpret_cast<const WINDOWPOS*>(call.lParam));
        case WM_EXITSIZEMOVE:
            return kSnoopwireMoved;
        default:
            return std::nullopt;
    }
}

}  // namespace

LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && Receiver() != nullptr) {
        if (const auto event = CbtEvent(code)) Notify(reinterpret_cast<HWND>(wParam), *event);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK CallWndRetProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && lParam != 0 && Receiver() != nullptr) {
        const auto& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (const auto event = WindowMessageEvent(call)) Notify(call.hwnd, *event);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace snoopwire
