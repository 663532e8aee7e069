// A drop-down list of the programs' dialogs.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "platform/controls.h"

namespace platform {

// A drop-down list (no typing). setItemIndex does not fire onChange; a choice of the user does.
class ComboBox : public Control {
public:
    bool create(HWND parent, const ControlArgs& a, int dropDownRows = 12);
    void clear();
    void addItem(const std::wstring& text);
    int count() const;
    int itemIndex() const;
    void setItemIndex(int index);
    std::wstring itemText(int index) const;
    std::function<void()> onChange;

protected:
    void onCommand(WORD code) override;
};

}  // namespace platform
