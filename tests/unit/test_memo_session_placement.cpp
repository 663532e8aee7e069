/*
 * Checks the placement arithmetic of a memo session. It covers which of the target window or the
 * palette moves so the two fit side by side, where the palette and related windows start, the
 * overlay's bounds against the work area, how a board rectangle maps into overlay client
 * coordinates, and the palette's client height. Table-driven cases run as parameterised tests,
 * each named after its case.
 */
#include "core/memo_session_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "core/palette_geometry.h"

namespace {

using Move = core::TargetPlacement::Move;

// A 1920 x 1040 work area above a bottom taskbar, and a palette 193 pixels wide where StartMemo puts it.
constexpr core::Rect kWorkArea{0, 0, 1920, 1040};
// The palette is 193 pixels wide (198 − 5) and sits 5 pixels in from the work area's left edge.
constexpr core::Rect kPalette{5, 0, 198, 480};

// One PlaceTarget row holds the work area, the palette and target rectangles, the maximised and
// NoMoveWindow flags, and the expected result. A default TargetPlacement means nothing moves.
struct PlaceCase {
    const char* name;
    core::Rect workArea;
    core::Rect palette;
    core::Rect target;
    bool maximised;
    bool noMoveWindow;
    core::TargetPlacement expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceTarget : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceTarget, MakesRoomForThePalette) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(core::PlaceTarget(c.target, c.workArea, c.palette, c.maximised, c.noMoveWindow), c.expected);
}

// The rows show that the palette moves when the target's left edge leaves 198 pixels (palette
// width plus a 5-pixel gap) from the work area's left. The palette then goes to target left − 198
// at the work area's top, for example 600 − 198 = 402. Otherwise the target moves to work-area
// left + 203 and the work area's top, but only if its width plus 193 fits the work area. Maximised
// targets never move, and with NoMoveWindow only the palette may.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlaceTarget,
    ::testing::Values(
        PlaceCase{"maximised", kWorkArea, kPalette, {-8, -8, 1928, 1048}, true, false, {}},
        PlaceCase{
            "maximised with room on the left", kWorkArea, kPalette, {400, 100, 900, 600}, true, false, {}},
        // 1728 + 193 = 1921 > 1920.
        PlaceCase{"one pixel too wide", kWorkArea, kPalette, {100, 100, 1828, 600}, false, false, {}},
        PlaceCase{"just fits beside the palette",
                  kWorkArea,
                  kPalette,
                  {100, 100, 1827, 600},
                  false,
                  false,
                  {Move::Target, {203, 0}}},
        PlaceCase{"room on the left exactly",
                  kWorkArea,
                  kPalette,
                  {198, 100, 800, 600},
                  false,
                  false,
                  {Move::Palette, {0, 0}}},
        PlaceCase{"one pixel short of room",
                  kWorkArea,
                  kPalette,
                  {197, 100, 800, 600},
                  false,
                  false,
                  {Move::Target, {203, 0}}},
        PlaceCase{"NoMoveWindow without room", kWorkArea, kPalette, {50, 100, 800, 600}, false, true, {}},
        PlaceCase{"NoMoveWindow with room on the left",
                  kWorkArea,
                  kPalette,
                  {600, 100, 1200, 600},
                  false,
                  true,
                  {Move::Palette, {402, 0}}},
        PlaceCase{"left taskbar, room on the left",
                  {62, 0, 1920, 1080},
                  {67, 0, 260, 480},
                  {300, 200, 900, 700},
                  false,
                  false,
                  {Move::Palette, {102, 0}}},
        PlaceCase{"top taskbar, target moved",
                  {0, 40, 1920, 1080},
                  {5, 40, 198, 520},
                  {100, 300, 900, 700},
                  false,
                  false,
                  {Move::Target, {203, 40}}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so spaces and hyphens in
        // case names become underscores.
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

TEST(PalettePlacement, StartsAtTheWorkAreaLeftEdge) {
    // The palette starts 5 pixels right of the work area's left edge, at its top (62 + 5 = 67).
    EXPECT_EQ(core::PaletteStartPosition({62, 40, 1920, 1080}), (core::Point{67, 40}));
    // The icon form goes right of a palette of the given width: 67 + 193 = 260.
    EXPECT_EQ(core::IconFormPositionForBoardEditing({62, 40, 1920, 1080}, 193), (core::Point{260, 40}));
    // The font dialog sits 5 pixels below the palette's start (40 + 5 = 45).
    EXPECT_EQ(core::FontDialogPosition({62, 40, 1920, 1080}), (core::Point{67, 45}));
}

// One OverlayBounds row holds the target rectangle, whether a board is being edited, and the
// expected overlay rectangle.
struct OverlayCase {
    const char* name;
    core::Rect target;
    bool boardEditing;
    core::Rect expected;
};

void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlayBounds : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(OverlayBounds, WorkAreaRule) {
    const OverlayCase& c = GetParam();
    EXPECT_EQ(core::OverlayBounds(c.target, kWorkArea, c.boardEditing), c.expected);
}

// The rows show the overlay taking the target's own rectangle unless it is wider or taller than
// the work area; in that case it takes the work area itself. A shifted target of work-area size
// keeps its own rectangle, and while a board is edited the full desktop rectangle is kept.
INSTANTIATE_TEST_SUITE_P(
    Targets, OverlayBounds,
    ::testing::Values(
        OverlayCase{"inside", {100, 50, 900, 650}, false, {100, 50, 900, 650}},
        OverlayCase{"wider", {-10, 50, 1921, 650}, false, kWorkArea},
        OverlayCase{"taller only", {100, 0, 900, 1041}, false, kWorkArea},
        OverlayCase{"maximised frame", {-8, -8, 1928, 1048}, false, kWorkArea},
        OverlayCase{"work-area sized but shifted", {10, 10, 1930, 1050}, false, {10, 10, 1930, 1050}},
        OverlayCase{"desktop while editing a board", {0, 0, 1920, 1080}, true, {0, 0, 1920, 1080}}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

TEST(BoardRectOnOverlay, ScreenToOverlayClient) {
    EXPECT_EQ(core::BoardRectOnOverlay({300, 200, 700, 500}, {0, 0}), (core::Rect{300, 200, 700, 500}));
    // The overlay origin is subtracted: (300 − 62, 200 − 40) gives (238, 160). With an origin at x
    // −1920, the board's x of −100 becomes 1820.
    EXPECT_EQ(core::BoardRectOnOverlay({300, 200, 700, 500}, {62, 40}), (core::Rect{238, 160, 638, 460}));
    // A board partly off a secondary monitor on the left.
    EXPECT_EQ(core::BoardRectOnOverlay({-100, 10, 50, 60}, {-1920, 0}), (core::Rect{1820, 10, 1970, 60}));
}

TEST(PaletteClientHeight, FollowsTheHelpExpander) {
    // With the help expander open the height is the first value plus 5, giving 605; closed, it is
    // the second value plus 30, giving 410.
    EXPECT_EQ(core::PaletteClientHeight(true, 600, 380), 605);
    EXPECT_EQ(core::PaletteClientHeight(false, 600, 380), 410);
}

}  // namespace
