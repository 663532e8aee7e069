// How the palette's pen controls constrain each other, as rules of the chosen shape kind.
#pragma once
#include <vector>

#include "core/pen_state.h"

namespace core {

// Which pen controls apply to a shape kind: a free line is always solid, so its line style cannot be
// chosen; the balloon and the stamp are pictures, so they take neither a width nor a line style.
struct PenControlsEnabled {
    bool lineStyle = true;
    bool width = true;
    friend bool operator==(const PenControlsEnabled&, const PenControlsEnabled&) = default;
};

inline PenControlsEnabled EnabledPenControls(ShapeKind shape) {
    const bool picture = shape == ShapeKind::Fukidashi || shape == ShapeKind::Stanp;
    return {!picture && shape != ShapeKind::Free, !picture};
}

// The width bar's position for a width read from the settings file: rounded and kept within 1..20; a
// value that is not a number gives the default width.
inline int PenWidthFromSetting(double width) {
    if (!(width == width)) return static_cast<int>(kPenWidth);
    if (width < 1.0) return 1;
    if (width > 20.0) return 20;
    return static_cast<int>(width + 0.5);
}

// A change of line style or width redraws the shape selected on the overlay, except while the program
// starts (the saved settings are being applied) and for the balloon, whose outline is its picture.
inline bool StyleChangeRedrawsShape(bool isStart, ShapeKind shape) {
    return !isStart && shape != ShapeKind::Fukidashi;
}

// The sample line is as thick as the pen; a marker's colour shows through white as it will on screen.
inline std::uint32_t SampleLineColorOnWhite(std::uint32_t color) {
    const std::uint32_t a = color >> 24;
    auto mix = [a](std::uint32_t c) { return (c * a + 255u * (255u - a) + 127u) / 255u; };
    const std::uint32_t r = mix((color >> 16) & 0xFFu), g = mix((color >> 8) & 0xFFu), b = mix(color & 0xFFu);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The painted runs [start, end) of the sample line, a horizontal line of the given length: dashes three
// widths long and dots one width long, each followed by a gap of one width, as the pen draws them.
struct Run {
    int start = 0;
    int end = 0;
    friend bool operator==(const Run&, const Run&) = default;
};

inline std::vector<Run> SampleLineRuns(LineStyle style, int width, int length) {
    if (width < 1) width = 1;
    if (style == LineStyle::Solid) return length > 0 ? std::vector<Run>{{0, length}} : std::vector<Run>{};
    const int on = style == LineStyle::Dash ? 3 * width : width;
    std::vector<Run> runs;
    for (int at = 0; at < length; at += on + width) runs.push_back({at, at + on < length ? at + on : length});
    return runs;
}

}  // namespace core
