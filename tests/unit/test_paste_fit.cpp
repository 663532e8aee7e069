#include "core/paste_fit.h"

#include <gtest/gtest.h>

namespace {
using core::PixelSize;

TEST(FitSize, ShrinksTheSideThatOverflowsMoreKeepingTheAspectRatio) {
    struct Case {
        PixelSize picture, limit, expected;
    };
    const Case cases[] = {
        {{2000, 500}, {1000, 800}, {1000, 250}},   // only too wide
        {{500, 2000}, {1000, 800}, {200, 800}},    // only too tall
        {{3000, 1000}, {1000, 800}, {1000, 333}},  // both, width more
        {{1200, 1600}, {1000, 800}, {600, 800}},   // both, height more
        {{1001, 3}, {1000, 800}, {1000, 3}},       // 2.997 rounds up
        {{2000, 5}, {1000, 800}, {1000, 2}},       // 2.5 rounds to even
        {{2000, 7}, {1000, 800}, {1000, 4}},       // 3.5 rounds to even
        {{10000, 1}, {1000, 800}, {1000, 1}},      // never thinner than one pixel
        // Equal overflow on both sides: the width test is strict, so the height decides.
        {{2000, 1600}, {1000, 800}, {1000, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.picture.width << "x" << c.picture.height);
        EXPECT_TRUE(core::NeedsFit(c.picture, c.limit));
        EXPECT_EQ(core::FitSize(c.picture, c.limit), c.expected);
    }
}

TEST(FitSize, PictureThatFitsNeedsNoShrinkAndDegenerateInputIsLeftAlone) {
    EXPECT_FALSE(core::NeedsFit({1000, 800}, {1000, 800}));
    EXPECT_EQ(core::FitSize({0, 50}, {100, 100}), (PixelSize{0, 50}));
    EXPECT_EQ(core::FitSize({500, 500}, {-5, 100}), (PixelSize{500, 500}));
}

TEST(PasteFramePosition, MovesAFrameRunningPastTheLimitInwards) {
    const PixelSize limit = core::PasteLimit(1000, 700);  // 990 x 690
    EXPECT_EQ(limit, (PixelSize{990, 690}));
    const core::Point origin{100, 50};
    struct Case {
        core::Point pointer;
        PixelSize frame;
        core::Point expected;
    };
    const Case cases[] = {
        {{300, 250}, {200, 100}, {200, 200}},   // fits where the pointer is
        {{1050, 250}, {200, 100}, {795, 200}},  // right edge: ends 5 pixels inside the overlay
        {{300, 720}, {200, 100}, {200, 595}},   // bottom edge
        {{1090, 740}, {200, 100}, {795, 595}},  // both
        {{990, 640}, {100, 100}, {890, 590}},   // exactly at the limit stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pointer.x << "," << c.pointer.y);
        EXPECT_EQ(core::PasteFramePosition(c.pointer, origin, c.frame, limit), c.expected);
    }
}

}  // namespace
