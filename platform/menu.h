// A popup menu built from a table of items; the chosen item's handler runs after the menu closes.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace platform {

class PopupMenu;

struct MenuItem {
    std::wstring text;  // empty for a separator
    std::function<void()> onClick;
    bool checked = false;
    bool enabled = true;
    PopupMenu* submenu = nullptr;
    // A picture beside the text (a premultiplied 32-bit bitmap), owned by whoever sets it and kept alive
    // while the menu is open.
    HBITMAP picture = nullptr;
    UINT id = 0;  // assigned by PopupMenu
};

class PopupMenu {
public:
    // Adds an item and returns its index, stable for the life of the menu.
    size_t add(std::wstring text, std::function<void()> onClick = {});
    size_t addSeparator();
    size_t addSubmenu(std::wstring text, PopupMenu* submenu);
    MenuItem& item(size_t index) { return items_[index]; }
    size_t count() const { return items_.size(); }

    // Shows the menu at a screen point, owned by the window; runs the chosen item's handler.
    void popup(HWND owner, int x, int y);
    std::function<void()> onPopup;  // runs before the menu is shown (item states are refreshed there)

private:
    HMENU build(UINT& nextId);
    MenuItem* find(UINT id);
    std::vector<MenuItem> items_;
};

}  // namespace platform
