// One window base with one dispatch: the object pointer is stored at WM_NCCREATE and every message
// goes through the virtual onMessage.
#pragma once
#include <windows.h>

#include <string>

namespace platform {

struct WindowClassArgs {
    const wchar_t* className = nullptr;
    HICON icon = nullptr;
    HICON iconSmall = nullptr;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;  // arrow when null
    UINT style = CS_DBLCLKS;
};

struct WindowArgs {
    const wchar_t* className = nullptr;
    std::wstring title;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT, height = CW_USEDEFAULT;
    bool sizeIsClient = false;  // width/height give the client area
    HWND parentOrOwner = nullptr;
    HMENU menuOrId = nullptr;
};

// Registers a window class whose procedure dispatches to Window::onMessage (once per class name).
bool RegisterWindowClass(const WindowClassArgs& args);

class Window {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool create(const WindowArgs& args);
    void destroy();
    HWND hwnd() const { return hwnd_; }
    bool visible() const { return hwnd_ && ::IsWindowVisible(hwnd_); }

    // The Window object of a window created by this layer, or null.
    static Window* FromHandle(HWND w);

protected:
    virtual LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT defaultProc(UINT msg, WPARAM wp, LPARAM lp) { return ::DefWindowProcW(hwnd_, msg, wp, lp); }

private:
    friend LRESULT CALLBACK WindowProcThunk(HWND, UINT, WPARAM, LPARAM);
    HWND hwnd_ = nullptr;
};

// Puts a window at the very top of the topmost band, even when it already is first there: without a
// window manager the display restacks a window only when its place changes, and an activated window of
// another program may have risen over it on screen meanwhile.
void RaiseTopMost(HWND w, UINT flags);

// Client-area size for a window style: the outer size that gives a client area of w x h.
SIZE OuterSizeForClient(int w, int h, DWORD style, DWORD exStyle, UINT dpi = 96);

}  // namespace platform
