#include "platform/clipboard_text.h"

#include <cwchar>

namespace platform {
namespace {
class ClipboardOpen {
public:
    explicit ClipboardOpen(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~ClipboardOpen() {
        if (open_) ::CloseClipboard();
    }
    ClipboardOpen(const ClipboardOpen&) = delete;
    ClipboardOpen& operator=(const ClipboardOpen&) = delete;
    bool ok() const { return open_; }

private:
    bool open_;
};

class GlobalLock {
public:
    explicit GlobalLock(HGLOBAL h) : h_(h), p_(h ? ::GlobalLock(h) : nullptr) {}
    ~GlobalLock() {
        if (p_) ::GlobalUnlock(h_);
    }
    GlobalLock(const GlobalLock&) = delete;
    GlobalLock& operator=(const GlobalLock&) = delete;
    const void* get() const { return p_; }

private:
    HGLOBAL h_;
    void* p_;
};
}  // namespace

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
