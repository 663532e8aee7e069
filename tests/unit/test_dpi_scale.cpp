#include <gtest/gtest.h>

#include "core/dpi_scale.h"

namespace {

struct ScaleCase {
    int value, dpi, scaled;
};

// Worked by hand: value * dpi / 96, halves rounded away from zero.
TEST(DpiScale, ValuesAtCommonScales) {
    const ScaleCase cases[] = {
        {183, 96, 183},  {183, 120, 229}, {183, 144, 275}, {183, 192, 366},  // 228.75, 274.5
        {453, 120, 566}, {453, 144, 680}, {453, 192, 906},                   // 566.25, 679.5
        {1, 144, 2},     {1, 120, 1},     {3, 144, 5},     {3, 120, 4},      // 1.5, 1.25, 4.5, 3.75
        {-1, 144, -2},   {-3, 144, -5},   {0, 192, 0},     {12, 144, 18},
        {25, 120, 31},   {25, 144, 38},   {25, 192, 50},   {3, 192, 6},      // 31.25, 37.5
        {7, 0, 7},  // a missing DPI counts as the design DPI
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(core::ScaleForDpi(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
    }
}

TEST(DpiScale, UnscaleReturnsTheDesignedValue) {
    for (int dpi : {96, 120, 144, 168, 192, 240}) {
        for (int v : {0, 1, 2, 5, 12, 25, 183, 453, 1000}) {
            EXPECT_EQ(core::UnscaleForDpi(core::ScaleForDpi(v, dpi), dpi), v) << v << " at " << dpi;
        }
    }
    EXPECT_EQ(core::UnscaleForDpi(275, 144), 183);  // 183.33
    EXPECT_EQ(core::UnscaleForDpi(3, 192), 2);      // 1.5
}

TEST(DpiScale, RectangleEdgesScaleSoNeighboursStayNeighbours) {
    struct Case {
        core::Rect designed;
        int dpi;
        core::Rect scaled;
    } const cases[] = {
        {{8, 4, 154, 32}, 96, {8, 4, 154, 32}},
        {{8, 4, 154, 32}, 120, {10, 5, 193, 40}},   // 192.5 -> 193
        {{8, 4, 154, 32}, 144, {12, 6, 231, 48}},
        {{8, 4, 154, 32}, 192, {16, 8, 308, 64}},
        {{5, 5, 6, 6}, 144, {8, 8, 9, 9}},          // 7.5, 9
        {{-3, -1, 1, 3}, 144, {-5, -2, 2, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::ScaleRectForDpi(c.designed, c.dpi), c.scaled) << c.dpi;
    }
    // Two controls side by side at 120 dpi: the right edge of one is the left edge of the next.
    const core::Rect a = core::ScaleRectForDpi({0, 0, 45, 20}, 120), b = core::ScaleRectForDpi({45, 0, 90, 20}, 120);
    EXPECT_EQ(a.right, b.left);
}

TEST(DpiScale, FontPixelsForPoints) {
    const ScaleCase cases[] = {{9, 96, 12}, {9, 120, 15}, {9, 144, 18}, {9, 192, 24},
                               {20, 96, 27}, {20, 144, 40}, {20, 192, 53}, {10, 120, 17}};
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(core::FontPixelsForPoints(c.value, c.dpi), c.scaled) << c.value << "pt at " << c.dpi;
    }
}

// A second monitor left of the primary: the virtual desktop starts at (-1920, 0).
const std::vector<core::Rect> kMonitors = {{0, 0, 1920, 1080}, {-1920, 0, 0, 1200}, {1920, 200, 3200, 1224}};

TEST(DpiScale, MonitorOfAWindow) {
    struct Case {
        core::Rect window;
        int monitor;
    } const cases[] = {
        {{100, 100, 500, 400}, 0},
        {{-1800, 50, -1000, 700}, 1},
        {{2000, 300, 2500, 700}, 2},
        {{-300, 100, 100, 400}, 1},        // more on the left monitor
        {{-100, 100, 300, 400}, 0},        // more on the primary
        {{-100, 100, 100, 400}, 0},        // equal: the first listed
        {{1800, 500, 2200, 600}, 2},       // 120 px on the primary, 280 on the right one
        {{5000, 500, 5200, 600}, 2},       // off every monitor: the nearest
        {{-4000, -500, -3900, -400}, 1},
        {{500, 1300, 700, 1400}, 0},       // below the primary: nearest to it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::MonitorIndexFor(kMonitors, c.window), c.monitor)
            << c.window.left << "," << c.window.top;
    }
    EXPECT_EQ(core::MonitorIndexFor({}, {0, 0, 10, 10}), -1);
    EXPECT_EQ(core::MonitorIndexAt(kMonitors, -1, 0), 1);
    EXPECT_EQ(core::MonitorIndexAt(kMonitors, 0, 0), 0);
    EXPECT_EQ(core::MonitorIndexAt(kMonitors, 1920, 1100), 2);
}

TEST(DpiScale, VirtualDesktopSpansEveryMonitor) {
    EXPECT_EQ(core::VirtualDesktop(kMonitors), (core::Rect{-1920, 0, 3200, 1224}));
    EXPECT_EQ(core::VirtualDesktop({{0, 0, 1920, 1080}}), (core::Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(core::VirtualDesktop({{0, 0, 1920, 1080}, {-1920, -300, 0, 780}}), (core::Rect{-1920, -300, 1920, 1080}));
    EXPECT_EQ(core::VirtualDesktop({}), core::Rect{});
}

}  // namespace
