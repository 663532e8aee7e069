// Sizing and placing a picture pasted onto the overlay: shrink to the memo screen keeping the aspect ratio,
// and keep the frame inside the screen near the pointer.
#pragma once
#include "core/geometry.h"

namespace core {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Room a pasted picture may take on an overlay of the given size (10 pixels less each way).
PixelSize PasteLimit(int overlayWidth, int overlayHeight);

// True when the picture is wider or taller than the limit and has to be shrunk (after asking).
bool NeedsFit(PixelSize picture, PixelSize limit);

// The picture's size shrunk into the limit with its aspect ratio kept: the side that overflows more is
// made equal to the limit and the other one scaled, rounded half to even (at least 1 pixel). Meant for a
// picture that NeedsFit. Empty or degenerate inputs are returned unchanged, since there is nothing to scale.
PixelSize FitSize(PixelSize picture, PixelSize limit);

// Top-left corner of the pasted frame in overlay client coordinates: at the pointer, moved inwards so
// that a frame running past the limit ends 5 pixels inside the overlay's right or bottom edge.
Point PasteFramePosition(Point pointerOnScreen, Point overlayOrigin, PixelSize frame, PixelSize limit);

}  // namespace core
