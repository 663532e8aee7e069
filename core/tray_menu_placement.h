// Where the main menu opens when the tray icon is right-clicked: beside the taskbar, wherever it is, or
// at the pointer when there is no taskbar.
#pragma once
#include <optional>

#include "core/geometry.h"

namespace core {

// The point the pointer is moved to and the menu pops up at, for the taskbar rectangle (none when the
// shell shows no taskbar, as under a desktop without one), the screen size and the pointer position.
Point TrayMenuPoint(const std::optional<Rect>& taskbar, int screenWidth, int screenHeight, Point pointer);

// Absolute mouse-input coordinate (0..65535) for a screen coordinate, rounded to the nearest integer.
int AbsoluteMouseCoordinate(int value, int screenExtent);

}  // namespace core
