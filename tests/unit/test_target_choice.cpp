/*
 * Tests how the target window is picked. ChooseTargetWindow polls a host for the foreground window
 * and takes an acceptable one. During a settling period it follows a switch to another acceptable
 * window and ignores anything unacceptable. ScriptedHost replaces the clock and the foreground
 * query with a script, and time moves only through Pause. Every case therefore runs at once and
 * gives the same result each time. IsTargetCandidate is checked on its own with the same fact
 * builders.
 */
#include "core/target_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Handle of the program's own window. A foreground window with this handle is rejected as a
// target.
constexpr std::uintptr_t kOwner = 99;

// The builders differ only in the flag they change, in the order handle, owned, visible,
// minimised: Owned sets the first flag, Hidden clears the second and Minimised sets the third.
core::ForegroundFacts Normal(std::uintptr_t h) {
    return {h, false, true, false};
}
core::ForegroundFacts Minimised(std::uintptr_t h) {
    return {h, false, true, true};
}
core::ForegroundFacts Owned(std::uintptr_t h) {
    return {h, true, true, false};
}
core::ForegroundFacts Hidden(std::uintptr_t h) {
    return {h, false, false, false};
}
// Value-initialised facts, with handle 0 and every flag false, standing for no foreground window
// at all.
const core::ForegroundFacts kNone{};

// A scripted foreground window: each step says which window is active from that many milliseconds after
// the choice began. Time passes only while the choice pauses.
class ScriptedHost : public core::TargetChoiceHost {
public:
    ScriptedHost(std::uint32_t startTick, std::vector<std::pair<std::uint32_t, core::ForegroundFacts>> script)
        : start_(startTick), now_(startTick), script_(std::move(script)) {}

    std::uint32_t Ticks() override { return now_; }
    core::ForegroundFacts Foreground() override {
        core::ForegroundFacts current;
        // The last step starting at or before the elapsed time wins, so script steps must be in
        // rising order. Elapsed time comes from unsigned subtraction, so it stays correct when the
        // tick counter wraps past zero.
        for (const auto& [at, facts] : script_)
            if (at <= now_ - start_) current = facts;
        return current;
    }
    // The only place where time advances. A choice loop that never paused would see a frozen clock
    // and the script would never move on.
    void Pause(std::uint32_t ms) override { now_ += ms; }
    std::uint32_t Elapsed() const { return now_ - start_; }

private:
    std::uint32_t start_;
    std::uint32_t now_;
    std::vector<std::pair<std::uint32_t, core::ForegroundFacts>> script_;
};

struct ChoiceCase {
    const char* name;
    std::uint32_t startTick;
    std::vector<std::pair<std::uint32_t, core::ForegroundFacts>> script;
    std::uintptr_t expected;
};

// gtest calls this to print a failing parameter by its name instead of as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ChooseTargetWindow : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseTargetWindow, TakesTheSettledForegroundWindow) {
    const ChoiceCase& c = GetParam();
    ScriptedHost host(c.startTick, c.script);
    EXPECT_EQ(core::ChooseTargetWindow(host, kOwner), c.expected);
    // The whole choice lasts at most the choice time plus one settling period.
    EXPECT_LE(host.Elapsed(), core::kTargetChoiceMs + core::kTargetSettleMs);
}

// Script times are milliseconds after the start tick. The wrap case starts 0x100 = 256 ms before
// the 32-bit counter overflows, so the choice runs across zero.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ChooseTargetWindow,
    ::testing::Values(
        ChoiceCase{"active at once", 1000, {{0, Normal(1)}}, 1},
        ChoiceCase{"nothing active", 1000, {{0, kNone}}, 0},
        ChoiceCase{"only unacceptable windows",
                   1000,
                   {{0, Owned(3)}, {1000, Minimised(4)}, {2000, Hidden(5)}, {3000, Normal(kOwner)}},
                   0},
        ChoiceCase{"switch while settling", 1000, {{0, Normal(1)}, {700, Normal(2)}}, 2},
        ChoiceCase{"minimised while settling keeps the first",
                   1000,
                   {{0, Normal(1)}, {500, Minimised(1)}, {900, Minimised(2)}},
                   1},
        ChoiceCase{"dialog while settling keeps the first", 1000, {{0, Normal(1)}, {500, Owned(3)}}, 1},
        ChoiceCase{"own owner window while settling keeps the first",
                   1000,
                   {{0, Normal(1)}, {500, Normal(kOwner)}},
                   1},
        ChoiceCase{"switch after settling is ignored", 1000, {{0, Normal(1)}, {2050, Normal(2)}}, 1},
        ChoiceCase{"acceptable just before the time is up", 1000, {{0, kNone}, {4990, Normal(1)}}, 1},
        ChoiceCase{"acceptable when the time is up is too late", 1000, {{0, kNone}, {5000, Normal(1)}}, 0},
        ChoiceCase{"tick counter wraps", 0xFFFFFF00u, {{0, Owned(3)}, {1000, Normal(1)}}, 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character becomes '_'. For example, "active at once" becomes "active_at_once".
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

// Each unacceptable fact rejects the window on its own: no handle, the owner's handle, being
// owned, being hidden or being minimised.
TEST(IsTargetCandidate, RejectsWhatCannotCarryASession) {
    EXPECT_TRUE(core::IsTargetCandidate(Normal(1), kOwner));
    EXPECT_FALSE(core::IsTargetCandidate(kNone, kOwner));
    EXPECT_FALSE(core::IsTargetCandidate(Normal(kOwner), kOwner));
    EXPECT_FALSE(core::IsTargetCandidate(Owned(1), kOwner));
    EXPECT_FALSE(core::IsTargetCandidate(Hidden(1), kOwner));
    EXPECT_FALSE(core::IsTargetCandidate(Minimised(1), kOwner));
}

}  // namespace
