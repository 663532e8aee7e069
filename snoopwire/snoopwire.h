// Snoopwire.dll: tells one window of the main program when top-level windows of any 32-bit program are
// activated, moved, sized, minimised, restored, hidden or destroyed.
//
// Calling convention: __stdcall (WINAPI). The export table carries the undecorated names
// StartCBTHook, StopCBTHook and GetCBTHookMsgString (snoopwire.def); the import library maps the
// decorated i686 symbols onto them, so a program may also find them with GetProcAddress by plain name.
//
// Delivery: while the hooks are installed, the message registered under GetCBTHookMsgString() is
// posted to the window given to StartCBTHook, with
//   wParam = the top-level window concerned,
//   lParam = one of the event codes below.
#pragma once

#include <windows.h>

#ifdef SNOOPWIRE_BUILDING
#define SNOOPWIRE_API
#else
#define SNOOPWIRE_API __declspec(dllimport)
#endif

// Event codes (lParam). The first three are the CBT hook codes themselves.
enum SnoopwireEvent : int {
    kSnoopwireMoveSize = 0,  // HCBT_MOVESIZE: the user moved or sized the window
    kSnoopwireDestroy = 4,   // HCBT_DESTROYWND: the window is being destroyed
    kSnoopwireActivate = 5,  // HCBT_ACTIVATE: the window is being activated
    kSnoopwireHidden = 100,  // the window was hidden
    kSnoopwireMoved = 200,   // the window's position or size changed
    kSnoopwireMinMax = 300,  // the window was minimised, maximised or restored
};

extern "C" {

// Installs the system-wide hooks and directs the notifications to `receiver`. Calling it again
// re-targets the notifications without installing a second set of hooks. Returns FALSE, with nothing
// left installed, when `receiver` is not a window or a hook cannot be set.
SNOOPWIRE_API BOOL WINAPI StartCBTHook(HWND receiver);

// Removes the hooks; nothing is posted afterwards. Safe to call twice or without StartCBTHook.
SNOOPWIRE_API void WINAPI StopCBTHook(void);

// Name of the notification message, for RegisterWindowMessageW; valid while the library is loaded.
SNOOPWIRE_API LPCWSTR WINAPI GetCBTHookMsgString(void);
}
