// The overlay's right-button menu and what it does with a selection: copy, paste, clear, lift, stamps.
#include "inkover/controller/icon_form.h"
#include "inkover/overlay/canvas_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"

namespace inkover {

void TInkoverCanvasForm::BuildPopupMenu2() {
    PopupMenu2.add(L"メモ書き終了(&J)", [] { App().InkoverMainForm->BtnStartMemoClick(); });
    PopupMenu2.add(L"メインウィンドウ表示(&G)", [] { App().IconForm->MenuShowMainFormClick(); });
    PopupMenu2.onPopup = [this] {
        PopupMenu2.item(0).text =
            App().IconForm->IsDeskTopBoardEditing ? L"デスクトップボード編集終了" : L"メモ書き終了(&J)";
    };
}

}  // namespace inkover
