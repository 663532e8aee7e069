/*
 * Pure predicates that let the timers skip work. Each takes state the caller has already gathered
 * and says whether a system call or repositioning is needed, keeping no state of its own.
 */
#include "core/idle_tick.h"

namespace core {

bool ZOrderRepairNeeded(ZOrderWant want, const ZOrderNow& now, const void* wantedAbove, bool wantedAboveTopMost) {
    switch (want) {
        case ZOrderWant::TopMost:
            return !now.topMost || now.above != nullptr;
        case ZOrderWant::NotTopMost:
            return now.topMost;
        case ZOrderWant::Below:
            // A null wantedAbove always asks for repair, and so does a band mismatch. For example,
            // with above == wantedAbove, topMost false and wantedAboveTopMost true, the window is
            // still placed again.
            return wantedAbove == nullptr || now.above != wantedAbove || now.topMost != wantedAboveTopMost;
        case ZOrderWant::Bottom:
            return now.topMost || now.below != nullptr;
    }
    return true;
}

bool StepAsideMayAct(bool visible, bool topMost, bool steppedAside) {
    return (visible && topMost) || steppedAside;
}

bool PressNearMayAct(bool visible, bool colorKeyOn) {
    return visible || !colorKeyOn;
}

unsigned LoopsterTickInterval(const LoopsterTickWork& w) {
    const bool busy = w.wallPaperCheck || w.windowShown || w.steppedAside || w.timeMarks || w.stageShown ||
                      w.settingsDialogShown || w.controlPanelShown;
    return busy ? kLoopsterTickMs : kLoopsterRestingTickMs;
}

bool ForegroundNeedsLook(bool sameWindow, bool sameShownState, bool targetWithIcon, bool moved) {
    return !sameWindow || !sameShownState || (targetWithIcon && moved);
}

}  // namespace core
