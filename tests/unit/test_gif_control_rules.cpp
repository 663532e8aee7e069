// The "アニメーションGIF" submenu's state as the main menu opens, and the history's bookkeeping when a file
// is shown in one of Loopster's windows.
#include <gtest/gtest.h>

#include <string>

#include "core/gif_control_rules.h"

using core::GIFAniMenuInput;
using core::GIFAniMenuStateOf;

namespace {

// Builds a six-slot flag array with only the listed indices set, e.g. Windows({2, 4}) gives false,
// false, true, false, true, false; every index must lie in 0 to 5.
std::array<bool, 6> Windows(std::initializer_list<int> ns) {
    std::array<bool, 6> a{};
    for (int n : ns) a[n] = true;
    return a;
}

// Each case gives which windows are checked, which are visible and whether the full-screen stage
// is visible, and the flags GIFAniMenuStateOf derives are compared with the expected arrays.
TEST(GIFAniMenuState, TopMostItemsFollowTheVisibleWindowsAndStopItemsTheMovingOnes) {
    struct Case {
        const char* name;
        std::array<bool, 6> shown, visible;
        bool stage;
        std::array<bool, 6> topMost, stop;  // index 0: "すべて" / the stop submenu
    } cases[] = {
        {"nothing shown", {}, {}, false, {}, {}},
        {"two on screen", Windows({2, 4}), Windows({2, 4}), false, Windows({0, 2, 4}), {}},
        {"visible without a check (shown by Loopster)", {}, Windows({5}), false, Windows({0, 5}), {}},
        // Window 3 is checked but off screen: its GIF moves on the stage and can be stopped.
        {"one moving", Windows({1, 3}), Windows({1}), true, Windows({0, 1}), Windows({0, 3})},
        {"all moving", Windows({1, 2, 3, 4, 5}), {}, true, {}, Windows({0, 1, 2, 3, 4, 5})},
        {"stage gone, checked window hidden", Windows({2}), {}, false, {}, Windows({2})},
    };
    for (const Case& c : cases) {
        GIFAniMenuInput in;
        in.showChecked = c.shown;
        in.windowVisible = c.visible;
        in.fullScreenVisible = c.stage;
        const auto s = GIFAniMenuStateOf(in);
        EXPECT_EQ(s.topMostEnabled, c.topMost) << c.name;
        EXPECT_EQ(s.stopMoveAnime, c.stop) << c.name;
        auto pictures = c.stop;  // a disabled stop item has no picture; "すべて" never has one
        pictures[0] = false;
        EXPECT_EQ(s.stopMovePicture, pictures) << c.name;
        // The stage's visibility alone is expected to decide both the top-most item for moving
        // animations and the panel item.
        EXPECT_EQ(s.topMostMoveAnime, c.stage) << c.name;
        EXPECT_EQ(s.panelSosaEnabled, c.stage) << c.name;
        // The wallpaper item is expected enabled when any of windows 1 to 5 is checked; slot 0
        // plays no part.
        bool anyShown = false;
        for (int n = 1; n <= 5; ++n) anyShown = anyShown || c.shown[n];
        EXPECT_EQ(s.conectWallPaper, anyShown) << c.name;
    }
}

TEST(GIFAniMenuState, CopiedLinkItemAndItsPictures) {
    struct Case {
        std::u16string clip, downloaded;
        bool enabled;
    } cases[] = {
        {u"http://example.com/a.gif", u"", true},
        {u"https://example.com/a.gif", u"http://example.com/b.gif", true},
        {u"http://example.com/a.gif", u"http://example.com/a.gif", false},  // fetched already
        {u"HTTP://example.com/a.gif", u"", false},                          // exact case only
        {u"ftp://example.com/a.gif", u"", false},
        {u"", u"", false},
    };
    for (const Case& c : cases) {
        GIFAniMenuInput in;
        in.showChecked = Windows({1, 3});
        in.clipboardText = c.clip;
        in.downLoadedGIFFile = c.downloaded;
        const auto s = GIFAniMenuStateOf(in);
        // Narrows each UTF-16 unit to char only for the failure message; every clipboard text here
        // is ASCII, so nothing is lost.
        const std::string name(c.clip.begin(), c.clip.end());
        EXPECT_EQ(s.showCopyGIF, c.enabled) << name;
        EXPECT_EQ(s.changePicture, Windows({1, 3})) << name;
        EXPECT_EQ(s.showCopyPicture, (c.enabled ? Windows({1, 3}) : std::array<bool, 6>{})) << name;
    }
}

// The hide item follows the wallpaper-only option, and the panel item is checked only when the
// panel is both visible and not minimised.
TEST(GIFAniMenuState, WallpaperOnlyItemAndControlPanelCheck) {
    struct Case {
        bool byWallPaper, panelVisible, panelIconic, hideEnabled, panelChecked;
    } cases[] = {
        {false, false, false, false, false},
        {true, true, false, true, true},
        {true, true, true, true, false},  // minimised panel: not checked
        {false, false, true, false, false},
    };
    for (const Case& c : cases) {
        GIFAniMenuInput in;
        in.changeByWallPaperChecked = c.byWallPaper;
        in.panelVisible = c.panelVisible;
        in.panelIconic = c.panelIconic;
        const auto s = GIFAniMenuStateOf(in);
        EXPECT_EQ(s.hideOnNoConection, c.hideEnabled);
        EXPECT_EQ(s.panelSosaChecked, c.panelChecked);
    }
}

// The cases run in order against one shared history, so each sees the entries earlier ones added:
// new.gif is found at index 3 in the last case only because the case before appended it.
TEST(ShowedGIFAniAdd, KnownFileKeepsItsPlaceAndHandsBackItsColour) {
    std::vector<core::ShowedGIFAniData> h = {{u"C:\\a.gif", 255}, {u"C:\\猫.gif", 65280}};
    struct Case {
        std::u16string file;
        std::size_t index;
        bool added;
        std::uint32_t color;
        std::size_t sizeAfter;
    } cases[] = {
        {u"C:\\猫.gif", 1, false, 65280, 2},
        {u"C:\\a.gif", 0, false, 255, 2},
        {u"C:\\A.gif", 2, true, 16711680, 3},  // names compare exactly
        {u"C:\\new.gif", 3, true, 16711680, 4},
        {u"C:\\new.gif", 3, false, 16711680, 4},  // the second show finds it
    };
    for (const Case& c : cases) {
        // A known name returns its stored index and colour without growing the list; an unknown
        // name is appended and reports colour 16711680.
        const auto r = core::AddShowedGIFAni(h, c.file);
        EXPECT_EQ(r.index, c.index);
        EXPECT_EQ(r.added, c.added);
        EXPECT_EQ(r.color, c.color);
        ASSERT_EQ(h.size(), c.sizeAfter);
        // The returned index must point at the entry that holds the requested name.
        EXPECT_EQ(h[r.index].FileName, c.file);
    }
}

}  // namespace
