// Loopster's dialogs and stages besides the GIF windows.
#pragma once
#include "platform/form.h"

namespace loopster {

// The moving-animation settings dialog.
class TSetMoveAnimeForm : public platform::Form {
public:
    bool Create(HWND owner);
};

}  // namespace loopster
