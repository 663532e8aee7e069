#include "core/board_content.h"

#include <algorithm>

namespace core {

namespace {

// Index of the first pixel in [from, to) of a row that holds drawing, or `to`.
int FirstDrawn(const std::uint32_t* row, int from, int to) {
    for (int x = from; x < to; ++x)
        if (!IsEmptyMemoPixel(row[x])) return x;
    return to;
}

// Index of the last pixel in [from, to) of a row that holds drawing, or from - 1.
int LastDrawn(const std::uint32_t* row, int from, int to) {
    for (int x = to - 1; x >= from; --x)
        if (!IsEmptyMemoPixel(row[x])) return x;
    return from - 1;
}

bool RowHoldsMemo(const ArgbBitmap& layer, int y) {
    return FirstDrawn(layer.row(y), 0, layer.width()) < layer.width();
}

}  // namespace

bool LayerHoldsMemo(const ArgbBitmap& layer) {
    for (int y = 0; y < layer.height(); ++y)
        if (RowHoldsMemo(layer, y)) return true;
    return false;
}

std::optional<Rect> DeskTopBoardRect(const ArgbBitmap& layer) {
    const int width = layer.width();
    const int height = layer.height();
    int top = 0;
    while (top < height && !RowHoldsMemo(layer, top)) ++top;
    if (top == height) return std::nullopt;
    int bottom = height - 1;
    while (bottom > top && !RowHoldsMemo(layer, bottom)) --bottom;

    // Each row only needs looking at outside the columns already known to hold drawing.
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::uint32_t* row = layer.row(y);
        left = FirstDrawn(row, 0, left);
        right = std::max(right, LastDrawn(row, right + 1, width));
    }

    return Rect{std::max(0, left - kDeskTopBoardMargin), std::max(0, top - kDeskTopBoardMargin),
                std::min(width, right + 1 + kDeskTopBoardMargin),
                std::min(height, bottom + 1 + kDeskTopBoardMargin)};
}

}  // namespace core
