#include "core/print_scaling.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintRect, FitsThePageKeepingTheAspectRatioFromTheTopLeft) {
    struct Case {
        int picW, picH, pageW, pageH;
        core::Rect expected;
    };
    const Case cases[] = {
        {1920, 1080, 4960, 7016, {0, 0, 4960, 2790}},  // wide picture, tall page: full width
        {600, 1600, 4960, 7016, {0, 0, 2631, 7016}},   // tall picture: full height (2631.0)
        {1000, 1000, 4960, 7016, {0, 0, 4960, 4960}},
        {1000, 1000, 7016, 4960, {0, 0, 4960, 4960}},  // landscape page, square picture
        {4, 2, 10, 5, {0, 0, 10, 5}},                  // exactly the page's shape
        {4, 3, 10, 100, {0, 0, 10, 8}},                // 7.5 rounds to even
        {4, 3, 14, 100, {0, 0, 14, 10}},               // 10.5 rounds to even
        {0, 100, 4960, 7016, {}},                      // nothing to print
        {100, 100, 0, 7016, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.picW << "x" << c.picH << " on " << c.pageW << "x" << c.pageH);
        const core::Rect r = core::PrintRect(c.picW, c.picH, c.pageW, c.pageH);
        EXPECT_EQ(r, c.expected);
        EXPECT_LE(r.width(), c.pageW);
        EXPECT_LE(r.height(), c.pageH);
    }
}

}  // namespace
