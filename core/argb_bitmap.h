// A straight (non-premultiplied) 32-bit ARGB picture, 0xAARRGGBB per pixel, rows top to bottom. The memo
// layer is one: its exact values (0x01FFFFFF background, 0x00FFFFFF scratch) compare exactly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/geometry.h"

namespace core {

class ArgbBitmap {
public:
    ArgbBitmap() = default;
    ArgbBitmap(int width, int height, std::uint32_t fill = 0)
        : width_(width > 0 ? width : 0),
          height_(height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t* row(int y) {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    std::uint32_t& at(int x, int y) { return row(y)[x]; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
    Rect bounds() const { return {0, 0, width_, height_}; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace core
