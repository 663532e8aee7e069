#include "core/tray_menu_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* edge;
    std::optional<core::Rect> taskbar;
    core::Point pointer;
    core::Point expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.edge;
}

// A 1920 x 1080 screen, the pointer on the tray icon of each taskbar: beside a bottom or right taskbar the
// menu rises above the pointer, below a top one it hangs from the bar, right of a left one it starts at the
// bar's edge; without a taskbar it opens at the pointer.
class TrayMenuPlacement : public ::testing::TestWithParam<Case> {};

TEST_P(TrayMenuPlacement, OpensBesideTheTaskbarOrAtThePointer) {
    const Case& c = GetParam();
    EXPECT_EQ(core::TrayMenuPoint(c.taskbar, 1920, 1080, c.pointer), c.expected) << c.edge;
}

INSTANTIATE_TEST_SUITE_P(
    FourEdgesAndNone, TrayMenuPlacement,
    ::testing::Values(Case{"bottom", core::Rect{0, 1040, 1920, 1080}, {1700, 1060}, {1600, 640}},
                      Case{"top", core::Rect{0, 0, 1920, 40}, {1700, 20}, {1600, 40}},
                      Case{"left", core::Rect{0, 0, 62, 1080}, {30, 1000}, {62, 700}},
                      Case{"right", core::Rect{1858, 0, 1920, 1080}, {1890, 1000}, {1758, 700}},
                      // A tall top bar is taken for a left one once it reaches half the screen.
                      Case{"tallTopIsLeft", core::Rect{0, 0, 100, 540}, {50, 500}, {100, 200}},
                      Case{"none", std::nullopt, {12, 30}, {12, 30}},
                      // What a shell without a real taskbar may report: an empty rectangle.
                      Case{"empty", core::Rect{0, 1080, 1920, 1080}, {12, 30}, {12, 30}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.edge); });

TEST(TrayMenuPlacement, AbsoluteCoordinatesRoundToNearest) {
    EXPECT_EQ(core::AbsoluteMouseCoordinate(0, 1920), 0);
    EXPECT_EQ(core::AbsoluteMouseCoordinate(1920, 1920), 65535);
    // 65535 * 1 / 1920 = 34.13 -> 34; 65535 * 1000 / 1920 = 34132.8 -> 34133.
    EXPECT_EQ(core::AbsoluteMouseCoordinate(1, 1920), 34);
    EXPECT_EQ(core::AbsoluteMouseCoordinate(1000, 1920), 34133);
    EXPECT_EQ(core::AbsoluteMouseCoordinate(5, 0), 0);
}

}  // namespace
