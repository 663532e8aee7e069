// The display scale of windows and monitors, and what follows from it: sizes designed at 96 dpi scaled to
// a window's DPI, fonts made for it, and the monitors' rectangles.
#pragma once
#include <windows.h>

#include <vector>

#include "core/dpi_scale.h"
#include "platform/handles.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace platform {

// The DPI of the primary screen as the system reports it (96 when nothing says otherwise).
UINT SystemDpi();
// The DPI a window is laid out for: a form's own value once it took one (WM_DPICHANGED), else the
// window's DPI from the system (GetDpiForWindow where it exists), else the system DPI.
UINT WindowDpi(HWND w);
// Records the DPI a top-level window is laid out for (what WindowDpi of it and its children answers).
void SetWindowDpi(HWND root, UINT dpi);
// The DPI of the monitor showing most of a rectangle (the system DPI where monitors have none of their own).
UINT DpiForRect(const RECT& r);

inline int Scale(int designed, UINT dpi) { return core::ScaleForDpi(designed, static_cast<int>(dpi)); }
inline int Unscale(int pixels, UINT dpi) { return core::UnscaleForDpi(pixels, static_cast<int>(dpi)); }
RECT ScaleRect(const RECT& designed, UINT dpi);
// A system metric for a DPI (GetSystemMetricsForDpi where it exists, else the metric scaled from the
// system DPI).
int MetricForDpi(int index, UINT dpi);

// The monitors' rectangles, the primary first; work areas when work is true.
std::vector<RECT> MonitorRects(bool work);
// The monitor (or its work area) showing most of r, the nearest one when r is on none.
RECT MonitorFor(const RECT& r, bool work);
inline RECT WorkAreaFor(const RECT& r) { return MonitorFor(r, true); }
// The monitor (or its work area) under a point, else the nearest one.
RECT MonitorAt(POINT pt, bool work);
// The rectangle spanning every monitor.
RECT VirtualDesktopRect();

// A font designed at 96 dpi (its height in pixels there), made for the DPI it is given.
class DpiFont {
public:
    DpiFont() = default;
    DpiFont(const wchar_t* face, int designedPixels, int weight = FW_NORMAL, BYTE quality = CLEARTYPE_QUALITY);
    explicit DpiFont(const LOGFONTW& designed);
    HFONT get() const { return static_cast<HFONT>(font_.get()); }
    UINT dpi() const { return dpi_; }
    // Remakes the font for dpi; returns the handle it had, for the caller to swap where it is in use.
    UniqueGdiObject setDpi(UINT dpi);
    const LOGFONTW& designed() const { return designed_; }

private:
    LOGFONTW designed_{};
    UINT dpi_ = 96;
    UniqueGdiObject font_;
};

}  // namespace platform
