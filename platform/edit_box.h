// A one-line text box: its text changes and its clicks as function objects.
#pragma once
#include <windows.h>

#include <functional>

#include "platform/controls.h"

namespace platform {

class EditBox : public Control {
public:
    // `a.style` may add ES_RIGHT and the like.
    bool create(HWND parent, const ControlArgs& a);
    // Every change of the text, the user's or the program's.
    std::function<void()> onChange;
    // A click into the box, when the left button is released over it.
    std::function<void()> onClick;

protected:
    void onCommand(WORD code) override;
    bool onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

}  // namespace platform
