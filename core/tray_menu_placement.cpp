#include "core/tray_menu_placement.h"

#include <cmath>

namespace core {

Point TrayMenuPoint(const std::optional<Rect>& bar, int screenWidth, int screenHeight, Point pointer) {
    // Without a taskbar (or with an empty one) there is nothing to open beside: the menu opens where the
    // user clicked the icon.
    if (!bar || bar->width() <= 0 || bar->height() <= 0) return pointer;
    const Rect& taskbar = *bar;
    // Compared in doubles: the halves of odd screen sizes are not whole pixels.
    const double halfW = screenWidth / 2.0;
    const double halfH = screenHeight / 2.0;
    if (taskbar.left >= halfW) return {taskbar.left - 100, pointer.y - 300};  // right edge
    if (taskbar.top < halfH && taskbar.height() < halfH) return {pointer.x - 100, taskbar.bottom};  // top
    if (taskbar.top < halfH) return {taskbar.right, pointer.y - 300};  // left edge
    return {pointer.x - 100, taskbar.top - 400};                       // bottom
}

int AbsoluteMouseCoordinate(int value, int screenExtent) {
    if (screenExtent <= 0) return 0;
    return static_cast<int>(std::lround(65535.0 * value / screenExtent));
}

}  // namespace core
