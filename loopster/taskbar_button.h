// Takes a window's button off the taskbar through the shell's taskbar list: the GIF windows are desktop
// pictures, not programs the user switches to.
#pragma once
#include <windows.h>

namespace loopster {

// False when the shell's taskbar list is not available (no shell running) or refuses the window.
bool RemoveTaskbarButton(HWND window);

}  // namespace loopster
