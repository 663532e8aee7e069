// The main popup menu of the icon form: options kept in the settings file, the settings dialog's pages,
// sessions, the start-up shortcut and the end of the program.
#include "inkover/controller/icon_form.h"
#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"

namespace inkover {

void TIconForm::BuildMainMenu() {
    menuStartInkovering_ =
        PopupMenuMainMenu.add(L"メモ書き開始", [] { App().InkoverMainForm->BtnStartMemoClick(); });
    PopupMenuMainMenu.add(L"デスクトップボードに書く",
                          [] { App().InkoverMainForm->StartDeskTopBoardEditing(); });
    PopupMenuMainMenu.addSeparator();
    PopupMenuMainMenu.add(L"メインウィンドウ表示", [this] { MenuShowMainFormClick(); });
    PopupMenuMainMenu.addSeparator();
    PopupMenuMainMenu.add(L"このメニューを閉じる", [this] { MenuCloseMenuClick(); });
    PopupMenuMainMenu.addSeparator();
    PopupMenuMainMenu.add(L"Inkoverの終了", [] { App().InkoverMainForm->MenuEndClick(); });
    PopupMenuMainMenu.onPopup = [this] { SendText(L"PopupMenuShow"); };
}

}  // namespace inkover
