// Where a top-level window lies on screen and in which work area.
#pragma once
#include <windows.h>

namespace platform {

// The extended frame bounds where the desktop window manager reports them (the visible frame, without
// the invisible resize border of newer systems); the window rectangle otherwise.
RECT WindowBoundsOf(HWND w, bool useFrameBounds);

// The primary work area (the screen less the taskbar).
RECT WorkArea();

}  // namespace platform
