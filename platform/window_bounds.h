// Where a top-level window lies on screen and in which work area.
#pragma once
#include <windows.h>

namespace platform {

// The extended frame bounds where the desktop window manager reports them (the visible frame, without
// the invisible resize border of newer systems); the window rectangle otherwise.
RECT WindowBoundsOf(HWND w, bool useFrameBounds);

// The primary work area (the screen less the taskbar).
RECT WorkArea();

// Where the pointer was when the message being handled was taken from the queue (screen coordinates). A
// busy program handles mouse messages late; the pointer may have gone on since.
POINT PointerAtMessage();

// Hands a press-and-drag over to the system's move loop once the drag has begun: the window is first
// shifted by how far the pointer has travelled since `pressedAt` (screen coordinates), so the point that
// was grabbed stays under the pointer however late the loop starts. Returns when the button comes up.
void MoveWithPointer(HWND w, POINT pressedAt);

}  // namespace platform
