#include "platform/edit_box.h"

namespace platform {

bool EditBox::create(HWND parent, const ControlArgs& a) {
    if (!createControl(parent, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, a)) return false;
    subclass();
    return true;
}

void EditBox::onCommand(WORD code) {
    if (code == EN_CHANGE && onChange) onChange();
}

bool EditBox::onOwnMessage(UINT msg, WPARAM, LPARAM, LRESULT&) {
    // The click counts when the button comes up, so a press held on the box is over before the click's
    // effect begins.
    if (msg == WM_LBUTTONUP && onClick) onClick();
    return false;
}

}  // namespace platform
