/*
 * Checks 8-bit premultiplication against exact rounding and against the layer's own colours. It
 * also checks how a straight-alpha layer is copied into a premultiplied surface within a dirty
 * rectangle, and the rectangle union and intersection helpers. ComposePremultiplied returns the
 * rectangle it actually wrote, so callers can rely on that instead of the one they asked for.
 */
#include "core/layer_compose.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Premultiply, MatchesExactRoundingForEveryChannelAndAlpha) {
    // All 65536 channel and alpha pairs are tried. ASSERT stops at the first mismatch.
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned c = 0; c < 256; ++c) {
            const unsigned expected = (c * a * 2 + 255) / 510;  // c * a / 255 rounded half up
            ASSERT_EQ(core::MulDiv255(c, a), expected) << c << " * " << a;
        }
    }
}

TEST(Premultiply, TheLayersOwnValues) {
    struct Row {
        std::uint32_t straight, premultiplied;
    };
    // Marker example: alpha 0x30 = 48. Red 65*48/255 = 12.2 gives 0x0C, green 105*48/255 = 19.8
    // gives 0x14, blue 225*48/255 = 42.4 gives 0x2A. Alpha itself is unchanged.
    for (const Row& r : {Row{0x01FFFFFF, 0x01010101},  // canvas background: catches the mouse, invisible
                         Row{0x00FFFFFF, 0x00000000},  // scratch white
                         Row{0x304169E1, 0x300C142A},  // royal blue marker
                         Row{0xFF4169E1, 0xFF4169E1},  // opaque pen
                         Row{0x80FF0080, 0x80800040}}) {
        EXPECT_EQ(core::Premultiply(r.straight), r.premultiplied) << std::hex << r.straight;
    }
}

TEST(ComposePremultiplied, WritesOnlyTheDirtyRectangleClippedToTheLayer) {
    core::ArgbBitmap layer(8, 6, 0x01FFFFFF);
    layer.at(3, 2) = 0xFF112233;
    std::vector<std::uint32_t> surface(8 * 6, 0xDEADBEEF);
    // Rectangles are {left, top, right, bottom} with right and bottom exclusive. Right 20 is
    // clipped to the layer width 8, so only rows 1 and 2, columns 2..7, are written. The last
    // argument is the surface's row length in pixels.
    const core::Rect written = core::ComposePremultiplied(layer, {2, 1, 20, 3}, surface.data(), 8);
    EXPECT_EQ(written, (core::Rect{2, 1, 8, 3}));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && y >= 1 && y < 3;
            const std::uint32_t expected =
                !inside ? 0xDEADBEEF : (x == 3 && y == 2 ? 0xFF112233u : 0x01010101u);
            EXPECT_EQ(surface[y * 8 + x], expected) << x << "," << y;
        }
    }
}

TEST(ComposePremultiplied, NothingForAnEmptyOrOutsideRectangle) {
    core::ArgbBitmap layer(4, 4, 0xFF000000);
    std::vector<std::uint32_t> surface(16, 7);
    // Nothing is written in three cases: a rectangle wholly outside the layer, one with zero
    // width, and a surface row of 3 pixels that is narrower than the 4-pixel layer.
    EXPECT_TRUE(core::IsEmpty(core::ComposePremultiplied(layer, {5, 5, 9, 9}, surface.data(), 4)));
    EXPECT_TRUE(core::IsEmpty(core::ComposePremultiplied(layer, {2, 2, 2, 4}, surface.data(), 4)));
    EXPECT_TRUE(core::IsEmpty(core::ComposePremultiplied(layer, {0, 0, 4, 4}, surface.data(), 3)));
    for (auto v : surface) EXPECT_EQ(v, 7u);
}

TEST(DirtyRectangles, UnionIgnoresEmptyOnes) {
    // An empty Rect leaves a union unchanged. {1,2,3,4} joined with {5,0,6,1} spans {1,0,6,4}.
    // Disjoint rectangles intersect to an empty Rect{}.
    EXPECT_EQ(core::UnionRect({}, {1, 2, 3, 4}), (core::Rect{1, 2, 3, 4}));
    EXPECT_EQ(core::UnionRect({1, 2, 3, 4}, {5, 0, 6, 1}), (core::Rect{1, 0, 6, 4}));
    EXPECT_EQ(core::IntersectRect({0, 0, 2, 2}, {3, 3, 4, 4}), (core::Rect{}));
}

}  // namespace
