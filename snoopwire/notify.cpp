#include "notify.h"

#include <atomic>

#include "shared_state.h"

namespace snoopwire {
namespace {

// Registered once per process the hooks run in; the identifier is the same system-wide.
UINT NotificationMessage() {
    static std::atomic<UINT> message{0};
    UINT id = message.load(std::memory_order_relaxed);
    if (id == 0) {
        id = RegisterWindowMessageW(kNotificationMessageName);
        message.store(id, std::memory_order_relaxed);
    }
    return id;
}

// Top-level: not a child and parented by the desktop, which leaves out message-only windows (their
// parent is the message root), whose comings and goings nobody on screen can see.
bool IsTopLevel(HWND window) {
    if (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) return false;
    return GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

}  // namespace

void Notify(HWND window, SnoopwireEvent event) {
    const HWND receiver = Receiver();
    if (receiver == nullptr || window == nullptr || window == receiver) return;
    if (!IsTopLevel(window)) return;
    const UINT message = NotificationMessage();
    if (message == 0) return;
    PostMessageW(receiver, message, reinterpret_cast<WPARAM>(window), static_cast<LPARAM>(event));
}

}  // namespace snoopwire
