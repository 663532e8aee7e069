/*
 * Holds the fixed table of main-key choices and uses it to check whether the combination is
 * pressed and to build its display texts. Main-key numbers index the table from 1, and 0 or any
 * out-of-range number means no entry. HotKeyDown reads key states only through the caller's
 * callback, and CheckHotKey adds the gate and a caller-owned latch around it.
 */
#include "core/hot_key.h"

namespace core {

namespace {
constexpr std::uint16_t kCtrl = 17, kNonConvert = 29, kConvert = 28, kShift = 16, kAlt = 18, kWin = 91;

// Entry i answers to main-key number i + 1, so reordering or inserting entries changes which keys
// every existing number selects. A second key of 0 marks a single key.
constexpr std::array<ShortCutMainKeyEntry, kMainKeyCount> kTable = {{
    {kCtrl, 0, u"[Ctrl]"},
    {kNonConvert, 0, u"[無変換]"},
    {kConvert, 0, u"[変換]"},
    {kShift, 0, u"[Shift]"},
    {120, 0, u"[F9]"},
    {121, 0, u"[F10]"},
    {122, 0, u"[F11]"},
    {123, 0, u"[F12]"},
    {kAlt, 0, u"[Alt]"},
    {kWin, 0, u"[Windows]"},
    {kCtrl, kShift, u"[Ctrl] + [Shift]"},
    {kCtrl, kAlt, u"[Ctrl] + [Alt]"},
    {kCtrl, kWin, u"[Ctrl] + [Windows]"},
    {kShift, kAlt, u"[Shift] + [Alt]"},
    {kShift, kWin, u"[Shift] + [Windows]"},
    {kAlt, kWin, u"[Alt] + [Windows]"},
}};

constexpr std::u16string_view kPressTail = u"キーを押せばメモが書けます。";
}  // namespace

const std::array<ShortCutMainKeyEntry, kMainKeyCount>& ShortCutMainKeyTable() {
    return kTable;
}

const ShortCutMainKeyEntry* ShortCutMainKey(int no) {
    // Number 1 maps to kTable[0]; 0, negatives and anything above 16 give nullptr.
    return (no >= 1 && no <= kMainKeyCount) ? &kTable[static_cast<size_t>(no - 1)] : nullptr;
}

std::array<std::u16string_view, kMainKeyCount + 1> MainKeyComboItems() {
    std::array<std::u16string_view, kMainKeyCount + 1> items{};
    items[0] = kNoMainKeyName;
    // Shifted by one so that the combo index equals the main-key number, with index 0 as the none
    // item.
    for (size_t i = 0; i < kTable.size(); ++i) items[i + 1] = kTable[i].name;
    return items;
}

bool HotKeyDown(int shortCutMainKeyNo, std::uint16_t subKey,
                const std::function<bool(std::uint16_t)>& isKeyDown) {
    // The sub key is always required. A main key of 0 accepts it alone, while an unknown number
    // rejects it.
    if (!isKeyDown(subKey)) return false;
    if (shortCutMainKeyNo == 0) return true;
    const ShortCutMainKeyEntry* e = ShortCutMainKey(shortCutMainKeyNo);
    if (e == nullptr) return false;
    if (!isKeyDown(e->firstKey)) return false;
    return e->secondKey == 0 || isKeyDown(e->secondKey);
}

bool CheckHotKey(const HotKeyGate& gate, bool& isHotKeyDowned, int shortCutMainKeyNo, std::uint16_t subKey,
                 const std::function<bool(std::uint16_t)>& isKeyDown) {
    // While the latch is set nothing fires, even with the keys held. This function only sets the
    // latch; clearing it is the caller's job.
    if (gate.settingsDialogVisible || gate.isInkovering || isHotKeyDowned) return false;
    if (!HotKeyDown(shortCutMainKeyNo, subKey, isKeyDown)) return false;
    isHotKeyDowned = true;
    return true;
}

std::u16string HotKeyText(int shortCutMainKeyNo, std::u16string_view subKeyName) {
    const ShortCutMainKeyEntry* e = ShortCutMainKey(shortCutMainKeyNo);
    if (e == nullptr) return std::u16string(subKeyName);
    return std::u16string(e->name) + u" + " + std::u16string(subKeyName);
}

std::u16string HotKeyHelpText(std::u16string_view combination) {
    return u"[メモ書き開始]をクリックするか\r\n" + std::u16string(combination) + std::u16string(kPressTail);
}

std::u16string HotKeyTrayHint(std::u16string_view combination) {
    return u"Inkover\rダブルクリックするか" + std::u16string(combination) + std::u16string(kPressTail);
}

std::u16string HotKeyTrayHintAtStart(std::u16string_view currentHint, std::u16string_view combination) {
    return std::u16string(currentHint) + u"\rダブルクリックするか" + std::u16string(combination) +
           std::u16string(kPressTail);
}

std::u16string HotKeyIconHint(std::u16string_view combination) {
    return u"クリックするか" + std::u16string(combination) + std::u16string(kPressTail);
}

std::u16string HotKeyMenuText(std::u16string_view combination) {
    return u"メモ書き開始ホットキー: " + std::u16string(combination);
}

}  // namespace core
