// Rules of capturing a new sub key on the hot-key page: how the key's name is asked for, the names the
// system gets wrong, the typed-character fallback and the clash with the chosen main key.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Keys whose name must be asked for with the extended-key bit (navigation block, Windows and
// applications keys, separator, numeric divide, Num Lock, right Ctrl, right Alt).
bool IsExtendedKeyForName(std::uint16_t virtualKey);

// The key-name request (the lParam of a key message): scan code in bits 16..23, plus 0x1000000 for the
// extended keys.
std::uint32_t KeyNameRequest(std::uint16_t virtualKey, std::uint32_t scanCode);

// The names used instead of the system's: Pause (19), Alt (18) and PrintScreen (44).
std::optional<std::u16string_view> KeyNameOverride(std::uint16_t virtualKey);

struct SubKeyChoice {
    std::uint16_t subKey = 0;
    std::u16string subKeyName;  // in square brackets, as stored and shown
    std::u16string name;        // without the brackets, for the clash message
};

// The new sub key from the pressed key, the name the system gave for it (empty when none) and the
// character the key typed (0 when none). A named key is stored by its virtual-key code; an unnamed one by
// its character code, 'a'..'z' raised to 'A'..'Z', and the upper-cased character as its name. A key with
// neither name nor character cannot be shown or detected, so it gives nothing and the capture goes on.
std::optional<SubKeyChoice> ChooseSubKey(std::uint16_t virtualKey, std::u16string_view systemName,
                                         char16_t typedChar);

// True when a main key is chosen and its first or second key code (non-zero) is the pressed key.
bool SubKeyClashesWithMainKey(int shortCutMainKeyNo, std::uint16_t virtualKey);

// The message shown for a clash.
std::u16string SubKeyClashMessage(std::u16string_view name);

}  // namespace core
