// The message loop of a program and the two waiting helpers every form uses.
#pragma once
#include <windows.h>

namespace platform {

// Sees every message taken from the queue before it is translated and dispatched; returns true when it
// consumed the message. One per thread (the program's application service).
using MessageFilter = bool (*)(MSG& msg, void* context);

class MessagePump {
public:
    static void SetFilter(MessageFilter filter, void* context);

    // Takes one message of any window from the queue and handles it; false when the queue is empty.
    static bool HandleMessage();
    // Handles every pending message, then returns.
    static void ProcessMessages();
    // Waits the given time while still handling messages, sleeping 10 ms between checks.
    static void WaitWhilePumping(DWORD milliseconds);
    // Runs until WM_QUIT; returns its exit code.
    static int Run();
    static bool Terminated();
};

// Elapsed milliseconds between two tick counts, whichever came first.
inline DWORD TickDiff(DWORD a, DWORD b) { return a > b ? a - b : b - a; }

}  // namespace platform
