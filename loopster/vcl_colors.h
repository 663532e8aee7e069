// The named colours Loopster's forms use, with the values these names have on Windows forms.
#pragma once
#include <windows.h>

namespace loopster {

inline constexpr COLORREF kClBlue = RGB(0, 0, 255);
inline constexpr COLORREF kClLime = RGB(0, 255, 0);
inline constexpr COLORREF kClGray = RGB(128, 128, 128);
inline constexpr COLORREF kClSilver = RGB(192, 192, 192);
inline constexpr COLORREF kClMaroon = RGB(128, 0, 0);
inline constexpr COLORREF kClTeal = RGB(0, 128, 128);
inline constexpr COLORREF kClBlack = RGB(0, 0, 0);
inline constexpr COLORREF kClYellow = RGB(255, 255, 0);
inline constexpr COLORREF kClWhite = RGB(255, 255, 255);
// Sky blue of the desktop forms (0xF0CAA6), lighter than the web colour of the same name.
inline constexpr COLORREF kClSkyBlue = RGB(0xA6, 0xCA, 0xF0);

}  // namespace loopster
