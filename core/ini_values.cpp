/*
 * Parses and formats the typed values of settings text. Every parser trims blanks, strips one
 * leading '+' and converts to ASCII through AsciiNumberText, then requires std::from_chars to
 * consume the whole text. Integers, booleans and colours share ParseInt64 and differ only in the
 * range they accept.
 */
#include "core/ini_values.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace core {
namespace {

bool IsBlank(char16_t c) {
    // Blanks are space, tab, the controls LF through CR, and 0x1A.
    return c == u' ' || c == u'\t' || (c >= u'\n' && c <= u'\r') || c == 0x1A;
}

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The trimmed text as ASCII without a leading '+'; nullopt when it holds anything outside ASCII.
std::optional<std::string> AsciiNumberText(std::u16string_view text) {
    text = Trim(text);
    // std::from_chars takes no '+', so one is removed here. A second sign after it ("+-5", "++5")
    // is refused, since from_chars would otherwise accept "-5".
    if (!text.empty() && text.front() == u'+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == u'+' || text.front() == u'-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text) {
        if (c >= 0x80) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

std::optional<std::int64_t> ParseInt64(std::u16string_view text) {
    auto ascii = AsciiNumberText(text);
    if (!ascii) return std::nullopt;
    std::int64_t value = 0;
    const char* first = ascii->data();
    const char* last = first + ascii->size();
    // Values beyond 64 bits fail with result_out_of_range and give nullopt.
    auto [end, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::u16string_view text) {
    auto value = ParseInt64(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::u16string FormatIniInteger(std::int64_t value) {
    // 24 characters cover the longest int64, "-9223372036854775808", which has 20.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return Widen(std::string_view(buf, end - buf));
}

std::optional<bool> ParseIniBool(std::u16string_view text) {
    auto value = ParseIniInteger(text);
    if (!value) return std::nullopt;
    return *value != 0;
}

std::u16string FormatIniBool(bool value) {
    return value ? u"1" : u"0";
}

std::optional<double> ParseIniFloat(std::u16string_view text) {
    auto ascii = AsciiNumberText(text);
    if (!ascii) return std::nullopt;
    double value = 0;
    const char* first = ascii->data();
    const char* last = first + ascii->size();
    // from_chars also reads "inf" and "nan", which the isfinite test turns away; exponents that
    // are too large fail as out of range.
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::u16string> FormatIniFloat(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return Widen(std::string_view(buf, end - buf));
}

std::optional<std::uint32_t> ParseIniColor(std::u16string_view text) {
    auto value = ParseInt64(text);
    // Accepts the signed and the unsigned 32-bit ranges together. The cast wraps negatives modulo
    // 2^32, so -12490271 reads as 0xFF4169E1.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::u16string FormatIniColor(std::uint32_t argb) {
    // The int32 cast turns colours above 0x7FFFFFFF into negative text, the form ParseIniColor
    // reads back.
    return FormatIniInteger(static_cast<std::int32_t>(argb));
}

}  // namespace core
