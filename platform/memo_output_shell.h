// What the memo's picture output asks of the shell: the save dialog, the names in a folder, the desktop,
// the user's mail program and the clock's texts for date-and-time file names.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace platform {

// The save dialog for memo pictures (asks before overwriting, hides the read-only box, sizable). `filter`
// is "|"-separated as display text and pattern pairs. False when cancelled; otherwise the chosen path as
// typed (no extension added) and the 1-based index of the filter chosen.
bool SavePictureDialog(HWND owner, const std::wstring& filter, std::wstring& path, int& filterIndex);

// The names of the files directly inside a folder (no folders, no "." entries); empty when it cannot
// be read.
std::vector<std::wstring> FileNamesIn(const std::wstring& folder);

// The user's desktop folder (CSIDL_DESKTOP), without a trailing separator; empty on failure.
std::wstring DesktopFolder();

// The program that opens "mailto:" links: the default value of HKEY_CLASSES_ROOT
// "mailto\shell\open\command" without its arguments and enclosing quotes, in its long form. Empty when the
// key is missing or the program does not exist.
std::wstring MailProgramPath();
// The same rule applied to a command line as the registry holds it.
std::wstring ProgramOfCommand(const std::wstring& commandLine);

// The current date as the user's short-date text and the current time as the long-time text; the time
// text is empty at exactly midnight, where date-and-time texts leave it out.
struct DateTimeTexts {
    std::wstring date;
    std::wstring time;
};
DateTimeTexts NowDateTimeTexts();
DateTimeTexts DateTimeTextsOf(const SYSTEMTIME& t);

}  // namespace platform
