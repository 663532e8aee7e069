/*
 * Splits each non-empty rectangle into full-width horizontal bands, top to bottom.
 */
#include "core/paint_bands.h"

#include <algorithm>

namespace core {

int BandRows(int width, int maxPixels) {
    if (width <= 0) return 1;
    // Width 300 with maxPixels 1000 gives 3 rows; width 2000 gives 1.
    return std::max(1, maxPixels / width);
}

std::vector<Rect> PaintBands(std::span<const Rect> rects, int maxPixels) {
    std::vector<Rect> bands;
    for (const Rect& r : rects) {
        if (r.width() <= 0 || r.height() <= 0) continue;
        const int rows = BandRows(r.width(), maxPixels);
        for (int top = r.top; top < r.bottom; top += rows)
            bands.push_back({r.left, top, r.right, std::min(r.bottom, top + rows)});
    }
    return bands;
}

}  // namespace core
