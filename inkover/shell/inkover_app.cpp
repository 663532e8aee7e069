/*
 * Keeps the running program's single InkoverApp reachable through App(), with a global pointer set
 * by the constructor and cleared by the destructor. CreateForms loads the icons, makes a hidden
 * owner window and creates every form under it in a fixed order. It then wires the callbacks that
 * link forms to each other. Run shows the main form and enters the message pump.
 */
#include "inkover/shell/inkover_app.h"

#include "inkover/boards/desktop_board_form.h"
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/overlay/set_font_form.h"
#include "inkover/settings/print_form.h"
#include "inkover/shell/main_form.h"
#include "inkover/shell/version_form.h"
#include "platform/pump.h"
#include "platform/window.h"

namespace inkover {
namespace {
InkoverApp* g_app = nullptr;
}

// App() dereferences the global, so it may be called only while an InkoverApp exists.
InkoverApp& App() {
    return *g_app;
}

InkoverApp::InkoverApp() {
    g_app = this;
}

InkoverApp::~InkoverApp() {
    g_app = nullptr;
    if (owner_) ::DestroyWindow(owner_);
}

bool InkoverApp::CreateForms() {
    HINSTANCE inst = ::GetModuleHandleW(nullptr);
    // Both icons come from resource 1; LR_SHARED leaves their lifetime to the system.
    icon_ = static_cast<HICON>(
        ::LoadImageW(inst, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    iconSmall_ = static_cast<HICON>(::LoadImageW(inst, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON),
                                                 ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    // The application's hidden owner window: the forms it owns stay off the taskbar.
    platform::WindowClassArgs wc;
    wc.className = L"TInkoverApplication";
    wc.icon = icon_;
    wc.iconSmall = iconSmall_;
    platform::RegisterWindowClass(wc);
    owner_ = ::CreateWindowExW(0, L"TInkoverApplication", L"Inkover", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               inst, nullptr);
    if (!owner_) return false;

    InkoverMainForm = std::make_unique<TInkoverMainForm>();
    // The first form that fails stops creation and returns false; the forms made before it stay.
    if (!InkoverMainForm->Create(owner_, icon_, iconSmall_)) return false;
    InkoverCanvasForm = std::make_unique<TInkoverCanvasForm>();
    if (!InkoverCanvasForm->Create(owner_)) return false;
    SetFontForm = std::make_unique<TSetFontForm>();
    if (!SetFontForm->Create(owner_)) return false;
    PrintForm = std::make_unique<TPrintForm>();
    if (!PrintForm->Create(owner_)) return false;
    IconForm = std::make_unique<TIconForm>();
    if (!IconForm->Create(owner_)) return false;
    VersionForm = std::make_unique<TVersionForm>();
    if (!VersionForm->Create(owner_)) return false;
    VersionForm->EnableMainTimer = [this](bool on) { InkoverMainForm->EnableTimer1(on); };
    // The print page prints what the overlay's screen capture gives (the selection or the whole memo).
    PrintForm->SaveToBitmap = [this](bool isAll) {
        core::ArgbBitmap picture;
        // On a failed capture the print page gets an empty bitmap rather than a partly filled one.
        if (!InkoverCanvasForm->SaveToBitmap(isAll, picture)) picture = core::ArgbBitmap();
        return picture;
    };
    DeskTopBoardForm = std::make_unique<TDeskTopBoardForm>();
    // The desktop board form comes last, and its result is the result of CreateForms.
    return DeskTopBoardForm->Create(owner_);
}

int InkoverApp::Run() {
    // The main form's onShow runs its start-up while IsStart is set.
    InkoverMainForm->show();
    return platform::MessagePump::Run();
}

}  // namespace inkover
