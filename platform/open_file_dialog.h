// The system's file-open dialog for one existing file.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

// `filter` is "|"-separated display text and pattern pairs; `initialFolder` may be empty (the system's
// choice). Returns the chosen path, empty when cancelled.
std::wstring OpenFileDialog(HWND owner, const std::wstring& filter, const std::wstring& initialFolder);

}  // namespace platform
