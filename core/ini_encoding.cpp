/*
 * Turns the raw bytes of a settings file into UTF-16 text and back. DetectIniEncoding picks the
 * encoding from a byte-order mark, or else by whether the whole file is strict UTF-8.
 * DecodeIniText dispatches on that choice to the UTF-16, UTF-8 or code page 932 decoder, so a file
 * always decodes to something. Writing goes only one way, to UTF-16LE with a mark, and Utf16ToUtf8
 * is a separate narrow conversion.
 */
#include "core/ini_encoding.h"

#include "core/cp932.h"

namespace core {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    if (bytes.size() < prefix.size()) return false;
    std::size_t i = 0;
    for (std::uint8_t b : prefix)
        if (bytes[i++] != b) return false;
    return true;
}

// Pairs bytes in the given order. The loop runs only while two bytes remain, so an odd last byte
// is dropped.
std::u16string DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned hi = bigEndian ? bytes[i] : bytes[i + 1];
        const unsigned lo = bigEndian ? bytes[i + 1] : bytes[i];
        out.push_back(static_cast<char16_t>((hi << 8) | lo));
    }
    return out;
}

// Code points above U+FFFF become a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
// 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

std::optional<std::u16string> DecodeUtf8(std::span<const std::uint8_t> bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = bytes[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        char32_t min;
        // Lead bytes C0, C1 and F5 to FF could only start overlong forms or values above U+10FFFF,
        // and a stray continuation byte 80 to BF is no lead, so all of these reach the rejecting
        // branch.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        // Fewer than extra+1 bytes left means a sequence is cut off at the end of the input.
        if (bytes.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const std::uint8_t c = bytes[i + k];
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The min bound rejects overlong forms (E0 80 80 gives 0, which is below 0x800), and
        // surrogate values are refused as code points.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        AppendCodePoint(out, cp);
        i += extra + 1;
    }
    return out;
}

IniEncoding DetectIniEncoding(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, {0xFF, 0xFE})) return IniEncoding::Utf16LeBom;
    if (StartsWith(bytes, {0xFE, 0xFF})) return IniEncoding::Utf16BeBom;
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return IniEncoding::Utf8Bom;
    // The mark checks come first, so a mark decides even when the rest is invalid. Without a mark,
    // the whole file is decoded once just to test it, and plain ASCII lands here as UTF-8.
    if (DecodeUtf8(bytes)) return IniEncoding::Utf8;
    return IniEncoding::Ansi932;
}

std::u16string DecodeIniText(std::span<const std::uint8_t> bytes) {
    switch (DetectIniEncoding(bytes)) {
        case IniEncoding::Utf16LeBom:
            return DecodeUtf16(bytes.subspan(2), false);
        case IniEncoding::Utf16BeBom:
            return DecodeUtf16(bytes.subspan(2), true);
        case IniEncoding::Utf8Bom:
            // An invalid sequence after a UTF-8 mark is a damaged file; the ANSI reading keeps every byte.
            if (auto text = DecodeUtf8(bytes.subspan(3))) return *std::move(text);
            return DecodeCp932(bytes.subspan(3));
        case IniEncoding::Utf8:
            // DetectIniEncoding has just decoded these same bytes successfully, so the optional
            // holds a value.
            return *DecodeUtf8(bytes);
        case IniEncoding::Ansi932:
            break;
    }
    return DecodeCp932(bytes);
}

std::vector<std::uint8_t> EncodeUtf16LeWithBom(std::u16string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(2 + text.size() * 2);
    out.push_back(0xFF);
    out.push_back(0xFE);
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = U+1F600. Any other surrogate becomes U+FFFD.
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        // UTF-8 lengths: one byte below 0x80, two below 0x800, three below 0x10000, four above.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace core
