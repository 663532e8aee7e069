// Code page 932 (the ANSI code page of a Japanese Windows) decoding, without any Windows header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace core {

// What Windows itself puts in place of a byte sequence that code page 932 does not define.
inline constexpr char16_t kCp932Unmapped = u'\u30FB';

// Decodes every byte; undefined sequences become kCp932Unmapped. A lead byte is paired only with a
// valid trail byte, so a broken pair never swallows the line break after it.
std::u16string DecodeCp932(std::span<const std::uint8_t> bytes);

namespace cp932_detail {
// Lead bytes 0x81-0x9F and 0xE0-0xFC, trail bytes 0x40-0xFC; 0 where the pair is undefined.
extern const char16_t kDoubleByte[60][189];
}  // namespace cp932_detail

}  // namespace core
