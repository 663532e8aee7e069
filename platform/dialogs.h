// Message boxes: the system's MessageBoxW with the programs' captions.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

int MessageBoxText(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags);

// The plain notice without a caption, used for a few notices of both programs.
void ShowSimpleMessage(HWND owner, const std::wstring& text);

}  // namespace platform
