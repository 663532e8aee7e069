// Small topmost popup windows that tests paint in known colours and then look at on the screen; they are
// destroyed with the owner.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace wintest {

class TestWindows {
public:
    TestWindows() = default;
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;
    ~TestWindows() {
        for (HWND w : windows_) ::DestroyWindow(w);
    }

    // A hidden size x size popup of the class `cls` (registered on first use) whose messages go to `proc`.
    HWND Open(const wchar_t* cls, WNDPROC proc, int x, int y, int size, DWORD exStyle = 0) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = cls;
        ::RegisterClassExW(&wc);
        HWND w = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | exStyle, cls, L"", WS_POPUP, x, y, size,
                                   size, nullptr, nullptr, wc.hInstance, nullptr);
        EXPECT_TRUE(w);
        if (w) windows_.push_back(w);
        return w;
    }

    // Pumps messages for half a second, so shown windows are painted and on the screen.
    static void Settle() {
        for (int i = 0; i < 50; ++i) {
            MSG m;
            while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
            ::Sleep(10);
        }
    }

private:
    std::vector<HWND> windows_;
};

}  // namespace wintest
