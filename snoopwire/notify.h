// Posting one window event to the receiver.
#pragma once

#include <windows.h>

#include "snoopwire.h"

namespace snoopwire {

// Name of the notification message; the receiver registers the same name.
inline constexpr wchar_t kNotificationMessageName[] = L"Snoopwire_WindowEvent_Message_v1";

// Posts (never sends: this runs inside other programs' hooks) `event` about `window` to the receiver,
// when someone listens and `window` is a top-level window other than the receiver itself.
void Notify(HWND window, SnoopwireEvent event);

}  // namespace snoopwire
