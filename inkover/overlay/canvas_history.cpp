// Undo and redo of the memo layer: the keys, the menu items and the palette buttons all come here. A step
// is closed where a change of the layer ends (a stroke's release, a fill, a committed frame, a clear); the
// layer itself is never replaced by a snapshot, only the tiles a step changed are put back and shown.
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"

namespace inkover {

void TInkoverCanvasForm::ResetHistory() {
    History.Reset(ImgCanvas);
    HistoryChanged();
}

void TInkoverCanvasForm::ForgetHistory() {
    History.Clear();
    HistoryChanged();
}

void TInkoverCanvasForm::RecordStep() {
    // The layer changed by other means than the stroke under way (if any): what lies under it is new.
    EndStrokeInk();
    if (History.Commit(ImgCanvas)) HistoryChanged();
}

bool TInkoverCanvasForm::CanUndo() const {
    return History.CanUndo();
}

bool TInkoverCanvasForm::CanRedo() const {
    return History.CanRedo();
}

void TInkoverCanvasForm::HistoryChanged() {
    if (App().InkoverMainForm) App().InkoverMainForm->UpdateUndoButtons(History.CanUndo(), History.CanRedo());
}

void TInkoverCanvasForm::MenuUndoClick() {
    // Not in the middle of a stroke: the stroke is one step, closed at the release.
    if (drawing_) return;
    if (const auto dirty = History.Undo(ImgCanvas)) {
        EndStrokeInk();
        IsMemoExist = true;
        if (App().IconForm->IsDeskTopBoardEditing) IsImageExistOnDeskTopBoard = true;
        Present(*dirty);
    }
    HistoryChanged();
}

void TInkoverCanvasForm::MenuRedoClick() {
    if (drawing_) return;
    if (const auto dirty = History.Redo(ImgCanvas)) {
        EndStrokeInk();
        IsMemoExist = true;
        if (App().IconForm->IsDeskTopBoardEditing) IsImageExistOnDeskTopBoard = true;
        Present(*dirty);
    }
    HistoryChanged();
}

bool TInkoverCanvasForm::HistoryKeyDown(WPARAM key) {
    if (::GetKeyState(VK_CONTROL) >= 0 || ::GetKeyState(VK_MENU) < 0) return false;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    if (key == 'Z' && !shift) {
        MenuUndoClick();
        return true;
    }
    if (key == 'Y' || (key == 'Z' && shift)) {
        MenuRedoClick();
        return true;
    }
    return false;
}

}  // namespace inkover
