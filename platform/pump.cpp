/*
 * Runs the thread's message loop on file-level state: a filter and its context, set through
 * SetFilter, plus a terminated flag and exit code that WM_QUIT sets. HandleMessage removes one
 * message, offers it to the filter, then records WM_QUIT or translates and dispatches it.
 * ProcessMessages, WaitWhilePumping and Run all drive HandleMessage and stop once the flag is set,
 * which nothing here clears.
 */
#include "platform/pump.h"

#include <mmsystem.h>

namespace platform {
namespace {
MessageFilter g_filter = nullptr;
void* g_filterContext = nullptr;
bool g_terminated = false;
int g_exitCode = 0;
}  // namespace

void MessagePump::SetFilter(MessageFilter filter, void* context) {
    g_filter = filter;
    g_filterContext = context;
}

bool MessagePump::HandleMessage() {
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    // The filter sees WM_QUIT too; if it consumes that message, the terminated flag is not set and
    // Run keeps going.
    if (g_filter && g_filter(msg, g_filterContext)) return true;
    if (msg.message == WM_QUIT) {
        g_terminated = true;
        g_exitCode = static_cast<int>(msg.wParam);
        return true;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

void MessagePump::ProcessMessages() {
    while (!g_terminated && HandleMessage()) {
    }
}

void MessagePump::WaitWhilePumping(DWORD milliseconds) {
    const DWORD start = ::timeGetTime();
    // Each pass drains the queue before sleeping 10 ms, so the wait can overrun by one sleep plus
    // the handling time.
    while (!g_terminated && TickDiff(::timeGetTime(), start) < milliseconds) {
        ProcessMessages();
        ::Sleep(10);
    }
}

int MessagePump::Run() {
    while (!g_terminated) {
        if (!HandleMessage()) ::WaitMessage();
    }
    return g_exitCode;
}

bool MessagePump::Terminated() { return g_terminated; }

}  // namespace platform
