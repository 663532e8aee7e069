// What the main menu's desktop-board items need from the board window and the wallpaper identity; the
// board window's menu and the wallpaper link fill these in.
#include "inkover/controller/icon_form.h"

namespace inkover {

void TIconForm::SyncDeskTopBoardFormItems() {}

// Until boards can be linked to a wallpaper, every board counts as linked, so none is hidden.
bool TIconForm::CheckWallPaperConection(int) {
    return true;
}

}  // namespace inkover
