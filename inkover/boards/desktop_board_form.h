// TDeskTopBoardForm: the borderless window that pins a desktop board to the desktop.
#pragma once
#include "inkover/shell/config.h"
#include "platform/form.h"

namespace inkover {

class TDeskTopBoardForm : public platform::Form {
public:
    bool Create(HWND owner);
    BoardSettings Settings;
    void CollectExitSettings(ExitSettings& s) const { s.boards = Settings; }
};

}  // namespace inkover
