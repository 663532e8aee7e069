// Tooltips for a form's controls: one tooltip window per form, each control adding its own text.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

class ToolTip {
public:
    ToolTip() = default;
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    // Shows `text` while the pointer rests on the control (a window of `owner`).
    void add(HWND owner, HWND control, const std::wstring& text);
    HWND hwnd() const { return tip_; }

private:
    HWND tip_ = nullptr;
};

}  // namespace platform
