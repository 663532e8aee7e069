// RAII owners for the Win32 handles the programs hold.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <utility>

namespace platform {

// Owns exactly one handle of type T. Traits supplies the value that means "none" and the call that
// closes a handle. Copying is deleted, so only one owner can close a given handle.
template <typename T, typename Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(T h) : h_(h) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, Traits::invalid())) {}
    // The self-check matters because reset closes the held handle first, which for a self-move
    // would close the handle that is about to be taken.
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        if (this != &o) reset(std::exchange(o.h_, Traits::invalid()));
        return *this;
    }
    // The handle is closed on destruction only if it differs from Traits::invalid().
    ~UniqueHandle() { reset(); }

    T get() const { return h_; }
    // "Held" means different from the traits' invalid value. For UniqueFile, that value is
    // INVALID_HANDLE_VALUE, which is what CreateFileW returns on failure, so a failed open tests
    // false.
    explicit operator bool() const { return h_ != Traits::invalid(); }
    // After release, the caller owns the handle and this object no longer closes it.
    T release() { return std::exchange(h_, Traits::invalid()); }
    // The held handle is closed before the new one is stored. reset() with no argument just
    // empties the owner.
    void reset(T h = Traits::invalid()) {
        if (h_ != Traits::invalid()) Traits::close(h_);
        h_ = h;
    }

private:
    T h_ = Traits::invalid();
};

struct KernelHandleTraits {
    static HANDLE invalid() { return nullptr; }
    static void close(HANDLE h) { ::CloseHandle(h); }
};
// A separate trait is needed because file handles use INVALID_HANDLE_VALUE, not null, to mean "no
// handle".
struct FileHandleTraits {
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { ::CloseHandle(h); }
};
struct GdiObjectTraits {
    static HGDIOBJ invalid() { return nullptr; }
    static void close(HGDIOBJ h) { ::DeleteObject(h); }
};
struct IconTraits {
    static HICON invalid() { return nullptr; }
    static void close(HICON h) { ::DestroyIcon(h); }
};
struct ModuleTraits {
    static HMODULE invalid() { return nullptr; }
    static void close(HMODULE h) { ::FreeLibrary(h); }
};
struct MenuTraits {
    static HMENU invalid() { return nullptr; }
    static void close(HMENU h) { ::DestroyMenu(h); }
};
struct MemDcTraits {
    static HDC invalid() { return nullptr; }
    static void close(HDC h) { ::DeleteDC(h); }
};

using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;
using UniqueFile = UniqueHandle<HANDLE, FileHandleTraits>;
using UniqueGdiObject = UniqueHandle<HGDIOBJ, GdiObjectTraits>;
using UniqueIcon = UniqueHandle<HICON, IconTraits>;
using UniqueModule = UniqueHandle<HMODULE, ModuleTraits>;
using UniqueMenu = UniqueHandle<HMENU, MenuTraits>;
using UniqueMemDc = UniqueHandle<HDC, MemDcTraits>;

// A window's device context, released on scope exit.
class WindowDc {
public:
    // GetDC can return null. In that case the destructor skips ReleaseDC.
    explicit WindowDc(HWND w) : w_(w), dc_(::GetDC(w)) {}
    ~WindowDc() {
        if (dc_) ::ReleaseDC(w_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND w_;
    HDC dc_;
};

// Selects a GDI object into a DC for the scope.
class SelectObjectScope {
public:
    // The object previously selected is kept and put back on destruction, so the DC regains its
    // original object when the scope ends.
    SelectObjectScope(HDC dc, HGDIOBJ obj) : dc_(dc), old_(::SelectObject(dc, obj)) {}
    ~SelectObjectScope() { ::SelectObject(dc_, old_); }
    SelectObjectScope(const SelectObjectScope&) = delete;
    SelectObjectScope& operator=(const SelectObjectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// COM for the calling thread for the scope (already initialised is fine).
class ComScope {
public:
    // S_FALSE, meaning COM was already initialised on this thread, still counts as SUCCEEDED. Each
    // such call is therefore balanced by CoUninitialize. A failure such as a different apartment
    // mode gets no uninitialise.
    ComScope() : hr_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(hr_)) ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT hr_;
};

// The clipboard, open for the scope. Another program may hold it for a moment (clipboard viewers read it on
// every change), so opening is tried a few times.
class ClipboardOpen {
public:
    // There are at most 20 attempts, with a 10 ms sleep after each failure, so the constructor
    // waits about 200 ms at worst. ok() reports the outcome.
    explicit ClipboardOpen(HWND owner) {
        for (int attempt = 0; attempt < 20 && !open_; ++attempt) {
            open_ = ::OpenClipboard(owner) != FALSE;
            if (!open_) ::Sleep(10);
        }
    }
    ~ClipboardOpen() {
        if (open_) ::CloseClipboard();
    }
    ClipboardOpen(const ClipboardOpen&) = delete;
    ClipboardOpen& operator=(const ClipboardOpen&) = delete;
    bool ok() const { return open_; }

private:
    bool open_ = false;
};

// A global memory block locked for the scope.
class GlobalLock {
public:
    // A null handle is never locked. The destructor unlocks only when the lock returned a pointer.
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

}  // namespace platform
