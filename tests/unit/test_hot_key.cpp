/*
 * Checks the hot-key logic. ShortCutMainKey looks up entries 1 to 16 of a fixed table of main
 * keys. HotKeyDown tests the sub key together with an entry's keys through a key-state predicate
 * supplied by the caller. CheckHotKey adds a gate and a latch on top of HotKeyDown. The text
 * helpers build the combination string and the messages that embed it.
 */
#include "core/hot_key.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {
// Windows virtual-key codes: VK_CONTROL, VK_SHIFT, VK_MENU, VK_LWIN, VK_F4 and VK_NONCONVERT.
constexpr std::uint16_t kCtrl = 17, kShift = 16, kAlt = 18, kWin = 91, kF4 = 115, kNonConvert = 29;

// Builds a key-state predicate over a fixed set of keys, so tests can choose exactly which keys
// count as held down.
auto Down(std::set<std::uint16_t> keys) {
    return [keys](std::uint16_t k) { return keys.count(k) > 0; };
}

TEST(HotKeyTable, SixteenEntriesWithTheirKeysInComboOrder) {
    const auto& t = core::ShortCutMainKeyTable();
    const auto items = core::MainKeyComboItems();
    // Item 0 means no main key, so the combo index and the entry number match.
    EXPECT_EQ(items[0], u"なし");
    for (int no = 1; no <= core::kMainKeyCount; ++no) {
        SCOPED_TRACE(no);
        const core::ShortCutMainKeyEntry* e = core::ShortCutMainKey(no);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(items[static_cast<size_t>(no)], e->name);
        // Entries 1..10 are single keys, 11..16 pairs.
        EXPECT_EQ(e->secondKey == 0, no <= 10);
        // ShortCutMainKey(no) must point into the table itself at position no - 1, not into a
        // copy.
        EXPECT_EQ(e, &t[static_cast<size_t>(no - 1)]);
    }
    // Numbers outside 1..16, whether 0, 17 or negative, give nullptr.
    EXPECT_EQ(core::ShortCutMainKey(0), nullptr);
    EXPECT_EQ(core::ShortCutMainKey(17), nullptr);
    EXPECT_EQ(core::ShortCutMainKey(-1), nullptr);
    EXPECT_EQ(core::ShortCutMainKey(2)->firstKey, kNonConvert);
    EXPECT_EQ(core::ShortCutMainKey(8)->firstKey, 123);
    EXPECT_EQ(core::ShortCutMainKey(16)->firstKey, kAlt);
    EXPECT_EQ(core::ShortCutMainKey(16)->secondKey, kWin);
    EXPECT_EQ(core::ShortCutMainKey(13)->name, u"[Ctrl] + [Windows]");
}

TEST(HotKeyDown, MatchesTheSubKeyWithTheMainKeysOfTheEntry) {
    struct Case {
        int mainKeyNo;
        std::set<std::uint16_t> down;
        bool fires;
    };
    // Each case lists the main-key number, the keys held down, and whether F4 as the sub key
    // fires.
    const Case cases[] = {
        {0, {kF4}, true},  // no main key: the sub key alone
        {0, {kCtrl}, false},
        {1, {kCtrl, kF4}, true},
        {1, {kF4}, false},
        {1, {kCtrl}, false},  // the sub key is always needed
        {2, {kNonConvert, kF4}, true},
        {11, {kCtrl, kF4}, false},  // [Ctrl] + [Shift]: Ctrl alone is not enough
        {11, {kShift, kF4}, false},
        {11, {kCtrl, kShift, kF4}, true},
        {16, {kAlt, kWin, kF4}, true},
        {16, {kAlt, kCtrl, kF4}, false},
        {17, {kCtrl, kShift, kAlt, kWin, kF4}, false},  // outside the table: never
        {-1, {kF4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "main key " << c.mainKeyNo << ", " << c.down.size() << " keys");
        EXPECT_EQ(core::HotKeyDown(c.mainKeyNo, kF4, Down(c.down)), c.fires);
    }
}

TEST(CheckHotKey, HeldKeysStartOneAttemptUntilTheLatchIsCleared) {
    bool latch = false;
    const core::HotKeyGate idle;
    auto held = Down({kCtrl, kShift, kF4});
    // The first hit fires and sets the latch. While the latch stays set, the same held keys do not
    // fire again, whatever the number of ticks.
    EXPECT_TRUE(core::CheckHotKey(idle, latch, 11, kF4, held));
    EXPECT_TRUE(latch);
    for (int tick = 0; tick < 25; ++tick) EXPECT_FALSE(core::CheckHotKey(idle, latch, 11, kF4, held));
    // Only the caller clears the latch; CheckHotKey never clears it itself.
    latch = false;  // the start attempt ended
    EXPECT_TRUE(core::CheckHotKey(idle, latch, 11, kF4, held));
}

TEST(CheckHotKey, InertWhileTheDialogIsShownOrASessionRuns) {
    // If either gate flag is set, or both, no key fires and the latch stays clear.
    const core::HotKeyGate gates[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& g : gates) {
        bool latch = false;
        EXPECT_FALSE(core::CheckHotKey(g, latch, 0, kF4, Down({kF4})));
        EXPECT_FALSE(latch);
    }
    bool latch = false;
    // A default gate with main key 1: Ctrl is not held, so the hot key misses.
    EXPECT_FALSE(core::CheckHotKey({}, latch, 1, kF4, Down({kF4})));
    EXPECT_FALSE(latch);  // a miss leaves the latch alone
}

TEST(HotKeyTexts, CombinationAndThePlacesThatShowIt) {
    EXPECT_EQ(core::HotKeyText(0, u"[F4]"), u"[F4]");
    EXPECT_EQ(core::HotKeyText(1, u"[F4]"), u"[Ctrl] + [F4]");
    EXPECT_EQ(core::HotKeyText(11, u"[A]"), u"[Ctrl] + [Shift] + [A]");
    // A number outside the table adds no prefix and returns the sub-key text alone.
    EXPECT_EQ(core::HotKeyText(42, u"[F4]"), u"[F4]");
    const std::u16string c = core::HotKeyText(1, u"[F4]");
    EXPECT_EQ(core::HotKeyHelpText(c),
              u"[メモ書き開始]をクリックするか\r\n[Ctrl] + [F4]キーを押せばメモが書けます。");
    EXPECT_EQ(core::HotKeyTrayHint(c),
              u"Inkover\rダブルクリックするか[Ctrl] + [F4]キーを押せばメモが書けます。");
    EXPECT_EQ(core::HotKeyTrayHintAtStart(u"Inkover", c),
              u"Inkover\rダブルクリックするか[Ctrl] + [F4]キーを押せばメモが書けます。");
    EXPECT_EQ(core::HotKeyIconHint(c), u"クリックするか[Ctrl] + [F4]キーを押せばメモが書けます。");
    EXPECT_EQ(core::HotKeyMenuText(c), u"メモ書き開始ホットキー: [Ctrl] + [F4]");
}

}  // namespace
