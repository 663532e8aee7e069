// The portable layers keep text as UTF-16 in std::u16string; Win32 takes the same units as wchar_t.
#pragma once
#include <string>
#include <string_view>

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Win32 wide strings are UTF-16");

std::wstring ToWide(std::u16string_view text);
std::u16string ToU16(std::wstring_view text);

}  // namespace platform
