/*
 * Turns a pressed key into a stored sub key. The key-name request packs the scan code and the
 * extended bit, a fixed list replaces the system's name for three keys, and ChooseSubKey falls
 * back to the typed character when no name is left. The result is then checked against the chosen
 * main key.
 */
#include "core/sub_key_capture.h"

#include "core/hot_key.h"

namespace core {

bool IsExtendedKeyForName(std::uint16_t vk) {
    return (vk >= 33 && vk <= 46) || (vk >= 91 && vk <= 93) || vk == 108 || vk == 111 || vk == 144 ||
           vk == 163 || vk == 165;
}

std::uint32_t KeyNameRequest(std::uint16_t virtualKey, std::uint32_t scanCode) {
    // Only the scan code's low byte is kept: scan code 0x1D of an extended key gives 0x011D0000,
    // and 0x11D would give the same.
    return ((scanCode & 0xFFu) << 16) | (IsExtendedKeyForName(virtualKey) ? 0x1000000u : 0u);
}

std::optional<std::u16string_view> KeyNameOverride(std::uint16_t virtualKey) {
    switch (virtualKey) {
        case 19:
            return u"Pause";
        case 18:
            return u"Alt";
        case 44:
            return u"PrintScreen";
        default:
            return std::nullopt;
    }
}

std::optional<SubKeyChoice> ChooseSubKey(std::uint16_t virtualKey, std::u16string_view systemName,
                                         char16_t typedChar) {
    SubKeyChoice c;
    // The override is applied before the emptiness test, so these three keys get a name even when
    // the system gave none.
    if (auto o = KeyNameOverride(virtualKey)) systemName = *o;
    if (!systemName.empty()) {
        c.subKey = virtualKey;
        c.name.assign(systemName);
    } else {
        if (typedChar == 0) return std::nullopt;
        const char16_t upper = (typedChar >= u'a' && typedChar <= u'z')
                                   ? static_cast<char16_t>(typedChar - u'a' + u'A')
                                   : typedChar;
        c.subKey = upper;
        c.name.assign(1, upper);
    }
    c.subKeyName = u"[" + c.name + u"]";
    return c;
}

bool SubKeyClashesWithMainKey(int shortCutMainKeyNo, std::uint16_t virtualKey) {
    const ShortCutMainKeyEntry* e = ShortCutMainKey(shortCutMainKeyNo);
    // A pressed code of 0 never clashes, and a second key of 0 stands for no second key.
    if (e == nullptr || virtualKey == 0) return false;
    return e->firstKey == virtualKey || (e->secondKey != 0 && e->secondKey == virtualKey);
}

std::u16string SubKeyClashMessage(std::u16string_view name) {
    return u"[" + std::u16string(name) + u"]はメインキーに使われています。\r他のキーを設定してください。";
}

}  // namespace core
