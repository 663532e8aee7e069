// Text memos on the overlay: the input box, the text frame, vertical text and the text picture.
#include "inkover/overlay/canvas_form.h"

namespace inkover {

void TInkoverCanvasForm::InitMemoText() {}
void TInkoverCanvasForm::OpenMemoTextBox(core::PointF) {}
void TInkoverCanvasForm::PlaceMemoText() {}
core::ArgbBitmap TInkoverCanvasForm::TategakiDraw(const std::vector<std::wstring>&) { return {}; }
core::ArgbBitmap TInkoverCanvasForm::TextCommitPicture() { return SelectionMemo.Picture; }
void TInkoverCanvasForm::ApplyMemoFont(const core::MemoFont& font) { MemoFont = font; }
void TInkoverCanvasForm::TextPenChanged(PenChange) {}
LRESULT CALLBACK TInkoverCanvasForm::MemoTextProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    return ::DefWindowProcW(w, msg, wp, lp);
}

}  // namespace inkover
