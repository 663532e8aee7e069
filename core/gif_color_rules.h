// Rules of the GIF windows' colour keys that need no window: which presses count as "near" a window, when
// a colour pick or the hint labels run out, and the colour forms the screen and the codec hand over.
#pragma once
#include <cstdint>

#include "core/geometry.h"

namespace core {

// A held left button this close to a window (every side) shows the window's background while every
// background is kept transparent.
inline constexpr int kNearWindowMargin = 10;
// `p` lies inside `window` (outer rectangle, right and bottom excluded) enlarged by kNearWindowMargin.
bool IsNearWindow(const Rect& window, Point p);

// How long a colour pick waits for its click, and how long the hint labels stay.
inline constexpr std::uint32_t kColorPickTimeLimitMs = 10000;
inline constexpr std::uint32_t kHintShowTimeMs = 5000;

// A time mark (ms ticks, 0 = not set) has run out: more than `limitMs` lie between it and `now`, measured as
// the absolute difference of the two tick counts.
bool TimeMarkExpired(std::uint32_t mark, std::uint32_t now, std::uint32_t limitMs);
// The mark for `now`; a tick count of 0 would read as "not set", so it becomes 1.
inline std::uint32_t TimeMark(std::uint32_t now) {
    return now ? now : 1;
}

// 0x00RRGGBB (the codec's colour) as a Windows colour 0x00BBGGRR, and back; the two are each other's mirror.
std::uint32_t SwapRedBlue(std::uint32_t rgb);

}  // namespace core
