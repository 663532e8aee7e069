// The two system-wide hook procedures. They run inside every hooked program, so they only look at the
// message at hand, post at most one notification and always pass the call on.
#pragma once

#include <windows.h>

namespace snoopwire {

// WH_CBT: activation, the end of a user's move or size, destruction.
LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);

// WH_CALLWNDPROCRET: what the CBT hook does not see -- moves and sizes made by programs
// (SetWindowPos, MoveWindow), minimising, maximising, restoring and hiding.
LRESULT CALLBACK CallWndRetProc(int code, WPARAM wParam, LPARAM lParam);

}  // namespace snoopwire
