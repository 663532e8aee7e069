// The start hot key: the fixed main-key choices, the check made on each tracking-timer tick, and the texts
// that show the combination to the user.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {

struct ShortCutMainKeyEntry {
    std::uint16_t firstKey = 0;
    std::uint16_t secondKey = 0;  // 0 for a single key
    std::u16string_view name;
};

inline constexpr int kMainKeyCount = 16;
inline constexpr std::u16string_view kNoMainKeyName = u"なし";

// Entries 1..16 of `ShortCutMainKey` (index 0 here is entry 1); 1..10 single keys, 11..16 pairs.
const std::array<ShortCutMainKeyEntry, kMainKeyCount>& ShortCutMainKeyTable();

// The entry of main key number no (1..16), or nullptr for 0 ("なし") and numbers outside the table.
const ShortCutMainKeyEntry* ShortCutMainKey(int no);

// The items of the main-key combo box: "なし" followed by the 16 display names in table order.
std::array<std::u16string_view, kMainKeyCount + 1> MainKeyComboItems();

// What the timer's hot-key check needs to know besides the key states.
struct HotKeyGate {
    bool settingsDialogVisible = false;
    bool isInkovering = false;
};

// Whether the combination is down: the sub key, and by main key number 0 nothing more, 1..10 the entry's
// key, 11..16 both its keys. Any other main key number never matches.
bool HotKeyDown(int shortCutMainKeyNo, std::uint16_t subKey,
                const std::function<bool(std::uint16_t)>& isKeyDown);

// One tick of the hot-key check. Fires (returns true and sets the latch) when the dialog is hidden, no
// session runs, the latch `IsHotKeyDowned` is clear and the combination is down. The latch is cleared by
// the end of the start attempt or session, so holding the keys starts one attempt only.
bool CheckHotKey(const HotKeyGate& gate, bool& isHotKeyDowned, int shortCutMainKeyNo, std::uint16_t subKey,
                 const std::function<bool(std::uint16_t)>& isKeyDown);

// The combination's text: main key name + " + " + sub-key name, or the sub-key name alone without a main
// key (numbers outside 1..16 count as none).
std::u16string HotKeyText(int shortCutMainKeyNo, std::u16string_view subKeyName);

// The places that show the combination.
std::u16string HotKeyHelpText(std::u16string_view combination);        // main window's help label
std::u16string HotKeyTrayHint(std::u16string_view combination);        // tray hint after a change
std::u16string HotKeyTrayHintAtStart(std::u16string_view currentHint,  // tray hint extended at creation
                                     std::u16string_view combination);
std::u16string HotKeyIconHint(std::u16string_view combination);  // active-window icon's balloon
std::u16string HotKeyMenuText(std::u16string_view combination);  // main popup menu item

}  // namespace core
