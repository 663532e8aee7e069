// What the main menu's desktop-board items need from the board window.
#include "inkover/boards/desktop_board_form.h"
#include "inkover/controller/icon_form.h"
#include "inkover/shell/inkover_app.h"

namespace inkover {

// The board window's copies of the wallpaper items take their states from the options each time its menu
// opens, so nothing is to be copied here.
void TIconForm::SyncDeskTopBoardFormItems() {}

bool TIconForm::CheckWallPaperConection(int boardNo) {
    return App().DeskTopBoardForm->CheckWallPaperConection(boardNo);
}

}  // namespace inkover
