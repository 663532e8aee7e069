/*
 * Tests the timing of GifAnimation over encoded GIFs: Open decodes the bytes and starts the first
 * frame at the given tick, Update advances at most one frame per call and reports whether the
 * shown frame changed, and NextFrameIn tells how many milliseconds remain or gives no value when
 * no timer is needed. Covered are per-frame delays and the minimum for tiny ones, late and very
 * late ticks, loop counts, tick-counter wrap, Resume, and a failed Open keeping the earlier state.
 */
#include "core/gif_animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/unit/gif_test_encoder.h"

namespace {

// A 2 x 1 GIF whose frame i is painted in palette index i, each with its own delay in hundredths.
std::vector<std::uint8_t> Animation(const std::vector<std::uint16_t>& delaysCs,
                                    std::optional<std::uint16_t> loopCount) {
    giftest::Gif gif;
    gif.width = 2;
    gif.height = 1;
    gif.globalTable = giftest::Palette(8);
    gif.loopCount = loopCount;
    for (std::size_t i = 0; i < delaysCs.size(); ++i) {
        auto frame = giftest::SolidFrame(0, 0, 2, 1, static_cast<std::uint8_t>(i));
        frame.control = giftest::Control{1, delaysCs[i], std::nullopt};
        gif.frames.push_back(frame);
    }
    return giftest::Encode(gif);
}

// Frame shown after each tick of the list (each tick calls Update once).
std::vector<std::size_t> Play(core::GifAnimation& a, const std::vector<std::uint32_t>& ticks) {
    std::vector<std::size_t> shown;
    for (std::uint32_t t : ticks) {
        a.Update(t);
        shown.push_back(a.currentFrame());
    }
    return shown;
}

TEST(GifAnimation, EachFrameStaysForItsOwnDelay) {
    core::GifAnimation a;
    // Opened at 1000 with delays 200, 500 and 300 ms, changes fall due at 1200, 1700, 2000 and
    // 2200; a tick one millisecond before each still shows the old frame.
    ASSERT_EQ(a.Open(Animation({20, 50, 30}, 0), 1000), core::GifError::None);
    // Frame 0 for 200 ms, frame 1 for 500 ms, frame 2 for 300 ms, then round again.
    EXPECT_EQ(Play(a, {1199, 1200, 1699, 1700, 1999, 2000, 2199, 2200}),
              (std::vector<std::size_t>{0, 1, 1, 2, 2, 0, 0, 1}));
}

TEST(GifAnimation, ZeroAndTenMillisecondDelaysShowForAHundred) {
    core::GifAnimation a;
    // Delays of 0 and 1 centisecond are shown for 100 ms while 2 centiseconds keeps its 20 ms:
    // changes at 100, 200 and 220.
    ASSERT_EQ(a.Open(Animation({0, 1, 2}, 0), 0), core::GifError::None);
    EXPECT_EQ(Play(a, {99, 100, 199, 200, 219, 220}), (std::vector<std::size_t>{0, 1, 1, 2, 2, 0}));
}

TEST(GifAnimation, NextFrameInCountsDownToTheDueTime) {
    core::GifAnimation a;
    ASSERT_EQ(a.Open(Animation({20, 50}, 0), 500), core::GifError::None);
    // Counts down from the frame's due time at 700 and stays at zero once overdue; Update reports
    // the change only once per due time.
    EXPECT_EQ(a.NextFrameIn(500), 200u);
    EXPECT_EQ(a.NextFrameIn(650), 50u);
    EXPECT_EQ(a.NextFrameIn(900), 0u);  // overdue
    EXPECT_TRUE(a.Update(900));
    EXPECT_FALSE(a.Update(900));  // nothing twice for one due time
}

TEST(GifAnimation, LateTickKeepsTheRateWhileBehindByLessThanAFrame) {
    core::GifAnimation a;
    ASSERT_EQ(a.Open(Animation({10, 10, 10}, 0), 0), core::GifError::None);
    // A tick 30 ms late shows frame 1 from its due time, so frame 2 comes 100 ms after that, not after the
    // tick.
    EXPECT_TRUE(a.Update(130));
    EXPECT_EQ(a.NextFrameIn(130), 70u);
}

TEST(GifAnimation, FarBehindShowsOneFrameAndGoesOnFromNow) {
    core::GifAnimation a;
    // At 1000 the animation is nine frames behind; it advances just one frame and times the next
    // from the tick, so 100 ms remain.
    ASSERT_EQ(a.Open(Animation({10, 10, 10, 10}, 0), 0), core::GifError::None);
    EXPECT_TRUE(a.Update(1000));
    EXPECT_EQ(a.currentFrame(), 1u);
    EXPECT_EQ(a.NextFrameIn(1000), 100u);
}

TEST(GifAnimation, LoopCountLimitsTheRoundsAndEndsOnTheLastFrame) {
    struct Case {
        std::optional<std::uint16_t> loopCount;
        int rounds;  // rounds played before it stops; 0 = never stops
    } cases[] = {{std::nullopt, 1}, {std::uint16_t{1}, 2}, {std::uint16_t{2}, 3}, {std::uint16_t{0}, 0}};
    for (const auto& c : cases) {
        core::GifAnimation a;
        ASSERT_EQ(a.Open(Animation({10, 10}, c.loopCount), 0), core::GifError::None);
        int changes = 0;
        // Ticks every 100 ms for 2 s give 20 due times. The first frame shows on Open, so n rounds
        // of two frames make 2n − 1 changes: no loop count plays one round, a count of k plays k +
        // 1, and 0 loops forever.
        for (std::uint32_t t = 100; t <= 2000; t += 100) changes += a.Update(t) ? 1 : 0;
        if (c.rounds == 0) {
            EXPECT_EQ(changes, 20);
            EXPECT_FALSE(a.ended());
            EXPECT_TRUE(a.NextFrameIn(2000).has_value());
        } else {
            EXPECT_EQ(changes, 2 * c.rounds - 1) << c.rounds;
            EXPECT_TRUE(a.ended());
            EXPECT_EQ(a.currentFrame(), 1u);
            EXPECT_FALSE(a.NextFrameIn(2000).has_value());
        }
    }
}

TEST(GifAnimation, TickCounterWrapAroundIsJustElapsedTime) {
    core::GifAnimation a;
    // Opened 64 ms before the 32-bit tick wraps, so 0x10 is 80 ms later and 0x24 is 100 ms later.
    ASSERT_EQ(a.Open(Animation({10, 10}, 0), 0xFFFFFFC0u), core::GifError::None);
    EXPECT_FALSE(a.Update(0x10u));  // 80 ms later, across the wrap
    EXPECT_TRUE(a.Update(0x24u));   // 100 ms later
}

TEST(GifAnimation, ResumeAfterAPauseShowsTheCurrentFrameForItsWholeDelay) {
    core::GifAnimation a;
    ASSERT_EQ(a.Open(Animation({10, 10}, 0), 0), core::GifError::None);
    // Resume gives the current frame its full 100 ms from the resume tick, however long ago Open
    // was.
    a.Resume(5000);
    EXPECT_FALSE(a.Update(5050));
    EXPECT_TRUE(a.Update(5100));
}

TEST(GifAnimation, SingleFrameNeverNeedsATimer) {
    core::GifAnimation a;
    ASSERT_EQ(a.Open(Animation({10}, 0), 0), core::GifError::None);
    // With one frame nothing is timed: NextFrameIn has no value and Update never changes the
    // frame.
    EXPECT_FALSE(a.NextFrameIn(0).has_value());
    EXPECT_FALSE(a.Update(100000));
}

TEST(GifAnimation, FailedOpenKeepsThePictureItHad) {
    core::GifAnimation a;
    ASSERT_EQ(a.Open(Animation({10, 10}, 0), 0), core::GifError::None);
    a.Update(100);
    const std::vector<std::uint32_t> before(a.canvas().begin(), a.canvas().end());
    // A truncated header and bytes that are not a GIF both fail; frame, canvas and schedule from
    // the earlier Open stay, so frame 0 is still due at 200, 100 ms after frame 1 appeared.
    EXPECT_NE(a.Open({'G', 'I', 'F', '8', '9', 'a', 0, 0}, 200), core::GifError::None);
    EXPECT_NE(a.Open({'n', 'o', 't'}, 200), core::GifError::None);
    EXPECT_EQ(a.currentFrame(), 1u);
    EXPECT_EQ(std::vector<std::uint32_t>(a.canvas().begin(), a.canvas().end()), before);
    EXPECT_TRUE(a.Update(200));
}

}  // namespace
