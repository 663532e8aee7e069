// The one owner of Loopster's nine forms, created in their fixed order.
#pragma once
#include <windows.h>

#include <array>
#include <memory>

#include "platform/form.h"

namespace loopster {

class TLoopsterForm;
class TGIFForm;
class TSetMoveAnimeForm;
class TLoopsterFullScreenForm;
class TMsgBoxForm;
class TOperateMoveAnimeForm;

class LoopsterApp {
public:
    LoopsterApp();
    ~LoopsterApp();
    bool CreateForms();
    int Run();

    // The never-shown window that owns the dialogs and the stage. Windows keep an owner's owned windows
    // above it, so were window No1 their owner, those hidden forms would stand between it and the topmost
    // band and No1 could never be made topmost.
    platform::Form FormOwner;
    std::unique_ptr<TLoopsterForm> LoopsterForm;                 // No1, the main form
    std::array<std::unique_ptr<TGIFForm>, 4> LoopsterForms2to5;  // No2..No5
    std::unique_ptr<TSetMoveAnimeForm> SetMoveAnimeForm;
    std::unique_ptr<TLoopsterFullScreenForm> LoopsterFullScreenForm;
    std::unique_ptr<TMsgBoxForm> MsgBoxForm;
    std::unique_ptr<TOperateMoveAnimeForm> OperateMoveAnimeForm;
};

LoopsterApp& App();

}  // namespace loopster
