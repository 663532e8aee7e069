/*
 * Converts between char16_t and wchar_t strings by copying each UTF-16 unit unchanged, without
 * decoding or validating.
 */
#include "platform/text_convert.h"

namespace platform {

std::wstring ToWide(std::u16string_view text) {
    return std::wstring(text.begin(), text.end());
}

std::u16string ToU16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace platform
