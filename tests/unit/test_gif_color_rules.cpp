#include "core/gif_color_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(GifColorRules, NearWindowIsTheOuterRectangleEnlargedByTenPixels) {
    const core::Rect w{100, 200, 300, 260};  // right and bottom are outside the window itself
    struct Case {
        core::Point p;
        bool near;
    };
    const Case cases[] = {
        {{150, 230}, true},   // on the window
        {{95, 230}, true},    // 5 pixels left of it
        {{90, 190}, true},    // the enlarged corner
        {{89, 230}, false},   // 11 pixels left
        {{150, 189}, false},  // 11 pixels above
        {{309, 269}, true},   // last pixel of the enlarged rectangle
        {{310, 230}, false},  // right edge of the enlarged rectangle is outside
        {{150, 270}, false},  // so is its bottom edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::IsNearWindow(w, c.p), c.near) << c.p.x << "," << c.p.y;
    }
}

TEST(GifColorRules, TimeMarkRunsOutOnlyAfterMoreThanItsLimit) {
    struct Case {
        std::uint32_t mark, now;
        bool expired;
    };
    const Case cases[] = {
        {0, 50000, false},         // no mark
        {1000, 11000, false},      // exactly 10 s
        {1000, 11001, true},       // just over
        {20000, 5000, true},       // a mark "after" now counts by its distance
        {0xFFFFFF00u, 100, true},  // tick count wrapped: the absolute distance is huge
        {0xFFFFFF00u, 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::TimeMarkExpired(c.mark, c.now, core::kColorPickTimeLimitMs), c.expired)
            << c.mark << " " << c.now;
    }
    EXPECT_FALSE(core::TimeMarkExpired(1000, 6000, core::kHintShowTimeMs));
    EXPECT_TRUE(core::TimeMarkExpired(1000, 6001, core::kHintShowTimeMs));
}

TEST(GifColorRules, TimeMarkIsNeverZero) {
    EXPECT_EQ(core::TimeMark(0), 1u);
    EXPECT_EQ(core::TimeMark(1234), 1234u);
}

TEST(GifColorRules, RedAndBlueSwap) {
    EXPECT_EQ(core::SwapRedBlue(0x123456u), 0x563412u);
    EXPECT_EQ(core::SwapRedBlue(0x0000FFu), 0xFF0000u);  // blue of the codec is the Windows colour 16711680
    EXPECT_EQ(core::SwapRedBlue(core::SwapRedBlue(0xA1B2C3u)), 0xA1B2C3u);
}

}  // namespace
