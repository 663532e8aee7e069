// What the 200 ms timers of both programs may leave out on a tick: a duty whose preconditions cannot
// hold makes no system call, and a window already where it belongs is not placed again.
#pragma once

namespace core {

// Where a window is in the z-order now: in the topmost band or not, the window right above it (null when
// it is the first of all) and the one right below it (null when it is the last).
struct ZOrderNow {
    bool topMost = false;
    const void* above = nullptr;
    const void* below = nullptr;
};
enum class ZOrderWant {
    TopMost,     // first of all, in the topmost band
    NotTopMost,  // out of the topmost band (where in the rest does not matter)
    Below,       // right below a given window, in that window's band
    Bottom,      // last of all, out of the topmost band
};
// True when the window is not yet where it is wanted, so the timer must place it. For Below: the window
// wanted above it, and whether that one is topmost (a window placed below a topmost one becomes topmost).
bool ZOrderRepairNeeded(ZOrderWant want, const ZOrderNow& now, const void* wantedAbove = nullptr,
                        bool wantedAboveTopMost = false);

// Loopster: a GIF window can step aside from a menu only when it is shown and topmost, and come back
// (or lose its mark) only when it stepped aside: with none of that, the menus need not be looked for.
bool StepAsideMayAct(bool visible, bool topMost, bool steppedAside);
// Loopster: a press near a window can only matter when the window is shown, and the release only
// when its colour key is off.
bool PressNearMayAct(bool visible, bool colorKeyOn);

// Loopster: what its timer may have to do on the coming ticks. With none of it the timer rests: it ticks
// seldom, and whatever makes work for it (a command of Inkover's, a window or the stage shown, a menu,
// a hint, a colour pick or the moving-animation settings dialog begun) wakes it to the full pace at once.
struct LoopsterTickWork {
    bool wallPaperCheck = false;  // sets tied to wallpapers, followed by the option
    bool windowShown = false;     // a GIF window shown: presses near it, menus it steps aside for
    bool steppedAside = false;    // a window hidden for a menu, to come back
    bool timeMarks = false;       // a hint, a menu mark, a colour pick or a corner capture waiting for its time-out
    bool stageShown = false;      // moving animations stepping
    bool settingsDialogShown = false;  // the moving-animation settings dialog open: corner captures may begin
    bool controlPanelShown = false;  // the control panel shown, or hidden until the pointer comes back to it
};
inline constexpr unsigned kLoopsterTickMs = 200;
inline constexpr unsigned kLoopsterRestingTickMs = 1000;
unsigned LoopsterTickInterval(const LoopsterTickWork& work);

// Inkover: the foreground window of a program without window notifications is looked at again when it
// is another window, when it was shown or hidden, minimised or restored since, or when it is the
// target that carries the icon and it moved (the icon follows it).
bool ForegroundNeedsLook(bool sameWindow, bool sameShownState, bool targetWithIcon, bool moved);

}  // namespace core
