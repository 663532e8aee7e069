// Text forms of the typed values kept in the settings file.
//
// Reading is strict about the whole text (surrounding blanks aside): "12abc" or "0x1F" is unreadable, and
// an unreadable value gives the reader's default, the same as a missing key.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Signed decimal with an optional sign, within 32 bits.
std::optional<std::int32_t> ParseIniInteger(std::u16string_view text);
std::u16string FormatIniInteger(std::int64_t value);

// Any integer other than 0 is true.
std::optional<bool> ParseIniBool(std::u16string_view text);
std::u16string FormatIniBool(bool value);

// Decimal or exponent form; infinities and NaN are unreadable.
std::optional<double> ParseIniFloat(std::u16string_view text);
// The shortest text that reads back as the same value (3.0 -> "3", 2.5 -> "2.5"); nullopt for
// infinities and NaN, which have no text form here.
std::optional<std::u16string> FormatIniFloat(double value);

// 32-bit alpha colour 0xAARRGGBB, kept as a signed decimal (0xFF4169E1 is "-12490271"). Unsigned
// decimals up to 4294967295 are read as well.
std::optional<std::uint32_t> ParseIniColor(std::u16string_view text);
std::u16string FormatIniColor(std::uint32_t argb);

}  // namespace core
