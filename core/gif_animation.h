// A GIF window's animation clock: which frame is shown at a given tick, decoded only when it is due.
//
// Each frame stays for its own delay (GifDelayMs). The animation plays as many rounds as the file's loop
// count asks (GifPlayCount) and then stays on its last frame. A window that falls behind (a busy program, a
// paused window) does not race through the frames it missed: it shows the next one and goes on from now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/gif_player.h"

namespace core {

class GifAnimation {
public:
    // Starts the animation with its first frame shown at `now` (milliseconds, any 32-bit tick count).
    // Fails, leaving the animation as it was, when the file has no usable frame.
    GifError Open(std::vector<std::uint8_t> bytes, std::uint32_t now, const GifLimits& limits = {});

    bool empty() const { return player_.frameCount() == 0; }
    int width() const { return player_.width(); }
    int height() const { return player_.height(); }
    std::size_t currentFrame() const { return player_.currentFrame(); }
    // The picture now shown: width() x height() pixels 0xAARRGGBB, straight alpha.
    std::span<const std::uint32_t> canvas() const { return player_.canvas(); }
    const GifPlayer& player() const { return player_; }

    // Shows the next frame when the current one has had its delay; true when the picture changed.
    bool Update(std::uint32_t now);
    // Milliseconds from `now` until the next frame is due (0 = overdue); nullopt when nothing will change.
    std::optional<std::uint32_t> NextFrameIn(std::uint32_t now) const;
    // Goes on after a pause: the current frame is shown for its whole delay again, counted from `now`.
    void Resume(std::uint32_t now) { shownAt_ = now; }
    bool ended() const { return ended_; }

private:
    bool Animates() const { return player_.frameCount() > 1 && !ended_; }

    GifPlayer player_;
    std::uint32_t shownAt_ = 0;  // when the current frame's delay started
    int playCount_ = 0;          // rounds to play, 0 = forever
    int roundsPlayed_ = 0;
    bool ended_ = false;
};

}  // namespace core
