// TInkoverCanvasForm: the borderless, per-pixel transparent overlay laid over the target window.
#pragma once
#include "platform/form.h"

namespace inkover {

// What changed on the palette, for the overlay to redraw a shape, text or frame it is showing.
enum class PenChange { Shape, LineStyle, Width, Color, TextBackColor, MemoText };

class TInkoverCanvasForm : public platform::Form {
public:
    bool Create(HWND owner);

    // The palette reports a change of its pen controls.
    void PenChanged(PenChange what);
};

}  // namespace inkover
