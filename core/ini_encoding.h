// Text encodings of settings files: what older and foreign writers left behind, and what we write.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class IniEncoding {
    Utf16LeBom,
    Utf16BeBom,
    Utf8Bom,
    Utf8,     // valid UTF-8 without a byte-order mark (plain ASCII included)
    Ansi932,  // anything else: the ANSI code page of a Japanese system
};

IniEncoding DetectIniEncoding(std::span<const std::uint8_t> bytes);

// Decodes a whole file as DetectIniEncoding classifies it; never fails. An odd trailing byte of a
// UTF-16 file is dropped.
std::u16string DecodeIniText(std::span<const std::uint8_t> bytes);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); nullopt when invalid.
std::optional<std::u16string> DecodeUtf8(std::span<const std::uint8_t> bytes);

// UTF-16LE bytes preceded by the byte-order mark FF FE.
std::vector<std::uint8_t> EncodeUtf16LeWithBom(std::u16string_view text);

// For messages and test output; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace core
