// What helper_settings_writer writes, shared with the tests that check it.
#pragma once
#include <string>
#include <string_view>

inline constexpr std::u16string_view kSettingsWriterSection = u"Concurrency";

// Japanese and long enough that a torn write could not pass for a complete one.
inline std::wstring SettingsWriterValue(const std::wstring& prefix, int i) {
    return L"設定値-" + prefix + L"-" + std::to_wstring(i) + L"-C:\\データ\\表示ソフト\\" +
           std::to_wstring(i * 7919);
}
