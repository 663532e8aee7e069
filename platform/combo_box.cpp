/*
 * Wraps a drop-down-list COMBOBOX. Each call sends the matching CB_ message when the window exists
 * and otherwise gives an empty or failing value. Only CBN_SELCHANGE, routed in through onCommand,
 * fires onChange.
 */
#include "platform/combo_box.h"

#include <vector>

namespace platform {

bool ComboBox::create(HWND parent, const ControlArgs& a, int dropDownRows) {
    ControlArgs b = a;
    // The height of a drop-down list includes its open list.
    b.height = a.height + dropDownRows * 16;
    return createControl(parent, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, b);
}

void ComboBox::clear() {
    if (hwnd()) ::SendMessageW(hwnd(), CB_RESETCONTENT, 0, 0);
}

void ComboBox::addItem(const std::wstring& text) {
    if (hwnd()) ::SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int ComboBox::count() const {
    return hwnd() ? static_cast<int>(::SendMessageW(hwnd(), CB_GETCOUNT, 0, 0)) : 0;
}

int ComboBox::itemIndex() const {
    return hwnd() ? static_cast<int>(::SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)) : -1;
}

void ComboBox::setItemIndex(int index) {
    if (hwnd()) ::SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::wstring ComboBox::itemText(int index) const {
    // An out-of-range index, including -1 for no selection, gives an empty string before any
    // buffer is sized.
    if (!hwnd() || index < 0 || index >= count()) return {};
    const LRESULT n = ::SendMessageW(hwnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == CB_ERR) return {};
    // The extra unit holds the terminating NUL that CB_GETLBTEXT writes.
    std::vector<wchar_t> buf(static_cast<size_t>(n) + 1, L'\0');
    ::SendMessageW(hwnd(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    return std::wstring(buf.data());
}

void ComboBox::onCommand(WORD code) {
    if (code == CBN_SELCHANGE && onChange) onChange();
}

}  // namespace platform
