// Where the drawing lies on the memo layer when a desktop board edit ends: only that part of the overlay
// is cut out and kept as the board picture.
#pragma once
#include <cstdint>
#include <optional>

#include "core/argb_bitmap.h"
#include "core/geometry.h"

namespace core {

// Pixels around the drawn content that the board keeps, so antialiased edges are not cut off.
inline constexpr int kDeskTopBoardMargin = 3;

// A memo-layer pixel holds no drawing when it lies in one of the two bands around the canvas background
// (0x01FFFFFF) and transparent white (0x00FFFFFF); any pixel with alpha 3 or more is drawing.
inline bool IsEmptyMemoPixel(std::uint32_t v) {
    // Unsigned wrap-around turns each band test into one comparison.
    return v - 0x00CCCCCCu <= 0x01333332u - 0x00CCCCCCu || v - 0x01999999u <= 0x02666665u - 0x01999999u;
}

// True when any pixel of the layer holds drawing (something worth keeping as a board).
bool LayerHoldsMemo(const ArgbBitmap& layer);

// The rectangle of the drawn content (right and bottom exclusive), widened by kDeskTopBoardMargin on each
// side and kept inside the layer; nothing when the layer holds no drawing.
std::optional<Rect> DeskTopBoardRect(const ArgbBitmap& layer);

}  // namespace core
