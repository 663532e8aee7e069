#include "inkover/boards/desktop_board_form.h"

#include "inkover/shell/inkover_app.h"
#include "inkover/shell/main_form.h"

namespace inkover {

bool TDeskTopBoardForm::Create(HWND owner) {
    platform::FormArgs a;
    a.className = L"TDeskTopBoardForm";
    a.caption = L"DeskTopBoard";
    a.style = WS_POPUP;
    a.exStyle = WS_EX_TOOLWINDOW | WS_EX_LAYERED;
    a.clientWidth = 320;
    a.clientHeight = 240;
    a.owner = owner;
    if (!createForm(a)) return false;
    Settings = Config(App().InkoverMainForm->ConfigPath()).ReadIfExists(&core::ReadBoardSettings);
    return true;
}

}  // namespace inkover
