// Loopster's entry point: the nine forms in their order, then the message loop.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "loopster/loopster_app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    loopster::LoopsterApp app;
    if (!app.CreateForms()) return 1;
    return app.Run();
}
