/*
 * Thin wrappers over MessageBoxW; ShowSimpleMessage shows an empty caption and an OK button, and
 * stays above other windows.
 */
#include "platform/dialogs.h"

namespace platform {

int MessageBoxText(HWND owner, const std::wstring& text, const std::wstring& caption, UINT flags) {
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), flags);
}

void ShowSimpleMessage(HWND owner, const std::wstring& text) {
    ::MessageBoxW(owner, text.c_str(), L"", MB_OK | MB_TOPMOST);
}

}  // namespace platform
