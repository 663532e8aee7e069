// TInkoverCanvasForm: the borderless, per-pixel transparent overlay laid over the target window.
#pragma once
#include "platform/form.h"

namespace inkover {

class TInkoverCanvasForm : public platform::Form {
public:
    bool Create(HWND owner);
};

}  // namespace inkover
