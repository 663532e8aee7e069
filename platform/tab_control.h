// A tab control whose tabs can be disabled one by one (the standard control cannot): disabled tabs are
// drawn greyed and refuse to become the active tab by a click.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace platform {

class TabControl : public Control {
public:
    bool create(HWND parent, const ControlArgs& a, int tabHeight);
    void addTab(const std::wstring& text);
    int count() const { return static_cast<int>(enabled_.size()); }

    int activeIndex() const;
    // Makes the tab active whether or not it is enabled (the program opens pages the user may not click);
    // fires onChange when the active tab changes.
    void setActiveIndex(int index);
    void setTabEnabled(int index, bool on);
    bool tabEnabled(int index) const;
    // Gives every tab the same width (automatic sizing off); 0 returns to sizing by text.
    void setFixedTabWidth(int width);
    // Width of a tab text in the control's font, in designed (96 dpi) units.
    int textWidth(const std::wstring& text) const;
    // The page area inside the control, in the parent's designed client coordinates.
    RECT pageRect() const;
    // Colours of the tab texts.
    void setTabColors(COLORREF text, COLORREF disabledText, COLORREF fill);

    std::function<void()> onChange;

    // The parent hands its WM_NOTIFY here; true when it was this control's.
    bool HandleNotify(const NMHDR& n, LRESULT& result);

protected:
    void onDrawItem(const DRAWITEMSTRUCT& d) override;
    void onDpiChanged() override;
    bool onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void applyItemSize();

    int tabHeight_ = 0, fixedTabWidth_ = 0;
    std::vector<bool> enabled_;
    int beforeChange_ = -1;
    std::vector<std::wstring> texts_;
    COLORREF text_ = RGB(0, 0, 0), disabledText_ = RGB(0x69, 0x69, 0x69), fill_ = RGB(255, 255, 255);
};

}  // namespace platform
