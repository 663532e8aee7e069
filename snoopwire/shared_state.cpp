#include "shared_state.h"

namespace snoopwire {
namespace {

// A shared image section (marked SHARED in snoopwire.def): every process that maps this library sees
// the same two values without opening any named object, whatever its integrity level. The values must
// be initialised for the linker to keep them in the section.
__attribute__((section(".shared"), shared)) HWND volatile g_receiver = nullptr;
__attribute__((section(".shared"), shared)) DWORD volatile g_ownerProcess = 0;

}  // namespace

HWND Receiver() {
    return g_receiver;
}

void SetReceiver(HWND receiver) {
    g_ownerProcess = GetCurrentProcessId();
    InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&g_receiver), receiver);
}

void ClearReceiverIfOwned() {
    if (g_ownerProcess != GetCurrentProcessId()) return;
    InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&g_receiver), nullptr);
    g_ownerProcess = 0;
}

}  // namespace snoopwire
