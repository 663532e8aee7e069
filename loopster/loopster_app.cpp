/*
 * Holds the single LoopsterApp behind App() and builds its forms in a fixed order: the main form,
 * the GIF windows 2 to 5, then a hidden owner window and the four forms it owns. The constructor
 * sets the pointer and the destructor clears it, so App() is valid only while a LoopsterApp lives.
 * Run dereferences LoopsterForm, so CreateForms must succeed first.
 */
#include "loopster/loopster_app.h"

#include "loopster/gif_form.h"
#include "loopster/msg_box_form.h"
#include "loopster/move_anime_stage.h"
#include "loopster/operate_move_anime_form.h"
#include "loopster/other_forms.h"
#include "platform/pump.h"

namespace loopster {
namespace {
LoopsterApp* g_app = nullptr;
}

LoopsterApp& App() {
    return *g_app;
}

LoopsterApp::LoopsterApp() {
    g_app = this;
}
LoopsterApp::~LoopsterApp() {
    g_app = nullptr;
}

bool LoopsterApp::CreateForms() {
    LoopsterForm = std::make_unique<TLoopsterForm>();
    if (!LoopsterForm->CreateMain()) return false;
    // Window n goes into slot n - 2. For example, n = 4 lands in slot 2.
    for (int n = 2; n <= 5; ++n) {
        auto& form = LoopsterForms2to5[n - 2];
        form = std::make_unique<TGIFForm>();
        if (!form->Create(n)) return false;
    }
    platform::FormArgs ownerArgs;
    ownerArgs.className = L"LoopsterFormOwner";
    ownerArgs.caption = L"Loopster";
    ownerArgs.clientWidth = ownerArgs.clientHeight = 1;
    // The owner window must exist before the four forms below, since each of them takes its
    // handle. The first failure returns false and leaves the forms already made in place.
    if (!FormOwner.createForm(ownerArgs)) return false;
    HWND owner = FormOwner.hwnd();
    SetMoveAnimeForm = std::make_unique<TSetMoveAnimeForm>();
    if (!SetMoveAnimeForm->Create(owner)) return false;
    LoopsterFullScreenForm = std::make_unique<TLoopsterFullScreenForm>();
    if (!LoopsterFullScreenForm->Create(owner)) return false;
    MsgBoxForm = std::make_unique<TMsgBoxForm>();
    if (!MsgBoxForm->Create(owner)) return false;
    OperateMoveAnimeForm = std::make_unique<TOperateMoveAnimeForm>();
    return OperateMoveAnimeForm->Create(owner);
}

int LoopsterApp::Run() {
    LoopsterForm->StartUp();
    return platform::MessagePump::Run();
}

}  // namespace loopster
