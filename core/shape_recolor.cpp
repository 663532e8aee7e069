#include "core/shape_recolor.h"

namespace core {

void SetRectMemoShapeColor(ArgbBitmap& picture, std::uint32_t color) {
    if (picture.width() <= 0 || picture.height() <= 0) return;
    const std::uint32_t reference = picture.at(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        std::uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] != reference) row[x] = color;
    }
}

}  // namespace core
