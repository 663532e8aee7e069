// Inkover's entry point: single instance, the forms in their order, the message loop.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "inkover/shell/application_service.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/texts.h"
#include "platform/gdiplus_session.h"
#include "platform/handles.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    inkover::TFMXApplicationService::Install();

    // Held until the process ends; never released.
    platform::UniqueKernelHandle mutex(::CreateMutexW(nullptr, FALSE, L"InkoverMutex"));
    if (mutex && ::WaitForSingleObject(mutex.get(), 0) == WAIT_TIMEOUT) {
        ::MessageBoxW(nullptr, inkover::texts::kAlreadyRunning, inkover::texts::kCaption,
                      MB_TOPMOST | MB_ICONINFORMATION);
        return 0;
    }

    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    platform::GdiplusSession gdiplus;

    inkover::InkoverApp app;
    if (!app.CreateForms()) return 1;
    return app.Run();
}
