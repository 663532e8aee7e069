/*
 * Tests CtrlTap, which reports a lone Ctrl press at the look where Ctrl is seen released. No
 * report comes if another key was seen down with it or at the release, or if a chord was told
 * through Chord() while the press was in progress. The Taps helper replays a list of looks and
 * returns the indexes where a tap was reported.
 */
#include "core/ctrl_tap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Look {
    bool ctrl, other;
};

// The looks at which a lone press is reported, for a sequence of looks (and, optionally, a chord told by a
// window before look `chordBefore`).
std::vector<int> Taps(const std::vector<Look>& looks, int chordBefore = -1) {
    core::CtrlTap t;
    std::vector<int> at;
    for (int i = 0; i < static_cast<int>(looks.size()); ++i) {
        // Chord is told before the look at the same index, so chordBefore = 1 falls between looks
        // 0 and 1.
        if (i == chordBefore) t.Chord();
        if (t.Look(looks[static_cast<std::size_t>(i)].ctrl, looks[static_cast<std::size_t>(i)].other)) at.push_back(i);
    }
    return at;
}

// The table shows when a told chord counts. It does if Ctrl is down at the look before or after
// it, as in the "between two looks" and "just before the release" rows. It does not when Ctrl was
// up before it and the chord comes ahead of the first look.
TEST(CtrlTap, OnlyALonePressCountsAndOnlyWhenLetGo) {
    struct Case {
        const char* what;
        std::vector<Look> looks;
        int chordBefore;
        std::vector<int> taps;
    } const cases[] = {
        {"nothing pressed", {{false, false}, {false, false}}, -1, {}},
        {"a press held over two looks, then let go", {{true, false}, {true, false}, {false, false}}, -1, {2}},
        {"still held: not yet", {{true, false}, {true, false}}, -1, {}},
        {"Ctrl+Z seen on the keyboard", {{true, false}, {true, true}, {false, false}}, -1, {}},
        {"Ctrl+Z told by the overlay", {{true, false}, {true, false}, {false, false}}, 1, {}},
        {"a chord told while Ctrl is up is forgotten", {{false, false}, {true, false}, {false, false}}, 0, {2}},
        {"Ctrl+Z between two looks, Ctrl still held after it", {{false, false}, {true, false}, {false, false}}, 1, {}},
        {"a chord told just before the release", {{true, false}, {false, false}}, 1, {}},
        {"the other key still down at the release", {{true, false}, {false, true}}, -1, {}},
        {"two lone presses", {{true, false}, {false, false}, {true, false}, {false, false}}, -1, {1, 3}},
        {"a shortcut, then a lone press", {{true, true}, {false, false}, {true, false}, {false, false}}, -1, {3}},
    };
    for (const Case& c : cases) EXPECT_EQ(Taps(c.looks, c.chordBefore), c.taps) << c.what;
}

}  // namespace
