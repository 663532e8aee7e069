// The shell's folder browser.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

// Lets the user choose a folder (SHBrowseForFolderW with an edit box and the new dialog style, no root).
// Returns its file-system path, or the shell's parsing name when it has none; empty when nothing was
// chosen.
std::wstring BrowseForFolder(HWND owner, const std::wstring& title);

}  // namespace platform
