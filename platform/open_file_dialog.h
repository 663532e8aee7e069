// The system's file dialogs for one file.
#pragma once
#include <windows.h>

#include <commdlg.h>

#include <string>
#include <vector>

namespace platform {

// What both dialogs share: the filter's pairs made NUL-separated (kept in `pairs`) and a path buffer of the
// longest length the dialog takes (`path`), both living as long as the returned record is used.
OPENFILENAMEW FileDialogArgs(HWND owner, const std::wstring& filter, std::wstring& pairs, std::vector<wchar_t>& path);

// `filter` is "|"-separated display text and pattern pairs; `initialFolder` may be empty (the system's
// choice). Returns the chosen path, empty when cancelled.
std::wstring OpenFileDialog(HWND owner, const std::wstring& filter, const std::wstring& initialFolder);

}  // namespace platform
