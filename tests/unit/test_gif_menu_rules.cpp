/*
 * Tests the pure decision functions behind GIF file drops, the GIF popup menu's position and
 * copied-link item, and hiding topmost windows while a menu is open. Each test feeds rows of
 * inputs to one function and compares the result, so the rules are checked without real windows,
 * menus or clocks.
 */
#include "core/gif_menu_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using core::StepAsideAction;
using core::StepAsideWindow;

TEST(GifDrop, OnlyLowerCaseGifExtensionIsTaken) {
    const struct {
        std::u16string name;
        bool taken;
    } cases[] = {
        {u"C:\\a\\b.gif", true},
        {u"C:\\a\\b.GIF", false},
        {u"C:\\a\\b.Gif", false},
        {u"C:\\a\\b.png", false},
        {u"C:\\a\\b.gif.txt", false},
        {u".gif", true},
        {u"gif", false},
        {u"", false},
        {u"C:\\アニメ\\猫.gif", true},
        {u"C:\\a\\bgif", false},
    };
    for (const auto& c : cases) {
        // Only names ending in lower-case ".gif" pass: ".gif" alone is taken, while "gif" and
        // "bgif" without the dot are not. Non-ASCII folders and names are accepted as long as the
        // ending matches. The failure message converts each char16_t to char, so non-ASCII names
        // print garbled there.
        EXPECT_EQ(core::IsDroppedGifName(c.name), c.taken) << std::string(c.name.begin(), c.name.end());
    }
}

TEST(GifPopupMenu, OpensRightOfWindowsNearTheMonitorsLeftEdge) {
    const struct {
        int left, width, monitorLeft, x;
    } cases[] = {
        {0, 200, 0, 200},
        {449, 100, 0, 549},
        {450, 100, 0, 0},
        {1000, 300, 0, 550},
        {1920 + 449, 80, 1920, 1920 + 529},
        {1920 + 450, 80, 1920, 1920},
        {-100, 207, -1280, -550},
        {-1280 + 10, 207, -1280, -1280 + 217},
    };
    for (const auto& c : cases) {
        // The expected values follow one rule. When left is less than 450 pixels right of
        // monitorLeft, x is left + width (449 + 100 = 549); otherwise x is left - 450 (1000 - 450
        // = 550). The offset is taken from monitorLeft, so on a monitor at -1280, -100 is 1180
        // away and gives -550.
        EXPECT_EQ(core::GifPopupMenuX(c.left, c.width, c.monitorLeft), c.x) << c.left << " " << c.monitorLeft;
    }
}

TEST(GifPopupMenu, CopiedLinkItemWantsANewHttpText) {
    EXPECT_TRUE(core::CopiedLinkItemEnabled(u"http://a/b.gif", u""));
    EXPECT_TRUE(core::CopiedLinkItemEnabled(u"https://a/b.gif", u"http://a/b.gif"));
    EXPECT_FALSE(core::CopiedLinkItemEnabled(u"http://a/b.gif", u"http://a/b.gif"));
    EXPECT_FALSE(core::CopiedLinkItemEnabled(u"HTTP://a/b.gif", u""));
    EXPECT_FALSE(core::CopiedLinkItemEnabled(u" http://a/b.gif", u""));
    EXPECT_FALSE(core::CopiedLinkItemEnabled(u"", u""));
}

TEST(StepAside, TopmostWindowsUnderThePointerHideWhileAMenuIsOpen) {
    const struct {
        bool ofInkover;
        StepAsideWindow w;
        StepAsideAction action;
    } cases[] = {
        // visible, topMost, isActiveForm, pointerInside, steppedAside
        {false, {true, true, false, true, false}, StepAsideAction::Hide},
        {true,
         {true, true, true, true, false},
         StepAsideAction::Hide},  // Inkover's menu: even the active one
        {false, {true, true, true, true, false}, StepAsideAction::None},    // its own menu is open on it
        {false, {true, false, false, true, false}, StepAsideAction::None},  // not topmost
        {false, {true, true, false, false, false}, StepAsideAction::None},  // pointer elsewhere
        {false, {false, true, false, true, true}, StepAsideAction::None},   // already aside
    };
    for (const auto& c : cases) {
        // The first argument is true here, as in a menu being open. Only a visible, topmost,
        // unmarked window under the pointer is hidden. An active window is spared unless ofInkover
        // is set.
        EXPECT_EQ(core::DecideStepAside(true, c.ofInkover, c.w), c.action);
    }
}

TEST(StepAside, WindowsComeBackOnceNoMenuIsOpen) {
    // With no menu open, a window that is marked as stepped aside and is now invisible is shown
    // again.
    EXPECT_EQ(core::DecideStepAside(false, false, {false, true, false, true, true}),
              StepAsideAction::ShowAgain);
    // Hidden without stepping aside (by "隠す" or a command): stays hidden.
    EXPECT_EQ(core::DecideStepAside(false, false, {false, true, false, true, false}), StepAsideAction::None);
    // Shown again meanwhile: the stale mark must go, or a later hide would be undone.
    EXPECT_EQ(core::DecideStepAside(false, false, {true, true, false, true, true}),
              StepAsideAction::ClearMark);
    // A visible, unmarked window needs nothing even when ofInkover is set.
    EXPECT_EQ(core::DecideStepAside(false, true, {true, true, false, true, false}), StepAsideAction::None);
}

TEST(StepAside, MenuMarksLapseAfterTenSecondsAcrossTheTickWrap) {
    // A mark lapses once now - mark reaches 10000 in unsigned 32-bit ticks: 1000 to 10999 is 9999,
    // and 1000 to 11000 is exactly 10000. A mark of 0 is expected never to lapse, even 50000
    // later.
    EXPECT_FALSE(core::PopupMenuMarkExpired(0, 50000));
    EXPECT_FALSE(core::PopupMenuMarkExpired(1000, 10999));
    EXPECT_TRUE(core::PopupMenuMarkExpired(1000, 11000));
    // Across the wrap, 0xFFFFF000 to 0x1000 is 0x2000 = 8192 ticks, still live. The next case,
    // 0x3000 + 5000 = 17288, is past the limit.
    EXPECT_FALSE(core::PopupMenuMarkExpired(0xFFFFF000u, 0x00001000u));
    EXPECT_TRUE(core::PopupMenuMarkExpired(0xFFFFF000u, 0x00002000u + 5000));
}

}  // namespace
