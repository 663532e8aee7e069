#include "core/memo_scroll.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kBack = 0x01FFFFFF;
constexpr std::uint32_t kInk = 0xFFFF0000;

// A memo layer of the screen's size with ink on the given rows (across the whole width).
core::ArgbBitmap Layer(int w, int h, std::initializer_list<int> inkRows) {
    core::ArgbBitmap b(w, h, kBack);
    for (int y : inkRows)
        for (int x = 0; x < w; ++x) b.at(x, y) = kInk;
    return b;
}

std::vector<int> InkRows(const core::ArgbBitmap& b) {
    std::vector<int> rows;
    for (int y = 0; y < b.height(); ++y)
        if (b.at(0, y) == kInk) rows.push_back(y);
    return rows;
}

TEST(MemoScroll, MemosFollowTheContentAndComeBack) {
    const int screen = 200;
    core::MemoScrollStore s;
    core::ResetScrollStore(s, 8, screen);
    EXPECT_EQ(s.store.height(), 1000);
    EXPECT_EQ(s.top, 400.0f);
    core::ArgbBitmap layer = Layer(8, screen, {10, 150});
    // A notch forward with 0.83 per unit: the content and the memos go down 99.6 rows (100 on screen).
    EXPECT_EQ(core::ScrollMemos(layer, s, 120, 0.83f, kBack), core::MemoScrollResult::Moved);
    EXPECT_EQ(InkRows(layer), (std::vector<int>{110}));  // row 150 went below the view
    EXPECT_EQ(layer.at(3, 0), kBack);                     // what came in at the top is empty
    // A notch back restores both, the one kept below the view included.
    EXPECT_EQ(core::ScrollMemos(layer, s, -120, 0.83f, kBack), core::MemoScrollResult::Moved);
    EXPECT_EQ(InkRows(layer), (std::vector<int>{10, 150}));
    EXPECT_FLOAT_EQ(s.top, 400.0f);
}

TEST(MemoScroll, SmallStepsNeitherDriftNorLoseRows) {
    core::MemoScrollStore s;
    core::ResetScrollStore(s, 4, 100);
    core::ArgbBitmap layer = Layer(4, 100, {50});
    // 0.3 rows per step: ten steps forward make 3 rows, then ten back make none.
    for (int i = 0; i < 10; ++i) core::ScrollMemos(layer, s, 1, 0.3f, kBack);
    EXPECT_EQ(InkRows(layer), (std::vector<int>{53}));
    for (int i = 0; i < 10; ++i) core::ScrollMemos(layer, s, -1, 0.3f, kBack);
    EXPECT_EQ(InkRows(layer), (std::vector<int>{50}));
}

TEST(MemoScroll, CapacityRunsOutTwoScreensAwayAndNothingIsReadOutsideTheStore) {
    struct Case {
        int notches;  // each 120 units at half a row per unit (backwards when negative)
        core::MemoScrollResult last;
    } cases[] = {
        {1, core::MemoScrollResult::Moved},         // view at 140 of a 500-row store
        {2, core::MemoScrollResult::Moved},         // 80
        {3, core::MemoScrollResult::CapacityLow},   // 20: the next 60 would reach past the top
        {-3, core::MemoScrollResult::Moved},        // 380
        {-4, core::MemoScrollResult::CapacityLow},  // 440: 500 − 60 ≤ 440
    };
    for (const Case& c : cases) {
        core::MemoScrollStore s;
        core::ResetScrollStore(s, 4, 100);
        core::ArgbBitmap layer = Layer(4, 100, {0, 99});
        core::MemoScrollResult r{};
        const int step = c.notches > 0 ? 120 : -120;
        for (int i = 0; i < std::abs(c.notches); ++i) r = core::ScrollMemos(layer, s, step, 0.5f, kBack);
        EXPECT_EQ(r, c.last) << c.notches;
    }
    // Far beyond the store's top: the view lies partly outside it and shows only background there.
    core::MemoScrollStore s;
    core::ResetScrollStore(s, 4, 100);
    core::ArgbBitmap layer = Layer(4, 100, {0});
    for (int i = 0; i < 3; ++i) core::ScrollMemos(layer, s, 120, 1.0f, kBack);  // top −160
    EXPECT_TRUE(InkRows(layer).empty());
    for (int y = 0; y < 100; ++y) EXPECT_EQ(layer.at(0, y), kBack) << y;
}

TEST(MemoScroll, WithoutAStoreNothingMoves) {
    core::MemoScrollStore s;
    core::ArgbBitmap layer = Layer(4, 10, {3});
    EXPECT_EQ(core::ScrollMemos(layer, s, 120, 1.0f, kBack), core::MemoScrollResult::Failed);
    EXPECT_EQ(InkRows(layer), (std::vector<int>{3}));
}

TEST(MemoScroll, ClearAllEmptiesTheStoreAndRecentresTheView) {
    core::MemoScrollStore s;
    core::ResetScrollStore(s, 4, 100);
    core::ArgbBitmap layer = Layer(4, 100, {5});
    core::ScrollMemos(layer, s, -120, 0.5f, kBack);  // row 5 kept above the view
    core::ClearScrollStore(s, 100);
    EXPECT_EQ(s.top, 200.0f);
    core::ArgbBitmap empty(4, 100, kBack);
    core::ScrollMemos(empty, s, 120, 0.5f, kBack);
    EXPECT_TRUE(InkRows(empty).empty());
}

TEST(WheelMeasurement, ClickWheelClick) {
    struct Case {
        float first;
        int delta;
        float second;
        bool valid;
        const char16_t* text;
    } cases[] = {
        {50, 120, 150, true, u"縦スクロール単位移動量: 0.83"},
        {200, -120, 140, true, u"縦スクロール単位移動量: 0.50"},  // wheel down, landmark up 60
        {10, 120, 25, true, u"縦スクロール単位移動量: 0.13"},     // 0.125 rounds up, as written
        {200, 120, 140, false, nullptr},                           // the wrong way
        {200, 120, 200, false, nullptr},                           // no movement
    };
    for (const Case& c : cases) {
        core::WheelMeasurement m{true, 0, 0};
        EXPECT_FALSE(core::MeasureWheelClick(m, c.first + 7).finished);
        EXPECT_FALSE(core::MeasureWheelClick(m, c.first).finished);  // a second press moves the point
        EXPECT_EQ(m.pointY, c.first);
        m.delta += c.delta;
        const core::WheelMeasureClick r = core::MeasureWheelClick(m, c.second);
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.valid, c.valid) << c.first;
        EXPECT_FALSE(m.active);
        EXPECT_EQ(m.delta, 0);
        if (c.text) EXPECT_EQ(core::ScrollAmountText(r.amount), c.text);
    }
}

}  // namespace
