/*
 * Checks the pen colour rules. Turning the marker on sets alpha 0x30 and width 15, and turning it
 * off restores alpha 0xFF and width 3. A picked colour takes the marker alpha, and a text
 * background inverts the RGB at alpha 0xC8.
 */
#include "core/pen_state.h"

#include <gtest/gtest.h>

namespace {

TEST(PenState, MarkerOnAndOffKeepsTheColourAndGivesWidths15And3) {
    std::uint32_t color = 0xFF4169E1;
    auto on = core::SwitchMarker(color, true);
    EXPECT_EQ(on.color, 0x304169E1u);
    EXPECT_EQ(on.width, 15.0);
    auto off = core::SwitchMarker(on.color, false);
    EXPECT_EQ(off.color, 0xFF4169E1u);
    EXPECT_EQ(off.width, 3.0);
}

TEST(PenState, PickedColourKeepsTheMarkerAlpha) {
    // The picked colour's own alpha is dropped, so 0x00 becomes 0x30 while the marker is on.
    EXPECT_EQ(core::PickedColor(0x00123456, true), 0x30123456u);
    EXPECT_EQ(core::PickedColor(0xFF123456, false), 0xFF123456u);
}

TEST(PenState, TextBackgroundIsTheComplementAtAlpha200) {
    struct Row {
        std::uint32_t pen, background;
    };
    for (const Row& r :
         {Row{0xFF4169E1, 0xC8BE961E}, Row{0x30000000, 0xC8FFFFFF}, Row{0xFFFFFFFF, 0xC8000000}}) {
        EXPECT_EQ(core::TextBackgroundColor(r.pen), r.background) << std::hex << r.pen;
    }
}

}  // namespace
