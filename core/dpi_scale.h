// Scaling of the sizes the forms are designed with (at 96 dots per inch) to a display's DPI, and the
// choice of a monitor among several.
#pragma once
#include <vector>

#include "core/geometry.h"

namespace core {

inline constexpr int kDesignDpi = 96;

// value * dpi / 96, rounded half away from zero (so 1 px at 144 dpi is 2 px, and -1 is -2).
int ScaleForDpi(int value, int dpi);
// The inverse: a length in pixels at dpi back to the designed 96-dpi length, same rounding.
int UnscaleForDpi(int value, int dpi);
// Every edge scaled on its own, so that neighbouring designed rectangles stay neighbours.
Rect ScaleRectForDpi(const Rect& designed, int dpi);
// The character height in pixels of a font of the given points (negative LOGFONT heights are the caller's).
int FontPixelsForPoints(int points, int dpi);

// The monitor a window belongs to: the one it overlaps most; when it overlaps none, the nearest one;
// equal candidates go to the first listed (the primary comes first). -1 when there are no monitors.
int MonitorIndexFor(const std::vector<Rect>& monitors, const Rect& window);
// The monitor holding a point, else the nearest one; -1 when there are none.
int MonitorIndexAt(const std::vector<Rect>& monitors, int x, int y);
// The bounding rectangle of all monitors (it may start left of or above the primary's origin).
Rect VirtualDesktop(const std::vector<Rect>& monitors);

}  // namespace core
