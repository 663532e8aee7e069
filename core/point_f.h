// Single-precision points and rectangles: pointer positions and floating frames are kept at the precision
// the overlay's controls use.
#pragma once

namespace core {

struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace core
