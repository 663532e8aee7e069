// Shell shortcuts (.lnk files): the start-up folder, finding a shortcut by the program it starts, making
// and removing one.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

// The user's start-up folder, no trailing separator; empty when the system has none.
std::wstring StartupFolder();

// The path a shortcut file starts; empty when the file is no readable shortcut.
std::wstring ShortcutTarget(const std::wstring& linkFile);

// The first "*.lnk" file in the folder whose target is `target` (compared without case); empty when none.
std::wstring FindShortcutTo(const std::wstring& folder, const std::wstring& target);

// Writes a shortcut file that starts `target` in the folder `workingFolder`.
bool CreateShortcut(const std::wstring& linkFile, const std::wstring& target,
                    const std::wstring& workingFolder);

// Removes a shortcut file; false when no file is named or it cannot be removed.
bool DeleteShortcut(const std::wstring& linkFile);

}  // namespace platform
