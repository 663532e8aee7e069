/*
 * Decodes code page 932 to UTF-16, one unit per character. A lead byte followed by a valid trail
 * byte is looked up in the double-byte table, by lead row and by trail byte less 0x40. Any other
 * byte is mapped alone.
 */
#include "core/cp932.h"

namespace core {
namespace {

int LeadIndex(std::uint8_t b) {
    if (b >= 0x81 && b <= 0x9F) return b - 0x81;
    if (b >= 0xE0 && b <= 0xFC) return b - 0xE0 + 31;
    return -1;
}

bool IsTrail(std::uint8_t b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

char16_t SingleByte(std::uint8_t b) {
    if (b < 0x80) return b;
    if (b >= 0xA1 && b <= 0xDF) return static_cast<char16_t>(0xFF61 + (b - 0xA1));  // half-width katakana
    if (b == 0x80) return 0x0080;
    if (b == 0xA0) return 0xF8F0;
    if (b >= 0xFD) return static_cast<char16_t>(0xF8F1 + (b - 0xFD));
    return kCp932Unmapped;  // a lead byte without its trail byte
}

}  // namespace

std::u16string DecodeCp932(std::span<const std::uint8_t> bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        const int lead = LeadIndex(b);
        // A lead byte at the end, or one before a non-trail byte, goes to SingleByte, which
        // returns kCp932Unmapped for it; the next byte is then decoded on its own.
        if (lead >= 0 && i + 1 < bytes.size() && IsTrail(bytes[i + 1])) {
            const char16_t c = cp932_detail::kDoubleByte[lead][bytes[i + 1] - 0x40];
            out.push_back(c != 0 ? c : kCp932Unmapped);
            ++i;
        } else {
            out.push_back(SingleByte(b));
        }
    }
    return out;
}

}  // namespace core
