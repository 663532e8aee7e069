/*
 * Reads the clipboard's Unicode text by opening the clipboard for the owner, locking the
 * CF_UNICODETEXT block and copying up to its first NUL or the block's end.
 */
#include "platform/clipboard_text.h"

#include "platform/handles.h"

#include <cwchar>

namespace platform {

std::wstring ClipboardText(HWND owner) {
    ClipboardOpen clipboard(owner);
    if (!clipboard.ok()) return {};
    HGLOBAL data = ::GetClipboardData(CF_UNICODETEXT);
    GlobalLock lock(data);
    if (!lock.get()) return {};
    const size_t units = ::GlobalSize(data) / sizeof(wchar_t);
    const auto* text = static_cast<const wchar_t*>(lock.get());
    return std::wstring(text, ::wcsnlen(text, units));
}

}  // namespace platform
