#include "inkover/overlay/canvas_form.h"

namespace inkover {

bool TInkoverCanvasForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TInkoverCanvasForm";
    a.caption = L"InkoverCanvas";
    a.style = WS_POPUP;
    a.exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW;
    a.clientWidth = 1;
    a.clientHeight = 1;
    a.owner = owner;
    return createForm(a);
}

}  // namespace inkover

namespace inkover {

void TInkoverCanvasForm::PenChanged(PenChange what) {
    // Nothing floats on the overlay yet that follows the pen.
    (void)what;
}

}  // namespace inkover
