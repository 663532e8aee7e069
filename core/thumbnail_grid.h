// The picture lists of the settings dialog (stamps, desktop boards, their wallpapers, shown GIFs): cells of
// one size laid out row by row, each showing its picture fitted inside with its proportions kept.
#pragma once
#include "core/argb_bitmap.h"
#include "core/geometry.h"
#include "core/paste_fit.h"

namespace core {

struct ThumbnailLayout {
    int cellWidth = 80;
    int cellHeight = 60;
    int pitchX = 80;  // from one cell's left edge to the next one's
    int pitchY = 60;  // from one row's top edge to the next one's
    int columns = 5;
};

// Cell n's rectangle in the list's content (the list scrolled to its top).
Rect ThumbnailCellRect(const ThumbnailLayout& layout, int n);
// The height the list's content needs for count cells (the last row's bottom; 0 when empty).
int ThumbnailContentHeight(const ThumbnailLayout& layout, int count);
// The cell under a content point among count cells, or -1 (the gaps between cells belong to none).
int ThumbnailCellAt(const ThumbnailLayout& layout, int count, Point p);
// The scroll position that brings cell n's top to the top of a view of the given height, kept within
// the content (0 .. content height − view height).
int ThumbnailScrollTo(const ThumbnailLayout& layout, int count, int n, int viewHeight);

// Where a picture goes in a cell: scaled to fit inside (up or down) with its proportions kept, centred.
// An empty picture or cell gives an empty rectangle.
Rect FitInside(PixelSize picture, const Rect& cell);

// The picture scaled to width × height by area averaging (each target pixel the coverage-weighted mean of
// the source pixels under it, colours weighted by their alpha so transparent pixels give no fringe).
// Straight ARGB in and out.
ArgbBitmap ScalePicture(const ArgbBitmap& picture, int width, int height);

}  // namespace core
