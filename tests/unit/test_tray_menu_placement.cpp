#include "core/tray_menu_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    const char* edge;
    core::Rect taskbar;
    core::Point expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.edge; }

// A 1920 x 1080 screen with the pointer at (1700, 1000) for a bottom/right taskbar and (200, 20) or
// (20, 500) for top and left ones.
class TrayMenuPlacement : public ::testing::TestWithParam<Case> {};

TEST_P(TrayMenuPlacement, OpensBesideTheTaskbar) {
    const Case& c = GetParam();
    const core::Point pointer{1700, 1000};
    EXPECT_EQ(core::TrayMenuPoint(c.taskbar, 1920, 1080, pointer), c.expected) << c.edge;
}

INSTANTIATE_TEST_SUITE_P(
    FourEdges, TrayMenuPlacement,
    ::testing::Values(Case{"bottom", {0, 1040, 1920, 1080}, {1600, 640}},
                      Case{"top", {0, 0, 1920, 40}, {1600, 40}},
                      Case{"left", {0, 0, 62, 1080}, {62, 700}},
                      Case{"right", {1858, 0, 1920, 1080}, {1758, 700}}),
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
