/*
 * Geometry, tick and colour helpers for the colour keys of the GIF windows.
 */
#include "core/gif_color_rules.h"

namespace core {

bool IsNearWindow(const Rect& window, Point p) {
    return p.x >= window.left - kNearWindowMargin && p.x < window.right + kNearWindowMargin &&
           p.y >= window.top - kNearWindowMargin && p.y < window.bottom + kNearWindowMargin;
}

bool TimeMarkExpired(std::uint32_t mark, std::uint32_t now, std::uint32_t limitMs) {
    if (mark == 0) return false;
    // This is an absolute difference rather than a wrapping subtraction, so a mark 200 ms after
    // now also counts as 200 ms.
    const std::uint32_t elapsed = now > mark ? now - mark : mark - now;
    return elapsed > limitMs;
}

std::uint32_t SwapRedBlue(std::uint32_t rgb) {
    // Swaps the low byte with bits 16..23; green stays and the top byte is dropped.
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

}  // namespace core
