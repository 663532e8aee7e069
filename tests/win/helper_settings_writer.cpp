// A second process for the settings-file tests: another program writing "Config.ini" at the same time.
//   helper_settings_writer <path> <prefix> <count>
// writes [Concurrency] <prefix><i> = SettingsWriterValue(prefix, i) for i = 0 .. count-1, each key as one
// separate write of the file, and exits 0 when every write succeeded (1 at the first that failed).
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/settings_file.h"
#include "platform/text_convert.h"
#include "tests/win/settings_writer_protocol.h"

int main() {
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (!argv || argc != 4) return 2;
    const platform::SettingsFile file(argv[1]);
    const std::wstring prefix = argv[2];
    const int count = _wtoi(argv[3]);
    ::LocalFree(argv);
    for (int i = 0; i < count; ++i) {
        if (!file.WriteString(kSettingsWriterSection, platform::ToU16(prefix + std::to_wstring(i)),
                              SettingsWriterValue(prefix, i)))
            return 1;
    }
    return 0;
}
