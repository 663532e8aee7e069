// The clipboard's text, as both programs read it for copied links.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

// The Unicode text on the clipboard; empty when there is none or the clipboard is held by another program.
// Read within the clipboard block's own size, so a text without its terminating NUL cannot be overrun.
std::wstring ClipboardText(HWND owner);

}  // namespace platform
