/*
 * Tests the placement rules for an icon set beside a window's caption buttons. It covers how many
 * caption buttons are shown, judged from their state bits, and where the icon goes: left of those
 * buttons in the title bar, or near the window's top-right corner when there is no usable title
 * bar. It also covers which window classes get no icon, how a drag changes the stored offset, and
 * where the hint shows. Each test feeds fixed inputs to one core function and compares the result
 * with hand-worked values.
 */
#include "core/aw_icon_placement.h"

#include <gtest/gtest.h>

namespace {
constexpr std::uint32_t kInvisible = 0x8000, kOffscreen = 0x10000, kUnavailable = 0x1, kPressed = 0x8;

TEST(CaptionButtonCount, CountsButtonsNotExactlyHidden) {
    struct Case {
        std::array<std::uint32_t, 4> states;  // minimise, maximise, help, close
        int expected;
    };
    // By these cases a button is hidden when its state is kInvisible, kOffscreen or both together;
    // any other value counts as shown, kInvisible|kUnavailable included, as do kUnavailable and
    // kPressed alone.
    const Case cases[] = {
        {{0, 0, kInvisible, 0}, 3},           // the usual window: no help button
        {{0, kInvisible, kInvisible, 0}, 2},  // maximise and help hidden
        {{kInvisible, kOffscreen, kInvisible | kOffscreen, 0}, 1},
        {{kInvisible, kInvisible, kInvisible, kInvisible}, 0},
        {{0, 0, 0, 0}, 4},
        {{kUnavailable, 0, kInvisible, 0}, 3},                      // greyed out is still shown
        {{kInvisible | kUnavailable, 0, kInvisible, kPressed}, 3},  // only the exact values count
    };
    for (const Case& c : cases) EXPECT_EQ(core::CaptionButtonCount(c.states), c.expected);
}

TEST(AWIconPosition, LeftOfTheCaptionButtonsOrNearTheTopRightCorner) {
    struct Case {
        core::AWIconAnchor anchor;
        int posX;
        core::Point expected;
    };
    const core::Rect window{100, 200, 900, 700};
    const core::Rect bar{108, 208, 892, 238};
    // With a title bar, x is bar.right minus 36 per shown button, minus 140 (the form width the
    // expectations assume for kAWIconFormWidth), minus posX; y is bar.top. For three buttons that
    // is 892 - 108 - 140 = 644. Without a title bar the bar and button count are ignored: x is
    // window.right - 100 - 140 - posX and y is window.top + 5.
    const Case cases[] = {
        {{true, bar, window, 36, 3}, 0, {892 - 108 - 140, 208}},
        {{true, bar, window, 36, 2}, 0, {892 - 72 - 140, 208}},
        {{true, bar, window, 36, 2}, 40, {892 - 72 - 140 - 40, 208}},
        {{false, bar, window, 36, 3}, 0, {900 - 100 - 140, 205}},
        {{false, {}, window, 36, 0}, 25, {900 - 100 - 140 - 25, 205}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::AWIconPosition(c.anchor, core::kAWIconFormWidth, c.posX), c.expected);
}

// Both flags must be true and the bar must have a non-zero width and height; a zero in either
// dimension alone is enough to refuse.
TEST(AWIconPosition, TitlebarNeedsSystemMenuCaptionAndANonEmptyBar) {
    const core::Rect bar{0, 0, 300, 30};
    EXPECT_TRUE(core::HasTitlebarForIcon(true, true, bar));
    EXPECT_FALSE(core::HasTitlebarForIcon(false, true, bar));
    EXPECT_FALSE(core::HasTitlebarForIcon(true, false, bar));
    EXPECT_FALSE(core::HasTitlebarForIcon(true, true, {0, 0, 0, 30}));
    EXPECT_FALSE(core::HasTitlebarForIcon(true, true, {0, 0, 300, 0}));
}

// Class names match case-sensitively. The second argument, the owner's class, counts only for
// Shell_TrayWnd: an owner of NotifyIconOverflowWindow does not make its window a taskbar.
TEST(AWIconPosition, TaskbarsAndTheTrayOverflowGetNoIcon) {
    EXPECT_TRUE(core::IsTaskbarClass(u"Shell_TrayWnd", u""));
    EXPECT_TRUE(core::IsTaskbarClass(u"Shell_SecondaryTrayWnd", u""));
    EXPECT_TRUE(core::IsTaskbarClass(u"#32770", u"Shell_TrayWnd"));  // a dialog owned by the taskbar
    EXPECT_TRUE(core::IsTaskbarClass(u"NotifyIconOverflowWindow", u""));
    EXPECT_FALSE(core::IsTaskbarClass(u"Notepad", u"NotifyIconOverflowWindow"));
    EXPECT_FALSE(core::IsTaskbarClass(u"shell_traywnd", u""));
}

TEST(AWIconDrag, OffsetGrowsByTheDistanceMovedLeftAndStaysAtLeastZero) {
    struct Case {
        int before;
        double down, up;
        int after;
    };
    // The offset grows by down - up, rounded half to even, never goes below zero and saturates at
    // the int maximum. For example 0 + (500.5 - 480) = 20.5 gives 20, and 2147483600 + 1e9 gives
    // 2147483647.
    const Case cases[] = {
        {0, 500, 460, 40},      // 40 to the left
        {40, 500, 520, 20},     // back 20 to the right
        {10, 500, 600, 0},      // right of the anchor: clamped
        {0, 500.5, 480.0, 20},  // 20.5 rounds to even
        {0, 501.5, 480.0, 22},  // 21.5 rounds to even
        {2147483600, 1e9, 0, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(core::AWIconFormPosXAfterDrag(c.before, c.down, c.up), c.after);
    }
    // A drag starts only when the pointer has moved more than 5 units either way: 5 does not start
    // one, 5.5 and 6 do.
    EXPECT_FALSE(core::IconDragStarts(505, 500));
    EXPECT_TRUE(core::IconDragStarts(505.5, 500));
    EXPECT_TRUE(core::IconDragStarts(494, 500));
}

// Both coordinates must lie in the band from 5 to the button size minus 5, edges included. By
// these cases that band ends at 20: 20 is inside and 20.1 and 21 are outside.
TEST(AWIconHint, ShownOnlyFiveUnitsInsideEachEdge) {
    const double s = core::kAWIconButtonSize;
    EXPECT_TRUE(core::IconHintVisible(12, 12, s, s));
    EXPECT_TRUE(core::IconHintVisible(5, 20, s, s));
    EXPECT_FALSE(core::IconHintVisible(4.9, 12, s, s));
    EXPECT_FALSE(core::IconHintVisible(12, 20.1, s, s));
    EXPECT_FALSE(core::IconHintVisible(21, 12, s, s));
}

}  // namespace
