// The window-event library, loaded from the install image as the main program loads it, watching a
// window of a second process (helper_hook_target.exe).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/paths.h"
#include "snoopwire/snoopwire.h"

namespace {

// Loads the event library as a DLL from the image folder, resolves its three exports, and drives
// it against a window owned by a separately launched helper process, checking which notifications
// reach a hidden receiver window. Each test starts the hooks on a receiver, changes the target
// from this process, and reads the receiver's queue with Collect. Collect pumps until a marker it
// posts itself comes back, so everything queued before that marker has been seen. The library
// stays loaded for the whole suite. SetUp registers the notification message by the name the
// library gives, and TearDown stops the hooks after each test so none carry into the next.
constexpr DWORD kEventTimeoutMs = 5000;
constexpr LPARAM kMarker = -1;  // our own notification, posted after each action

// INKOVER_IMAGE_DIR is the build machine's path; under Wine a Unix path is reached through drive Z:.
std::wstring ImageFile(const wchar_t* name) {
    const std::string dir = INKOVER_IMAGE_DIR;
    // Each char is widened to one wchar_t as it stands, so the path is taken byte for byte.
    std::wstring path(dir.begin(), dir.end());
    // For example "/build/image" becomes "Z:/build/image", then "Z:\build\image" after the slash
    // swap, and the name is appended after one backslash.
    if (!path.empty() && path.front() == L'/') path = L"Z:" + path;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path + L"\\" + name;
}

std::wstring HelperCommandLine(const std::wstring& mode, const std::wstring& argument) {
    // ExeFolder's result is joined directly to the file name, and the argument is quoted so spaces
    // in it survive; e.g. mode target with "snoopwire target 1234-1" gives
    // "…helper_hook_target.exe" target "snoopwire target 1234-1".
    return L"\"" + platform::ExeFolder() + L"helper_hook_target.exe\" " + mode + L" \"" + argument + L"\"";
}

// Owns the loaded library and its three entry points; the pointers stay null until SetUpTestSuite
// resolves them, and SetUp refuses to run a test while any of them is null.
struct Library {
    platform::UniqueModule module;
    decltype(&StartCBTHook) start = nullptr;
    decltype(&StopCBTHook) stop = nullptr;
    decltype(&GetCBTHookMsgString) messageName = nullptr;
};

// A missing export yields null, which SetUp asserts against.
template <typename Fn>
Fn Export(HMODULE module, const char* name) {
    // The cast goes through void* because GetProcAddress returns a generic function pointer type,
    // not the exported function's own type.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Names in the export directory of a loaded module.
std::set<std::string> ExportedNames(HMODULE module) {
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // e_lfanew is the offset of the NT headers from the module base; every address read after it
    // is an RVA added to that same base.
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::set<std::string> result;
    // Only exports that have names are listed, since AddressOfNames holds none for exports by
    // ordinal alone.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        result.insert(reinterpret_cast<const char*>(base + names[i]));
    return result;
}

// One notification as Collect read it from the queue: the window it was posted to, the watched
// window taken from wParam and the event code from lParam.
struct Notification {
    HWND receiver;
    HWND window;
    LPARAM code;
};

// Our own windows: hidden receivers and a visible window to take activation away from the target.
class TestWindow {
public:
    TestWindow(DWORD style, const wchar_t* title) {
        // The class is registered once per process by this function-local static; if registration
        // fails the atom is 0, creation fails and hwnd() returns null, which callers assert.
        static const ATOM windowClass = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = L"SnoopwireTestWindow";
            return RegisterClassW(&wc);
        }();
        hwnd_ = CreateWindowExW(0, MAKEINTATOM(windowClass), title, style, 40, 40, 200, 120, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    ~TestWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    // The destructor destroys the window, so copies are deleted to keep two objects from
    // destroying the same handle.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// The second process and its window.
class Target {
public:
    // Launches the helper in target mode and polls for its window; if the launch or the search
    // fails, window() stays null, which every test asserts before going on.
    Target() {
        // count_ makes each Target's title distinct within one process, e.g. "snoopwire target
        // 1234-2" for the second, so FindWindowW cannot pick up an earlier target that is still
        // closing.
        const std::wstring title =
            L"snoopwire target " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count_);
        std::wstring commandLine = HelperCommandLine(L"target", title);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info))
            return;
        process_.reset(info.hProcess);
        // Only the process handle is kept, for the destructor and Exited; the thread handle is
        // closed at once.
        CloseHandle(info.hThread);
        // Polls every 20 ms for up to 10 s; the unsigned subtraction of tick counts stays correct
        // across a GetTickCount wrap.
        const DWORD start = GetTickCount();
        // Shown only once its child exists.
        while (!window_ && GetTickCount() - start < 10000) {
            HWND found = FindWindowW(L"SnoopwireHookTarget", title.c_str());
            if (found && IsWindowVisible(found))
                window_ = found;
            else
                Sleep(20);
        }
        if (window_) {
            // This first child is the one StaysQuietWhenNothingMoved moves.
            child_ = GetWindow(window_, GW_CHILD);
            // Returns once the target has handled everything its start-up queued.
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, kEventTimeoutMs, &ignored);
        }
    }
    // Asks the target to close and gives it 5 s before forcing it to end with exit code 1; a
    // window a test has already closed gets no WM_CLOSE.
    ~Target() {
        if (!process_) return;
        if (window_ && IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.get(), 5000) != WAIT_OBJECT_0) TerminateProcess(process_.get(), 1);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    HWND window() const { return window_; }
    HWND child() const { return child_; }
    // True when the helper process has ended within timeoutMs.
    bool Exited(DWORD timeoutMs) const {
        return WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
    }

private:
    static inline int count_ = 0;
    platform::UniqueKernelHandle process_;
    HWND window_ = nullptr;
    HWND child_ = nullptr;
};

// Fixture for the library tests: one library for the whole suite, and for each test a fresh
// receiver window and the registered notification message.
class SnoopwireTest : public ::testing::Test {
protected:
    // Runs once before the first test; a failed load returns early and leaves the module null, so
    // SetUp fails every test with the image path instead of calling a null pointer.
    static void SetUpTestSuite() {
        library_.module.reset(LoadLibraryW(ImageFile(L"Snoopwire.dll").c_str()));
        if (!library_.module) return;
        library_.start = Export<decltype(library_.start)>(library_.module.get(), "StartCBTHook");
        library_.stop = Export<decltype(library_.stop)>(library_.module.get(), "StopCBTHook");
        library_.messageName =
            Export<decltype(library_.messageName)>(library_.module.get(), "GetCBTHookMsgString");
    }
    // Unloads after the last test, once TearDown has stopped the hooks.
    static void TearDownTestSuite() { library_.module.reset(); }

    void SetUp() override {
        ASSERT_TRUE(library_.module) << "Snoopwire.dll not loaded from " INKOVER_IMAGE_DIR;
        ASSERT_TRUE(library_.start && library_.stop && library_.messageName);
        // The message id is registered from the library's own name string, so this process and the
        // hooks inside other processes agree on it.
        message_ = RegisterWindowMessageW(library_.messageName());
        ASSERT_NE(message_, 0u);
        // The receiver is a hidden WS_POPUP window, created anew with each fixture.
        ASSERT_TRUE(receiver_.hwnd());
    }
    // Stops the hooks after each test so none of them reach the next test's receiver.
    void TearDown() override { library_.stop(); }

    // Everything that arrives until our marker, posted after `action` returned, comes back; then, when
    // `expected` has not arrived yet, waits up to the time-out for it.
    std::vector<Notification> Collect(const std::function<void()>& action, HWND expectedWindow = nullptr,
                                      LPARAM expectedCode = kMarker) {
        // The marker is posted only after action returns, so it sits behind any notification
        // already queued by then; a notification the target posts later is waited for through
        // expectedWindow and expectedCode.
        if (action) action();
        PostMessageW(receiver_.hwnd(), message_, 0, kMarker);
        std::vector<Notification> seen;
        bool markerSeen = false;
        // With the default expectedCode the marker alone ends the wait; otherwise the pair
        // (expectedWindow, expectedCode) must also be among the notifications seen.
        auto done = [&] {
            if (!markerSeen) return false;
            if (expectedCode == kMarker) return true;
            return std::any_of(seen.begin(), seen.end(), [&](const Notification& n) {
                return n.window == expectedWindow && n.code == expectedCode;
            });
        };
        const DWORD start = GetTickCount();
        // Gives up after kEventTimeoutMs and returns what did arrive, so an assertion on the
        // result reports the missing code instead of hanging.
        while (!done() && GetTickCount() - start < kEventTimeoutMs) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A message_ with lParam -1 counts as the marker only when posted to the
                // receiver's own window; every other message_ post is kept as a notification,
                // whichever window it went to.
                if (msg.message == message_ && msg.lParam == kMarker && msg.hwnd == receiver_.hwnd()) {
                    markerSeen = true;
                } else if (msg.message == message_) {
                    seen.push_back({msg.hwnd, reinterpret_cast<HWND>(msg.wParam), msg.lParam});
                } else {
                    // Messages of other kinds are dispatched so this thread's windows keep
                    // handling activation, painting and the like while it waits.
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            // Waits up to 20 ms but wakes early when anything arrives in the queue.
            if (!done()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return seen;
    }

    // Keeps arrival order; e.g. (target, moved), (other, activate), (target, hidden) gives moved
    // then hidden for the target.
    static std::vector<LPARAM> CodesFor(const std::vector<Notification>& seen, HWND window) {
        std::vector<LPARAM> codes;
        for (const auto& n : seen)
            if (n.window == window) codes.push_back(n.code);
        return codes;
    }

    // Each code is followed by a space, e.g. {3, 7} becomes "3 7 "; an empty list reads "(none)".
    static std::string Describe(const std::vector<LPARAM>& codes) {
        std::string text;
        for (LPARAM code : codes) text += std::to_string(code) + " ";
        return text.empty() ? "(none)" : text;
    }

    // Shared by all tests of the suite; static inline so it needs no definition elsewhere.
    static inline Library library_;
    UINT message_ = 0;
    // Constructed for each test before SetUp, which asserts it has a window.
    TestWindow receiver_{WS_POPUP, L"snoopwire receiver"};
};

// Set equality fails on an extra export or a decorated name as well as on a missing one.
TEST_F(SnoopwireTest, ExportsExactlyTheThreePlainNames) {
    EXPECT_EQ(ExportedNames(library_.module.get()),
              (std::set<std::string>{"GetCBTHookMsgString", "StartCBTHook", "StopCBTHook"}));
    EXPECT_GT(wcslen(library_.messageName()), 0u);
}

TEST_F(SnoopwireTest, StartRefusesAWindowThatDoesNotExist) {
    // The window is destroyed when the block ends, so gone holds a handle that no longer names a
    // window.
    HWND gone = nullptr;
    {
        TestWindow window(WS_POPUP, L"gone");
        gone = window.hwnd();
    }
    EXPECT_FALSE(library_.start(nullptr));
    EXPECT_FALSE(library_.start(gone));
}

TEST_F(SnoopwireTest, StopIsHarmlessWithoutStartAndTwice) {
    // Stop runs twice before any start and twice after one; the move afterwards must bring no
    // notification at all, since seen.empty() checks the whole list rather than the target's
    // codes.
    library_.stop();
    library_.stop();
    Target target;
    ASSERT_TRUE(target.window());
    ASSERT_TRUE(library_.start(receiver_.hwnd()));
    library_.stop();
    library_.stop();
    const auto seen = Collect([&] { MoveWindow(target.window(), 150, 120, 330, 250, TRUE); });
    EXPECT_TRUE(seen.empty()) << "after stop: " << Describe(CodesFor(seen, target.window()));
}

// One step of the lifecycle test: its label, the action on the target window, the code that must
// arrive for that window, and codes that must not.
struct EventCase {
    const char* what;
    std::function<void(HWND window)> act;
    LPARAM expected;
    std::vector<LPARAM> mustNotAppear;
};

// One target through its life; each action is made from this process, so the library's hooks must
// report it from inside the target's process.
TEST_F(SnoopwireTest, ReportsEachChangeOfAnotherProcesssWindow) {
    Target target;
    ASSERT_TRUE(target.window());
    // A visible window of this process that the activate case brings forward first, so that the
    // target's own activation is a change.
    TestWindow other(WS_OVERLAPPEDWINDOW | WS_VISIBLE, L"snoopwire other");
    ASSERT_TRUE(library_.start(receiver_.hwnd()));

    // The cases run in order on the same window and depend on one another: each restore follows a
    // minimise or a maximise, activate needs the focus taken first, and close ends the helper.
    const std::vector<EventCase> cases = {
        {"move",
         [](HWND w) { SetWindowPos(w, nullptr, 260, 180, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); },
         kSnoopwireMoved,
         {kSnoopwireMinMax, kSnoopwireHidden, kSnoopwireDestroy}},
        {"size",
         [](HWND w) { SetWindowPos(w, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
         kSnoopwireMoved,
         {kSnoopwireMinMax, kSnoopwireHidden}},
        {"MoveWindow",
         [](HWND w) { MoveWindow(w, 300, 200, 360, 260, TRUE); },
         kSnoopwireMoved,
         {kSnoopwireMinMax}},
        {"minimise", [](HWND w) { ShowWindow(w, SW_MINIMIZE); }, kSnoopwireMinMax, {kSnoopwireMoved}},
        {"restore", [](HWND w) { ShowWindow(w, SW_RESTORE); }, kSnoopwireMinMax, {kSnoopwireMoved}},
        {"maximise", [](HWND w) { ShowWindow(w, SW_MAXIMIZE); }, kSnoopwireMinMax, {kSnoopwireMoved}},
        {"restore from maximised",
         [](HWND w) { ShowWindow(w, SW_RESTORE); },
         kSnoopwireMinMax,
         {kSnoopwireMoved}},
        {"activate",
         [&](HWND w) {
             SetForegroundWindow(other.hwnd());
             // The target takes its deactivation before it is activated again.
             SendMessageW(w, WM_NULL, 0, 0);
             SetForegroundWindow(w);
         },
         kSnoopwireActivate,
         {kSnoopwireMoved}},
        {"hide", [](HWND w) { ShowWindow(w, SW_HIDE); }, kSnoopwireHidden, {kSnoopwireMoved}},
        {"close", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }, kSnoopwireDestroy, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Collect(nullptr);  // whatever the previous step left behind
        const HWND w = target.window();
        // Passing the expected pair makes Collect wait for a notification the target posts after
        // the action has returned.
        const auto codes = CodesFor(Collect([&] { c.act(w); }, w, c.expected), w);
        EXPECT_NE(std::find(codes.begin(), codes.end(), c.expected), codes.end())
            << "got " << Describe(codes);
        // mustNotAppear lists codes that would mean the change was reported as a different kind of
        // event, e.g. a minimise reported as a move.
        for (LPARAM wrong : c.mustNotAppear)
            EXPECT_EQ(std::find(codes.begin(), codes.end(), wrong), codes.end()) << "got " << Describe(codes);
    }
    // The close case ends the helper, so it must have exited; the Target destructor then finds the
    // window gone and only waits.
    EXPECT_TRUE(target.Exited(kEventTimeoutMs));
}

// One change that moves nothing on screen: its label and an action that takes the whole Target, so
// it can reach both the window and its child.
struct QuietCase {
    const char* what;
    std::function<void(const Target& target)> act;
};

// Changes that move nothing on screen must not make the receiver re-place anything.
TEST_F(SnoopwireTest, StaysQuietWhenNothingMoved) {
    Target target;
    ASSERT_TRUE(target.window());
    ASSERT_TRUE(target.child());
    // Taken before the hooks start, so the "same place and size" case can set exactly this
    // rectangle again.
    RECT r{};
    GetWindowRect(target.window(), &r);
    ASSERT_TRUE(library_.start(receiver_.hwnd()));

    const std::vector<QuietCase> cases = {
        {"z-order only",
         [](const Target& t) {
             SetWindowPos(t.window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         }},
        {"same place and size",
         [&](const Target& t) {
             SetWindowPos(t.window(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"frame change",
         [](const Target& t) {
             SetWindowPos(t.window(), nullptr, 0, 0, 0, 0,
                          SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"child moved",
         [](const Target& t) {
             SetWindowPos(t.child(), nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drains what the previous case left, so only this case's action is judged.
        Collect(nullptr);
        const auto seen = Collect([&] { c.act(target); });
        // Checked for both the window and its child, since neither may be reported for any of
        // these changes.
        EXPECT_TRUE(CodesFor(seen, target.window()).empty()) << Describe(CodesFor(seen, target.window()));
        EXPECT_TRUE(CodesFor(seen, target.child()).empty()) << Describe(CodesFor(seen, target.child()));
    }
    // A hidden window moving is not on screen either.
    ShowWindow(target.window(), SW_HIDE);
    // Drains whatever the hide left, so only the move is judged.
    Collect(nullptr);
    // FALSE asks for no repaint.
    const auto seen = Collect([&] { MoveWindow(target.window(), 10, 10, 200, 200, FALSE); });
    EXPECT_TRUE(CodesFor(seen, target.window()).empty()) << Describe(CodesFor(seen, target.window()));
}

// Each change is reported once, to the latest receiver only: starting again neither stacks a second
// set of hooks nor keeps the old receiver.
TEST_F(SnoopwireTest, StartingAgainRetargetsWithoutStackingHooks) {
    Target target;
    ASSERT_TRUE(target.window());
    TestWindow second(WS_POPUP, L"snoopwire second receiver");
    ASSERT_TRUE(library_.start(receiver_.hwnd()));
    ASSERT_TRUE(library_.start(second.hwnd()));
    Collect(nullptr);
    const auto seen = Collect([&] { MoveWindow(target.window(), 220, 160, 300, 220, TRUE); });
    const auto toWindow = [&](HWND receiver) {
        return std::count_if(seen.begin(), seen.end(), [&](const Notification& n) {
            return n.receiver == receiver && n.window == target.window() && n.code == kSnoopwireMoved;
        });
    };
    // Exactly 1, not 2: a second set of hooks would post the same move twice.
    EXPECT_EQ(toWindow(second.hwnd()), 1);
    EXPECT_EQ(toWindow(receiver_.hwnd()), 0);

    // After stop, a start with the first receiver must work again and yield exactly one move.
    library_.stop();
    ASSERT_TRUE(library_.start(receiver_.hwnd()));
    const auto again = Collect([&] { MoveWindow(target.window(), 240, 170, 300, 220, TRUE); });
    EXPECT_EQ(CodesFor(again, target.window()), std::vector<LPARAM>{kSnoopwireMoved});
}

TEST_F(SnoopwireTest, NothingArrivesAfterStop) {
    Target target;
    ASSERT_TRUE(target.window());
    ASSERT_TRUE(library_.start(receiver_.hwnd()));
    Collect(nullptr);
    // Waits for the move itself, so a late notification from before stop cannot land in the after
    // list.
    const auto before = Collect([&] { MoveWindow(target.window(), 180, 140, 300, 220, TRUE); },
                                target.window(), kSnoopwireMoved);
    ASSERT_EQ(CodesFor(before, target.window()), std::vector<LPARAM>{kSnoopwireMoved});
    // Both a move and a hide follow stop, and neither may arrive for any window.
    library_.stop();
    const auto after = Collect([&] {
        MoveWindow(target.window(), 190, 150, 310, 230, TRUE);
        ShowWindow(target.window(), SW_HIDE);
    });
    EXPECT_TRUE(after.empty()) << Describe(CodesFor(after, target.window()));
}

// A program that ends without StopCBTHook must not leave its hooks behind (under Wine they would
// outlive it): a later receiver would then get every change twice.
TEST_F(SnoopwireTest, HooksOfAnEndedProcessAreGone) {
    // The helper is handed the library's path and must exit with code 0 within 10 s, or the test
    // stops here.
    std::wstring commandLine = HelperCommandLine(L"install", ImageFile(L"Snoopwire.dll"));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    platform::UniqueKernelHandle installer(info.hProcess);
    CloseHandle(info.hThread);
    ASSERT_EQ(WaitForSingleObject(installer.get(), 10000), WAIT_OBJECT_0);
    // Starts at 1 so that a failed GetExitCodeProcess reads as a failure.
    DWORD exitCode = 1;
    GetExitCodeProcess(installer.get(), &exitCode);
    ASSERT_EQ(exitCode, 0u) << "the installing helper failed";

    Target target;
    ASSERT_TRUE(target.window());
    ASSERT_TRUE(library_.start(receiver_.hwnd()));
    Collect(nullptr);
    const auto seen = Collect([&] { MoveWindow(target.window(), 210, 170, 300, 220, TRUE); });
    // Exactly one moved code: hooks left behind by the ended helper would add a second.
    EXPECT_EQ(CodesFor(seen, target.window()), std::vector<LPARAM>{kSnoopwireMoved});
}

// Mouse input as the user makes it, in screen pixels.
void SendMouse(POINT at, DWORD buttonFlags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // With MOUSEEVENTF_ABSOLUTE, 0..65535 spans the primary screen; e.g. x 959 on a
    // 1920-pixel-wide screen gives MulDiv(959, 65535, 1919) = 32750.
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlags;
    SendInput(1, &input, sizeof(input));
}

// A user's drag of the caption (the window follows the pointer step by step): the CBT hook reports
// the end of the drag, and one move notification follows instead of one per step.
TEST_F(SnoopwireTest, ReportsAUsersDragOnce) {
    Target target;
    ASSERT_TRUE(target.window());
    ASSERT_TRUE(library_.start(receiver_.hwnd()));
    ASSERT_TRUE(SetForegroundWindow(target.window()));  // on top, under the pointer
    RECT before{};
    GetWindowRect(target.window(), &before);
    // The grip is centred across and half a caption below the top frame; e.g. top 100, frame 4 and
    // caption 23 give y = 100 + 4 + 11 = 115.
    const POINT grip{(before.left + before.right) / 2,
                     before.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
    // The grip must really be on the caption, or the press would not start a window drag.
    ASSERT_EQ(SendMessageW(target.window(), WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTCAPTION);
    Collect(nullptr);

    constexpr int kSteps = 10;
    auto seen = Collect(
        [&] {
            SendMouse(grip, MOUSEEVENTF_LEFTDOWN);
            for (int i = 1; i <= kSteps; ++i) {
                Sleep(30);  // paces the steps so that the window takes each of them
                // Each step is 8 pixels right and 4 down, so after 10 steps the pointer has moved
                // 80 by 40.
                SendMouse({grip.x + 8 * i, grip.y + 4 * i}, 0);
            }
            SendMouse({grip.x + 8 * kSteps, grip.y + 4 * kSteps}, MOUSEEVENTF_LEFTUP);
        },
        target.window(), kSnoopwireMoved);
    // Whatever the target still does after the drag counts too.
    const auto rest = Collect([&] { SendMessageW(target.window(), WM_NULL, 0, 0); });
    seen.insert(seen.end(), rest.begin(), rest.end());

    RECT after{};
    GetWindowRect(target.window(), &after);
    // 80 and 40: the window followed the whole drag.
    EXPECT_EQ(after.left - before.left, 8 * kSteps);
    EXPECT_EQ(after.top - before.top, 4 * kSteps);
    // Exactly the end-of-drag code followed by one move, in that order, for all ten steps.
    EXPECT_EQ(CodesFor(seen, target.window()), (std::vector<LPARAM>{kSnoopwireMoveSize, kSnoopwireMoved}))
        << Describe(CodesFor(seen, target.window()));
}

// The receiver's own window changing is no news to the receiver.
TEST_F(SnoopwireTest, LeavesTheReceiverItselfOut) {
    // Visible so that it can be activated and moved like any top-level window.
    TestWindow visibleReceiver(WS_OVERLAPPEDWINDOW | WS_VISIBLE, L"snoopwire visible receiver");
    TestWindow other(WS_OVERLAPPEDWINDOW | WS_VISIBLE, L"snoopwire other");
    ASSERT_TRUE(library_.start(visibleReceiver.hwnd()));
    Collect(nullptr);
    const auto seen = Collect(
        [&] {
            SetForegroundWindow(visibleReceiver.hwnd());
            MoveWindow(visibleReceiver.hwnd(), 90, 90, 250, 150, TRUE);
            SetForegroundWindow(other.hwnd());  // reported: shows that the hooks were watching
        },
        other.hwnd(), kSnoopwireActivate);
    EXPECT_TRUE(CodesFor(seen, visibleReceiver.hwnd()).empty())
        << Describe(CodesFor(seen, visibleReceiver.hwnd()));
    EXPECT_FALSE(CodesFor(seen, other.hwnd()).empty());
}

}  // namespace
