#include "core/gif_window_size.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using core::ClientSize;
using core::WheelSide;

namespace {

constexpr int kTowardsUser = -120;  // enlarges
constexpr int kAway = 120;          // shrinks

struct WheelCase {
    const char* name;
    ClientSize before;
    int delta;
    WheelSide side;
    ClientSize after;
};

void PrintTo(const WheelCase& c, std::ostream* os) {
    *os << c.name;
}

class WheelSizing : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelSizing, OneNotch) {
    const WheelCase& c = GetParam();
    const ClientSize got = core::WheelSizedClient(c.before, c.delta, c.side);
    EXPECT_EQ(got.width, c.after.width) << c.name;
    EXPECT_EQ(got.height, c.after.height) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WheelSizing,
    ::testing::Values(
        // X and Y change one side by 10 pixels.
        WheelCase{"XEnlargesWidth", {200, 150}, kTowardsUser, WheelSide::Width, {210, 150}},
        WheelCase{"YEnlargesHeight", {200, 150}, kTowardsUser, WheelSide::Height, {200, 160}},
        WheelCase{"XShrinksWidth", {200, 150}, kAway, WheelSide::Width, {190, 150}},
        WheelCase{"YShrinksHeight", {200, 150}, kAway, WheelSide::Height, {200, 140}},
        WheelCase{"DeltaZeroShrinks", {200, 150}, 0, WheelSide::Width, {190, 150}},
        // Both sides: 0.75 * 110 = 82.5 and 0.75 * 90 = 67.5 round to the even neighbour.
        WheelCase{"HalfRoundsDownToEven", {100, 75}, kTowardsUser, WheelSide::Both, {110, 82}},
        WheelCase{"HalfRoundsUpToEven", {100, 75}, kAway, WheelSide::Both, {90, 68}},
        WheelCase{"AspectKept", {188, 138}, kTowardsUser, WheelSide::Both, {198, 145}},
        // The ratio is single precision: 9 / 20 is 0.449999988 in it, so 30 * r = 13.4999996 gives 13
        // (an exact ratio would give the half 13.5 and round to 14); likewise 21 / 60 * 50 gives 17, not 18.
        WheelCase{"SingleRatioEnlarge", {20, 9}, kTowardsUser, WheelSide::Both, {30, 13}},
        WheelCase{"SingleRatioShrink", {60, 21}, kAway, WheelSide::Both, {50, 17}},
        // Shrinking stops at 50 pixels; the height has no lower limit with both sides.
        WheelCase{"WidthStopsAt50", {55, 100}, kAway, WheelSide::Width, {50, 100}},
        WheelCase{"HeightStopsAt50", {100, 58}, kAway, WheelSide::Height, {100, 50}},
        WheelCase{"At50Stays", {50, 50}, kAway, WheelSide::Width, {50, 50}},
        WheelCase{"BothStopsWidthAt50", {52, 10}, kAway, WheelSide::Both, {50, 10}},
        WheelCase{"BothAt50HeightFollowsRatio", {50, 200}, kAway, WheelSide::Both, {50, 200}},
        WheelCase{"HeightFollowsBelow50", {100, 40}, kAway, WheelSide::Both, {90, 36}},
        WheelCase{"HeightDownToOnePixel", {1000, 1}, kAway, WheelSide::Both, {990, 1}},
        WheelCase{"ZeroHeightStaysZero", {300, 0}, kTowardsUser, WheelSide::Both, {310, 0}},
        // A shrink never enlarges a side that is already under 50 pixels (a small GIF's natural size).
        WheelCase{"NarrowWindowNotWidened", {32, 32}, kAway, WheelSide::Both, {32, 32}},
        WheelCase{"ShortWindowNotHeightened", {100, 20}, kAway, WheelSide::Height, {100, 20}},
        // Without a width there is no ratio: the height stays.
        WheelCase{"NoWidthKeepsHeight", {0, 40}, kTowardsUser, WheelSide::Both, {10, 40}},
        // Limits: sizes stay within 0..32767, also from damaged input.
        WheelCase{"WidthCappedAtMax", {32767, 100}, kTowardsUser, WheelSide::Width, {32767, 100}},
        WheelCase{"HeightCappedAtMax", {1, 30000}, kTowardsUser, WheelSide::Both, {11, 32767}},
        WheelCase{"NegativeInputClamped", {-20, -5}, kTowardsUser, WheelSide::Width, {10, 0}},
        WheelCase{"HugeInputClamped", {100000, 100000}, kAway, WheelSide::Both, {32757, 32757}}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

struct LoadCase {
    const char* name;
    bool firstChanged, existedOnStart, isWPChange;
    core::GifLoadSizing expected;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadSizing : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSizing, Decides) {
    const LoadCase& c = GetParam();
    const auto got = core::DecideGifLoadSizing(c.firstChanged, c.existedOnStart, c.isWPChange);
    EXPECT_EQ(got.keepSize, c.expected.keepSize);
    EXPECT_EQ(got.firstChanged, c.expected.firstChanged);
    EXPECT_EQ(got.isWPChange, c.expected.isWPChange);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadSizing,
    ::testing::Values(LoadCase{"FirstLoadAtStartKeepsStoredSize", false, true, false, {true, true, false}},
                      LoadCase{"SecondLoadTakesNaturalSize", true, true, false, {false, true, false}},
                      LoadCase{"NoFileAtStartTakesNaturalSize", false, false, false, {false, false, false}},
                      LoadCase{"WallPaperSetKeepsBoundsOnce", true, true, true, {true, true, false}},
                      LoadCase{"WallPaperFlagWaitsBehindFirstLoad", false, true, true, {true, true, true}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(DragThreshold, StartsAfterMoreThanFivePixelsOnEitherAxis) {
    const core::Point down{100, 100};
    struct {
        core::Point now;
        bool starts;
    } cases[] =
        {
            {{100, 100}, false}, {{105, 100}, false}, {{95, 105}, false}, {{105, 95}, false},
            {{106, 100}, true},  {{94, 100}, true},   {{100, 106}, true}, {{100, 94}, true},
            {{104, 104}, false},  // diagonal travel counts per axis, not as a distance
        };
    for (const auto& c : cases) {
        EXPECT_EQ(core::GifWindowDragStarts(down, c.now), c.starts) << c.now.x << "," << c.now.y;
    }
    // Far-apart screen coordinates do not overflow.
    EXPECT_TRUE(core::GifWindowDragStarts({-2147483647 - 1, 0}, {2147483647, 0}));
}

}  // namespace
