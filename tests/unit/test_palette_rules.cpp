/*
 * Table-driven checks of the palette rules: which pen controls each shape kind enables, how a
 * width read from the settings file is cleaned up, when a style change redraws the shape, and how
 * the line sample's colour and dash runs are worked out. Each test calls one core function with
 * fixed inputs and compares the result with the expected value.
 */
#include "core/palette_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using core::LineStyle;
using core::ShapeKind;

TEST(PaletteRules, LineStyleAndWidthFollowTheShapeKind) {
    struct Row {
        ShapeKind shape;
        bool lineStyle, width;
    };
    // Free keeps the width control but not the line style, Fukidashi and Stanp enable neither, and
    // every other kind enables both.
    const Row rows[] = {
        {ShapeKind::Free, false, true},       {ShapeKind::Line, true, true},
        {ShapeKind::Ellipse, true, true},     {ShapeKind::Rectangle, true, true},
        {ShapeKind::SingleArrow, true, true}, {ShapeKind::BothArrow, true, true},
        {ShapeKind::RoundRect, true, true},   {ShapeKind::Fukidashi, false, false},
        {ShapeKind::Stanp, false, false},
    };
    for (const Row& r : rows) {
        const auto e = core::EnabledPenControls(r.shape);
        // The shape is streamed as its enum number so that a failing row names its kind.
        EXPECT_EQ(e.lineStyle, r.lineStyle) << static_cast<int>(r.shape);
        EXPECT_EQ(e.width, r.width) << static_cast<int>(r.shape);
    }
}

TEST(PaletteRules, WidthFromTheSettingsFileIsRoundedAndKeptInRange) {
    struct Row {
        double stored;
        int width;
    };
    // The expected widths round the stored value and clamp it to 1..20: 7.4 gives 7, and 0 or any
    // negative value gives 1. NaN falls back to 3, while infinity clamps to 20.
    const Row rows[] = {{3.0, 3},
                        {7.4, 7},
                        {7.5, 8},
                        {20.0, 20},
                        {20.4, 20},
                        {1e30, 20},
                        {0.0, 1},
                        {-5.0, 1},
                        {-1e30, 1},
                        {std::numeric_limits<double>::quiet_NaN(), 3},
                        {std::numeric_limits<double>::infinity(), 20}};
    for (const Row& r : rows) EXPECT_EQ(core::PenWidthFromSetting(r.stored), r.width) << r.stored;
}

// A true first argument stops the redraw for any kind, and Fukidashi is never redrawn.
TEST(PaletteRules, StyleChangesRedrawExceptAtStartAndForTheBalloon) {
    EXPECT_TRUE(core::StyleChangeRedrawsShape(false, ShapeKind::Rectangle));
    EXPECT_TRUE(core::StyleChangeRedrawsShape(false, ShapeKind::Stanp));
    EXPECT_FALSE(core::StyleChangeRedrawsShape(true, ShapeKind::Rectangle));
    EXPECT_FALSE(core::StyleChangeRedrawsShape(false, ShapeKind::Fukidashi));
}

TEST(PaletteRules, SampleColourIsTheMarkerBlendedOverWhite) {
    // Opaque colours stay as they are, a marker shows at 0x30 over white, fully transparent is white.
    EXPECT_EQ(core::SampleLineColorOnWhite(0xFF4169E1), 0xFF4169E1u);
    EXPECT_EQ(core::SampleLineColorOnWhite(0x30000000), 0xFFCFCFCFu);
    // Each channel mixes 0x30/0xFF of the colour over white, so 0x41 gives 65 * 48 / 255 + 207 =
    // 219.2, which is 0xDB.
    EXPECT_EQ(core::SampleLineColorOnWhite(0x304169E1), 0xFFDBE3F9u);
    EXPECT_EQ(core::SampleLineColorOnWhite(0x00123456), 0xFFFFFFFFu);
}

TEST(PaletteRules, SampleRunsOfEachLineStyle) {
    using Runs = std::vector<core::Run>;
    EXPECT_EQ(core::SampleLineRuns(LineStyle::Solid, 5, 40), (Runs{{0, 40}}));
    // Each dash covers three widths and each gap one width, so width 2 gives a period of 8 and the
    // last dash is cut at length 20.
    EXPECT_EQ(core::SampleLineRuns(LineStyle::Dash, 2, 20), (Runs{{0, 6}, {8, 14}, {16, 20}}));
    // A dot and its gap are each one width long, and the dot starting at 12 is cut to 13.
    EXPECT_EQ(core::SampleLineRuns(LineStyle::Dot, 3, 13), (Runs{{0, 3}, {6, 9}, {12, 13}}));
    // A width of 0 never loops forever; an empty line has no runs.
    EXPECT_EQ(core::SampleLineRuns(LineStyle::Dot, 0, 4), (Runs{{0, 1}, {2, 3}}));
    EXPECT_TRUE(core::SampleLineRuns(LineStyle::Dash, 4, 0).empty());
    EXPECT_TRUE(core::SampleLineRuns(LineStyle::Solid, 4, 0).empty());
}

}  // namespace
