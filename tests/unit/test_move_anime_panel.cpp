/*
 * Tests the panel's auto-hide decision and two placement helpers. PanelAutoHide maps one snapshot
 * of pointer, visibility and time to Show, Hide or None. PullInsideDesktop keeps a picture at
 * least 50 pixels inside each desktop edge, and NumberLabelPlace puts a label at a picture's
 * bottom left.
 */
#include <gtest/gtest.h>

#include "core/move_anime_panel.h"

namespace {

using A = core::PanelAutoHideAction;

// Show needs the pointer inside, autoHiding set, no menu or dialog open and the option on. Hide
// needs the pointer elsewhere and a visible, unminimised panel shown at least 5000 ms before. The
// elapsed time wraps with the 32-bit clock: shownAt 0xFFFFFFFF - 999 and now 4000 give exactly
// 5000, which hides.
TEST(MoveAnimePanel, AutoHideShowsAndHidesWithThePointer) {
    struct Case {
        const char* name;
        core::PanelAutoHideState s;
        A want;
    } const cases[] = {
        {"pointer back over a hidden panel", {.pointerInside = true, .autoHiding = true}, A::Show},
        {"pointer over a panel the rule did not hide", {.pointerInside = true, .autoHiding = false}, A::None},
        {"pointer back while Loopster's menu is open",
         {.pointerInside = true, .autoHiding = true, .loopsterMenuOpen = true}, A::None},
        {"pointer back while the settings dialog is shown",
         {.pointerInside = true, .autoHiding = true, .settingsDialogShown = true}, A::None},
        {"pointer over a shown panel, long shown", {.pointerInside = true, .visible = true, .now = 9000}, A::None},
        {"option off: pointer back", {.hideByMouse = false, .pointerInside = true, .autoHiding = true}, A::None},
        {"pointer elsewhere, shown 5 s ago", {.visible = true, .now = 6000, .shownAt = 1000}, A::Hide},
        {"pointer elsewhere, shown 4999 ms ago", {.visible = true, .now = 5999, .shownAt = 1000}, A::None},
        {"pointer elsewhere, shown across the clock's wrap",
         {.visible = true, .now = 4000, .shownAt = 0xFFFFFFFFu - 999}, A::Hide},
        {"pointer elsewhere, minimised", {.visible = true, .minimised = true, .now = 9000}, A::None},
        {"pointer elsewhere, already hidden", {.autoHiding = true, .now = 9000}, A::None},
        {"option off: pointer elsewhere", {.hideByMouse = false, .visible = true, .now = 9000}, A::None},
    };
    for (const Case& c : cases) EXPECT_EQ(core::PanelAutoHide(c.s), c.want) << c.name;
}

// Each edge is limited to the desktop edge moved 50 pixels inward, here -50, 50, 1770 and 1030,
// and the picture keeps its size. For example, left -51 becomes -50, and the right edge moves from
// 29 to 30.
TEST(MoveAnimePanel, PicturesNearTheDesktopsEdgeArePulledFiftyPixelsInside) {
    const core::Rect desk{-100, 0, 1820, 1080};
    struct Case {
        const char* name;
        core::Rect picture, want;
    } const cases[] = {
        {"well inside", {400, 300, 480, 360}, {400, 300, 480, 360}},
        {"exactly 50 inside every edge", {-50, 50, 1770, 1030}, {-50, 50, 1770, 1030}},
        {"49 from the left", {-51, 300, 29, 360}, {-50, 300, 30, 360}},
        {"beyond the left", {-300, 300, -220, 360}, {-50, 300, 30, 360}},
        {"49 from the right", {1691, 300, 1771, 360}, {1690, 300, 1770, 360}},
        {"49 from the top", {400, 49, 480, 109}, {400, 50, 480, 110}},
        {"49 from the bottom", {400, 971, 480, 1031}, {400, 970, 480, 1030}},
        {"beyond a corner", {1900, 1100, 1980, 1160}, {1690, 970, 1770, 1030}},
        // Wider than the desktop less its margins: the right edge's rule comes last.
        {"wider than the desktop", {0, 300, 1900, 360}, {-130, 300, 1770, 360}},
    };
    for (const Case& c : cases) EXPECT_EQ(core::PullInsideDesktop(c.picture, desk), c.want) << c.name;
}

TEST(MoveAnimePanel, NumberLabelStandsOnThePicturesBottomLeft) {
    // The label's top is the picture's bottom less the label height, as in 260 - 29 = 231 or 10 -
    // 29 = -19, and its x is the picture's left.
    EXPECT_EQ(core::NumberLabelPlace({300, 200, 380, 260}, 29), (core::Point{300, 231}));
    EXPECT_EQ(core::NumberLabelPlace({-40, -10, 40, 10}, 29), (core::Point{-40, -19}));
}

}  // namespace
