// The receiving window, seen alike by every process the hooks run in.
#pragma once

#include <windows.h>

namespace snoopwire {

// The window notifications go to; 0 while nobody listens.
HWND Receiver();

// Directs notifications to `receiver` and records the calling process as their owner.
void SetReceiver(HWND receiver);

// Stops notifications, but only when the calling process is the one that directed them, so that a
// process ending does not silence a receiver set by another.
void ClearReceiverIfOwned();

}  // namespace snoopwire
