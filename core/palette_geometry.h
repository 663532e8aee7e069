// Sizes and places of the tool palette (TInkoverMainForm) that follow from its controls' positions.
#pragma once
#include "core/geometry.h"

namespace core {

// Client height of the palette: an expanded help expander shows in full with a small rim below it; a
// collapsed one leaves the palette ending a little below the scroll-amount box.
inline int PaletteClientHeight(bool helpExpanded, int helpExpanderBottom, int scrollBoxBottom) {
    return helpExpanded ? helpExpanderBottom + 5 : scrollBoxBottom + 30;
}

// The font dialog opens at the work area's top-left corner, just inside it, clear of the target.
inline Point FontDialogPosition(const Rect& workArea) {
    return {workArea.left + 5, workArea.top + 5};
}

}  // namespace core
