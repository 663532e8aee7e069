/*
 * Drives a GifPlayer from a millisecond tick. Open replaces the player only after the new file
 * opens. Update advances a frame once its delay has passed and counts the finished rounds.
 * NextFrameIn says how long the caller can wait. Tick differences use unsigned arithmetic, so a
 * counter that wraps around still gives the right elapsed time.
 */
#include "core/gif_animation.h"

#include <utility>

namespace core {

GifError GifAnimation::Open(std::vector<std::uint8_t> bytes, std::uint32_t now, const GifLimits& limits) {
    GifPlayer player;
    const GifError error = player.Open(std::move(bytes), limits);
    if (error != GifError::None) return error;
    player_ = std::move(player);
    shownAt_ = now;
    playCount_ = GifPlayCount(player_.loopCount());
    roundsPlayed_ = 0;
    ended_ = false;
    return GifError::None;
}

bool GifAnimation::Update(std::uint32_t now) {
    if (!Animates()) return false;
    const std::uint32_t delay = static_cast<std::uint32_t>(player_.delayMs(player_.currentFrame()));
    if (now - shownAt_ < delay) return false;
    // Leaving the last frame finishes a round; once the play count is reached, the last frame
    // stays and Animates turns false.
    if (player_.currentFrame() + 1 == player_.frameCount()) {
        ++roundsPlayed_;
        if (playCount_ != 0 && roundsPlayed_ >= playCount_) {
            ended_ = true;
            return false;
        }
    }
    player_.Advance();
    shownAt_ += delay;
    const std::uint32_t next = static_cast<std::uint32_t>(player_.delayMs(player_.currentFrame()));
    // If the window is still behind after one step, the clock restarts at now instead of catching
    // up. For example, with delays of 100 ms, shownAt_ 0 and now 350, shownAt_ becomes 100; the
    // 250 ms that remain exceed the next 100 ms delay, so shownAt_ becomes 350.
    if (now - shownAt_ >= next) shownAt_ = now;
    return true;
}

std::optional<std::uint32_t> GifAnimation::NextFrameIn(std::uint32_t now) const {
    if (!Animates()) return std::nullopt;
    const std::uint32_t delay = static_cast<std::uint32_t>(player_.delayMs(player_.currentFrame()));
    const std::uint32_t elapsed = now - shownAt_;
    return elapsed >= delay ? 0 : delay - elapsed;
}

}  // namespace core
