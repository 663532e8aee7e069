/*
 * Keeps a table of menu items and turns it into a Win32 popup menu each time popup is called,
 * numbering command items from 1 in build order across submenus. TrackPopupMenu returns the chosen
 * number. find walks the same item tree to map that number back to an item, whose handler runs
 * after the menu is destroyed. onPopup runs before building, so item states set there are shown.
 */
#include "platform/menu.h"

namespace platform {

size_t PopupMenu::add(std::wstring text, std::function<void()> onClick) {
    MenuItem m;
    m.text = std::move(text);
    m.onClick = std::move(onClick);
    items_.push_back(std::move(m));
    return items_.size() - 1;
}

// Empty text marks a separator; build and find both rely on this.
size_t PopupMenu::addSeparator() { return add(L""); }

size_t PopupMenu::addSubmenu(std::wstring text, PopupMenu* submenu) {
    size_t i = add(std::move(text));
    items_[i].submenu = submenu;
    return i;
}

// nextId is shared through nested calls, so every command item in the whole tree gets a distinct
// id.
HMENU PopupMenu::build(UINT& nextId) {
    HMENU menu = ::CreatePopupMenu();
    for (auto& m : items_) {
        UINT flags = MF_STRING;
        if (m.text.empty()) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        if (!m.enabled) flags |= MF_GRAYED;
        if (m.checked) flags |= MF_CHECKED;
        if (m.submenu) {
            HMENU sub = m.submenu->build(nextId);
            ::AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), m.text.c_str());
        } else {
            // Ids are reassigned on every build, so an id only means something for the menu just
            // built.
            m.id = nextId++;
            ::AppendMenuW(menu, flags, m.id, m.text.c_str());
        }
        if (m.picture) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_BITMAP;
            info.hbmpItem = m.picture;
            ::SetMenuItemInfoW(menu, static_cast<UINT>(::GetMenuItemCount(menu) - 1), TRUE, &info);
        }
    }
    return menu;
}

MenuItem* PopupMenu::find(UINT id) {
    for (auto& m : items_) {
        if (m.submenu) {
            if (MenuItem* f = m.submenu->find(id)) return f;
        } else if (m.id == id && !m.text.empty()) {
            return &m;
        }
    }
    return nullptr;
}

void PopupMenu::popup(HWND owner, int x, int y) {
    if (onPopup) onPopup();
    UINT nextId = 1;
    UniqueMenu menu(build(nextId));
    ::SetForegroundWindow(owner);
    UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, x, y, 0,
                         owner, nullptr));
    // Lets the menu's owner lose the foreground cleanly afterwards.
    ::PostMessageW(owner, WM_NULL, 0, 0);
    // Zero means the menu was dismissed without a choice.
    if (chosen == 0) return;
    if (MenuItem* m = find(chosen); m && m->onClick) m->onClick();
}

}  // namespace platform
