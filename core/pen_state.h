// Rules of the palette's pen controls that need no window.
#pragma once
#include <cstdint>

namespace core {

// The palette's shape radio buttons, in their order on the palette.
enum class ShapeKind { Free, Line, Ellipse, Rectangle, SingleArrow, BothArrow, RoundRect, Fukidashi, Stanp };
// The line-style radio buttons.
enum class LineStyle { Solid, Dash, Dot };

// The pen state as the overlay reads it at the moment it draws: the palette's controls are its only store.
struct PenState {
    ShapeKind shape = ShapeKind::Free;
    LineStyle lineStyle = LineStyle::Solid;
    int width = 3;                      // 1..20
    std::uint32_t color = 0xFF4169E1;  // 0xAARRGGBB; alpha 0x30 while the marker is on
    bool marker = false;
    bool fill = false;
    bool renzokuLine = false;  // continuous straight lines
    bool memoText = false;     // text insertion
    bool renzokuText = false;  // continuous text insertion
    bool textBackColor = false;
    bool keshigomu = false;  // eraser
    bool getColor = false;   // colour pick from the screen
};

inline constexpr std::uint32_t kMarkerAlpha = 0x30;
inline constexpr double kMarkerWidth = 15.0;
inline constexpr double kPenWidth = 3.0;

struct MarkerSwitch {
    std::uint32_t color;
    double width;
};

// Turning the marker on gives the colour alpha 0x30 and width 15; off gives alpha 0xFF and width 3.
// Red, green and blue stay as they were.
inline MarkerSwitch SwitchMarker(std::uint32_t color, bool on) {
    const std::uint32_t alpha = on ? kMarkerAlpha : 0xFFu;
    return {(alpha << 24) | (color & 0x00FFFFFFu), on ? kMarkerWidth : kPenWidth};
}

// A colour picked from the screen keeps the pen's marker state in its alpha.
inline std::uint32_t PickedColor(std::uint32_t rgb, bool marker) {
    return ((marker ? kMarkerAlpha : 0xFFu) << 24) | (rgb & 0x00FFFFFFu);
}

// The background of a text memo: the pen colour's complement at alpha 200.
inline std::uint32_t TextBackgroundColor(std::uint32_t color) {
    return 0xC8000000u | (~color & 0x00FFFFFFu);
}

}  // namespace core
