// A second process for the window-event library's tests.
//   helper_hook_target target <title>   shows a top-level window (with one child control) titled
//                                       <title> and runs until that window is closed; the test moves,
//                                       sizes, activates, minimises, hides and closes it from its own
//                                       process.
//   helper_hook_target install <dll>    loads the library, starts its hooks for a window of its own
//                                       and ends without stopping them.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr wchar_t kTargetClass[] = L"SnoopwireHookTarget";

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

int RunTarget(const std::wstring& title) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TargetProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kTargetClass;
    if (!RegisterClassW(&windowClass)) return 2;
    HWND window = CreateWindowExW(0, kTargetClass, title.c_str(), WS_OVERLAPPEDWINDOW, 200, 150, 320, 240,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 3;
    CreateWindowExW(0, L"STATIC", L"child", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, window, nullptr,
                    windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

// Ends through ExitProcess with the hooks still set: the library must remove them itself.
int InstallAndLeave(const std::wstring& dllPath) {
    HMODULE library = LoadLibraryW(dllPath.c_str());
    if (!library) return 4;
    using StartFn = BOOL(WINAPI*)(HWND);
    auto start = reinterpret_cast<StartFn>(reinterpret_cast<void*>(GetProcAddress(library, "StartCBTHook")));
    if (!start) return 5;
    HWND receiver = CreateWindowExW(0, L"STATIC", L"receiver", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    if (!receiver || !start(receiver)) return 6;
    return 0;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) return 1;
    const std::wstring mode = argv[1];
    const std::wstring argument = argv[2];
    LocalFree(argv);
    if (mode == L"target") return RunTarget(argument);
    if (mode == L"install") return InstallAndLeave(argument);
    return 1;
}
