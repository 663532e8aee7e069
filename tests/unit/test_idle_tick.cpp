#include <gtest/gtest.h>

#include "core/gif_menu_rules.h"
#include "core/idle_tick.h"

namespace {

int a, b;  // two windows, by address
const void* const A = &a;
const void* const B = &b;

TEST(IdleTick, ZOrderRepairRunsExactlyWhenTheOrderIsWrong) {
    using W = core::ZOrderWant;
    struct Case {
        W want;
        core::ZOrderNow now;
        const void* above;
        bool aboveTopMost;
        bool repair;
    } const cases[] = {
        {W::TopMost, {true, nullptr}, nullptr, false, false},  // first of all already
        {W::TopMost, {true, A}, nullptr, false, true},         // topmost, but another topmost window is over it
        {W::TopMost, {false, nullptr}, nullptr, false, true},  // first, but not in the topmost band
        {W::TopMost, {false, A}, nullptr, false, true},
        {W::NotTopMost, {false, A}, nullptr, false, false},
        {W::NotTopMost, {false, nullptr}, nullptr, false, false},
        {W::NotTopMost, {true, nullptr}, nullptr, false, true},
        {W::NotTopMost, {true, A}, nullptr, false, true},
        {W::Below, {false, A}, A, false, false},  // right below it, both out of the topmost band
        {W::Below, {true, A}, A, true, false},    // right below it, both topmost
        {W::Below, {false, B}, A, false, true},   // below another window
        {W::Below, {false, nullptr}, A, false, true},  // first of all
        {W::Below, {false, A}, A, true, true},    // under it, but left out of its topmost band
        {W::Below, {true, A}, A, false, true},    // under it, but still topmost over a normal window
        {W::Below, {false, nullptr}, nullptr, false, true},  // no window given: always placed
        {W::Bottom, {false, A, nullptr}, nullptr, false, false},  // last of all already
        {W::Bottom, {false, nullptr, nullptr}, nullptr, false, false},  // the only window
        {W::Bottom, {false, A, B}, nullptr, false, true},      // another window under it
        {W::Bottom, {true, A, nullptr}, nullptr, false, true},  // last, but topmost
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::ZOrderRepairNeeded(c.want, c.now, c.above, c.aboveTopMost), c.repair)
            << static_cast<int>(c.want) << " topMost=" << c.now.topMost << " above=" << c.now.above;
    }
}

// Skipping the menu look-up for a window is safe: whatever the menus, the pointer and the active window,
// the step-aside rule does nothing for it; and where the tick is not skipped, some case does act.
TEST(IdleTick, StepAsideIsSkippedOnlyWhereItCannotAct) {
    for (int bits = 0; bits < 8; ++bits) {
        const bool visible = bits & 1, topMost = bits & 2, steppedAside = bits & 4;
        bool anyAction = false;
        for (int ctx = 0; ctx < 16; ++ctx) {
            const bool menuOpen = ctx & 1, ofInkover = ctx & 2;
            const core::StepAsideWindow w{visible, topMost, (ctx & 4) != 0, (ctx & 8) != 0, steppedAside};
            anyAction = anyAction || core::DecideStepAside(menuOpen, ofInkover, w) != core::StepAsideAction::None;
        }
        EXPECT_EQ(core::StepAsideMayAct(visible, topMost, steppedAside), anyAction)
            << "visible=" << visible << " topMost=" << topMost << " steppedAside=" << steppedAside;
    }
}

TEST(IdleTick, PressNearAndForegroundLooks) {
    struct Press {
        bool visible, keyOn, mayAct;
    } const presses[] = {{false, true, false}, {true, true, true}, {false, false, true}, {true, false, true}};
    for (const Press& p : presses) EXPECT_EQ(core::PressNearMayAct(p.visible, p.keyOn), p.mayAct);

    struct Look {
        bool same, sameShown, target, moved, look;
    } const looks[] = {
        {true, true, false, false, false},  // the same window, as it was: nothing new to see
        {true, true, false, true, false},   // a window without the icon moved: still nothing to do
        {true, true, true, false, false},   // the target with the icon where it was
        {true, true, true, true, true},     // ... and after it moved: the icon follows
        {false, true, false, false, true},  // another window
        {true, false, false, false, true},  // shown or hidden, minimised or restored
        {false, false, true, true, true},
    };
    for (const Look& l : looks)
        EXPECT_EQ(core::ForegroundNeedsLook(l.same, l.sameShown, l.target, l.moved), l.look)
            << l.same << l.sameShown << l.target << l.moved;
}

// Loopster's timer rests only when nothing at all is left for it; any single piece of work keeps it at
// the full pace.
TEST(IdleTick, LoopsterTimerRestsOnlyWithNothingToDo) {
    using W = core::LoopsterTickWork;
    struct Case {
        const char* what;
        W work;
        unsigned pace;
    } const cases[] = {
        {"nothing", {}, core::kLoopsterRestingTickMs},
        {"wallpaper sets followed", {.wallPaperCheck = true}, core::kLoopsterTickMs},
        {"a window shown", {.windowShown = true}, core::kLoopsterTickMs},
        {"a window stepped aside", {.steppedAside = true}, core::kLoopsterTickMs},
        {"a time-out pending", {.timeMarks = true}, core::kLoopsterTickMs},
        {"the stage shown", {.stageShown = true}, core::kLoopsterTickMs},
        {"the moving-animation settings dialog shown", {.settingsDialogShown = true}, core::kLoopsterTickMs},
        {"the control panel shown or hidden by the pointer", {.controlPanelShown = true}, core::kLoopsterTickMs},
        {"all of it", {true, true, true, true, true, true}, core::kLoopsterTickMs},
    };
    for (const Case& c : cases) EXPECT_EQ(core::LoopsterTickInterval(c.work), c.pace) << c.what;
    // Resting is slower, but still often enough for the 3 s wallpaper check's granularity.
    EXPECT_GT(core::kLoopsterRestingTickMs, core::kLoopsterTickMs);
    EXPECT_LE(core::kLoopsterRestingTickMs, 1000u);
}

}  // namespace
