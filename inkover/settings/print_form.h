// TPrintForm: the settings dialog "設定-Inkover". Its window also receives Loopster's notifications.
#pragma once
#include "inkover/shell/config.h"
#include "platform/form.h"

namespace inkover {

class TPrintForm : public platform::Form {
public:
    bool Create(HWND owner);
    PrintFormSettings Settings;
    void CollectExitSettings(ExitSettings& s) const { s.printForm = Settings; }

protected:
    bool onCloseQuery() override { return true; }
};

}  // namespace inkover
