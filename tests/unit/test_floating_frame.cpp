#include "core/floating_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using core::FrameHit;

TEST(FloatingFrame, HitTestGripsInsideAndOutside) {
    const core::Rect frame{100, 50, 200, 150};  // 100 x 100
    struct Row {
        core::Point p;
        FrameHit hit;
    };
    for (const Row& r :
         {Row{{100, 50}, FrameHit::TopLeft}, Row{{96, 46}, FrameHit::TopLeft}, Row{{95, 45}, FrameHit::None},
          Row{{199, 50}, FrameHit::TopRight}, Row{{199, 149}, FrameHit::BottomRight},
          Row{{100, 149}, FrameHit::BottomLeft}, Row{{149, 50}, FrameHit::Top},
          Row{{199, 99}, FrameHit::Right}, Row{{149, 149}, FrameHit::Bottom}, Row{{100, 99}, FrameHit::Left},
          Row{{150, 100}, FrameHit::Inside}, Row{{120, 50}, FrameHit::Inside},
          Row{{205, 120}, FrameHit::None}, Row{{150, 155}, FrameHit::None}}) {
        EXPECT_EQ(core::HitTestFrame(frame, core::kFrameGripSize, r.p), r.hit) << r.p.x << "," << r.p.y;
    }
}

TEST(FloatingFrame, StrokeColourAnimatesToWhiteAndBack) {
    EXPECT_EQ(core::FrameStrokeColor(0), core::kFrameOrangeRed);
    EXPECT_EQ(core::FrameStrokeColor(100), core::kFrameOrangeRed);
    EXPECT_EQ(core::FrameStrokeColor(1100), 0xFFFFFFFFu);
    EXPECT_EQ(core::FrameStrokeColor(2100), core::kFrameOrangeRed);
    EXPECT_EQ(core::FrameStrokeColor(1100 + 2000 * 50), 0xFFFFFFFFu);
    const std::uint32_t half = core::FrameStrokeColor(600);
    EXPECT_EQ(half, 0xFFFFA280u);                   // red stays 255, green and blue halfway to 255
    EXPECT_EQ(core::FrameStrokeColor(1600), half);  // the way back passes the same colours
}

TEST(FloatingFrame, BlendOverPremultiplied) {
    EXPECT_EQ(core::BlendOverPremultiplied(0x80402010, 0x00FFFFFF), 0x80402010u);
    EXPECT_EQ(core::BlendOverPremultiplied(0x80402010, 0xFF112233), 0xFF112233u);
    // Half-transparent white over the canvas background (alpha 1) stays almost white, alpha ~ half.
    EXPECT_EQ(core::BlendOverPremultiplied(0x01010101, 0x80FFFFFF), 0x80808080u);
    // Over opaque black: 50 % white gives mid grey, opaque.
    EXPECT_EQ(core::BlendOverPremultiplied(0xFF000000, 0x80FFFFFF), 0xFF808080u);
}

struct Surface {
    int w = 60, h = 40;
    std::vector<std::uint32_t> px = std::vector<std::uint32_t>(60 * 40, 0x01010101);
    std::uint32_t at(int x, int y) const { return px[y * w + x]; }
};

TEST(FloatingFrame, PaintsDashesGripsAndFillOnlyInsideItsExtentAndClip) {
    Surface s;
    core::FrameLook look;
    look.rect = {10, 10, 50, 30};
    look.fill = 0x500000FF;  // the selection's blue veil
    core::PaintFrame(look, s.px.data(), s.w, s.h, s.w, {0, 0, s.w, s.h});
    EXPECT_EQ(s.at(10, 10) >> 24, 0xFFu);            // a grip
    EXPECT_EQ(s.at(18, 10), core::kFrameOrangeRed);  // first dash of the top line (after the grip)
    EXPECT_NE(s.at(16, 10), core::kFrameOrangeRed);  // the gap between two dashes
    EXPECT_NE(s.at(30, 20), 0x01010101u);            // the veil
    EXPECT_EQ(s.at(30, 20) & 0xFF, core::BlendOverPremultiplied(0x01010101, 0x500000FF) & 0xFF);
    const core::Rect ext = core::FrameExtent(look);
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            if (x < ext.left || x >= ext.right || y < ext.top || y >= ext.bottom) {
                ASSERT_EQ(s.at(x, y), 0x01010101u) << x << "," << y;
            }
        }
    }

    Surface clipped;
    core::PaintFrame(look, clipped.px.data(), clipped.w, clipped.h, clipped.w, {0, 0, 30, 40});
    for (int y = 0; y < clipped.h; ++y)
        for (int x = 30; x < clipped.w; ++x) ASSERT_EQ(clipped.at(x, y), 0x01010101u) << x << "," << y;
    EXPECT_EQ(clipped.at(18, 10), s.at(18, 10));
}

TEST(FloatingFrame, PictureStretchesOverTheInside) {
    Surface s;
    core::ArgbBitmap pic(2, 1);
    pic.at(0, 0) = 0xFFFF0000;
    pic.at(1, 0) = 0xFF00FF00;
    core::FrameLook look;
    look.rect = {10, 10, 50, 30};
    look.grips = false;
    look.picture = &pic;
    core::PaintFrame(look, s.px.data(), s.w, s.h, s.w, {0, 0, s.w, s.h});
    EXPECT_EQ(s.at(20, 20), 0xFFFF0000u);
    EXPECT_EQ(s.at(40, 20), 0xFF00FF00u);
}

}  // namespace

TEST(FloatingFrame, OffsetInsideMovesAFrameThatSticksOutBackIntoTheArea) {
    const core::Rect area{0, 0, 600, 500};
    struct Case {
        core::Rect extent;
        core::Point offset;
    };
    const Case cases[] = {
        {{100, 100, 200, 300}, {0, 0}},      // inside: stays
        {{0, 0, 600, 500}, {0, 0}},          // exactly the area: stays
        {{560, 120, 620, 420}, {-20, 0}},    // over the right edge
        {{650, 120, 710, 420}, {-110, 0}},   // wholly beyond the right edge
        {{-30, -5, 50, 80}, {30, 5}},        // over the left and top edges
        {{300, 450, 400, 530}, {0, -30}},    // over the bottom edge
        {{-40, 10, 660, 90}, {40, 0}},       // wider than the area: its left edge on the area's
        {{550, 100, 1250, 180}, {-550, 0}},  // wider and beyond the right edge: left edge on the area's
        {{10, 490, 50, 1200}, {0, -490}},    // taller than the area: its top edge on the area's
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::OffsetInside(c.extent, area), c.offset)
            << c.extent.left << "," << c.extent.top << "," << c.extent.right << "," << c.extent.bottom;
    }
}
