// A window to write memos on: a plain green window that counts the clicks it receives in its title
// ("MemoTarget L=<left> R=<right>"), so a test sees which clicks reached it and which the overlay caught.
// Usage: memo_target.exe x y width height [max|normal] [mark] [scroll]
//        "mark" paints a 30 x 30 magenta square at the client's top-left corner, a colour to pick
//        "scroll" paints content that the wheel scrolls: a black band 10 rows high, 100 rows below the
//        client's top, moved 50 rows down per notch turned away from the user (and up per notch back)
//        memo_target.exe desktop    -- a stand-in for the shell's desktop window ("Progman" holding a
//                                      "SHELLDLL_DefView"), which a bare Wine does not create
#include <windows.h>

#include <cwchar>
#include <cstdlib>

namespace {
int g_left = 0, g_right = 0;
bool g_mark = false;
bool g_scroll = false;
int g_offset = 0;

void ShowCounts(HWND w) {
    wchar_t title[64];
    if (g_scroll)
        swprintf(title, 64, L"MemoTarget L=%d R=%d S=%d", g_left, g_right, g_offset);
    else
        swprintf(title, 64, L"MemoTarget L=%d R=%d", g_left, g_right);
    ::SetWindowTextW(w, title);
}

LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_LBUTTONDOWN:
            ++g_left;
            ShowCounts(w);
            return 0;
        case WM_RBUTTONDOWN:
            ++g_right;
            ShowCounts(w);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(w, &ps);
            if (g_mark) {
                HBRUSH magenta = ::CreateSolidBrush(RGB(0xC0, 0x30, 0xC0));
                const RECT r{0, 0, 30, 30};
                ::FillRect(dc, &r, magenta);
                ::DeleteObject(magenta);
            }
            if (g_scroll) {
                RECT client{};
                ::GetClientRect(w, &client);
                const RECT band{0, 100 + g_offset, client.right, 110 + g_offset};
                ::FillRect(dc, &band, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            }
            ::EndPaint(w, &ps);
            return 0;
        }
        case WM_MOUSEWHEEL:
            if (!g_scroll) break;
            g_offset += GET_WHEEL_DELTA_WPARAM(wp) * 50 / WHEEL_DELTA;
            ShowCounts(w);
            ::InvalidateRect(w, nullptr, TRUE);
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(w, msg, wp, lp);
}
}  // namespace

int DeskTop() {
    HINSTANCE inst = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = inst;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = ::CreateSolidBrush(RGB(0x30, 0x60, 0x90));
    wc.lpszClassName = L"Progman";
    ::RegisterClassW(&wc);
    wc.lpszClassName = L"SHELLDLL_DefView";
    wc.hbrBackground = nullptr;
    ::RegisterClassW(&wc);
    HWND desk = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Progman", L"Program Manager", WS_POPUP | WS_VISIBLE, 0,
                                  0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                                  nullptr, nullptr, inst, nullptr);
    ::CreateWindowExW(0, L"SHELLDLL_DefView", L"", WS_CHILD, 0, 0, 1, 1, desk, nullptr, inst, nullptr);
    ::SetWindowPos(desk, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    MSG m;
    while (::GetMessageW(&m, nullptr, 0, 0) > 0) ::DispatchMessageW(&m);
    return 0;
}

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && std::wcscmp(argv[1], L"desktop") == 0) return DeskTop();
    const int x = argc > 1 ? _wtoi(argv[1]) : 600, y = argc > 2 ? _wtoi(argv[2]) : 200;
    const int width = argc > 3 ? _wtoi(argv[3]) : 600, height = argc > 4 ? _wtoi(argv[4]) : 400;
    const bool maximised = argc > 5 && std::wcscmp(argv[5], L"max") == 0;
    g_mark = argc > 6 && std::wcscmp(argv[6], L"mark") == 0;
    for (int i = 5; i < argc; ++i) g_scroll = g_scroll || std::wcscmp(argv[i], L"scroll") == 0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = ::CreateSolidBrush(RGB(0x20, 0xA0, 0x40));
    wc.lpszClassName = L"InkMemoTarget";
    ::RegisterClassW(&wc);
    HWND w = ::CreateWindowExW(0, L"InkMemoTarget", L"MemoTarget L=0 R=0", WS_OVERLAPPEDWINDOW, x, y, width,
                               height, nullptr, nullptr, wc.hInstance, nullptr);
    ::ShowWindow(w, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    MSG m;
    while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&m);
        ::DispatchMessageW(&m);
    }
    return 0;
}
