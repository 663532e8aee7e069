// The tray icon component: what it hands to the shell and how mouse actions on the icon become events.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/tray_icon.h"

namespace {

// A plain owner window that counts the messages reaching its own procedure.
int g_ownProcCalls = 0;
// Counts only WM_APP + 7, a message the tray component has no reason to handle, so a test can see
// how many times one message reaches the owner's own procedure after subclassing.
LRESULT CALLBACK CountingProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP + 7) ++g_ownProcCalls;
    return ::DefWindowProcW(w, msg, wp, lp);
}

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = CountingProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TrayIconTestOwner";
        wc.hIconSm = ::LoadIconW(nullptr, IDI_APPLICATION);
        ::RegisterClassExW(&wc);
        // From the second test on, RegisterClassExW fails because the class already exists; that
        // failure is ignored and the window is created from the registered class.
        owner_ = ::CreateWindowExW(0, L"TrayIconTestOwner", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                   nullptr, wc.hInstance, nullptr);
        ASSERT_TRUE(owner_);
        // The counter is global and shared by every test, so each test starts it from zero.
        g_ownProcCalls = 0;
    }
    void TearDown() override { ::DestroyWindow(owner_); }

    // Delivers a mouse action the way the shell would: the tray callback message, with the icon's
    // uID 1 as wParam and the mouse message as lParam.
    void Mouse(UINT mouseMsg) { ::SendMessageW(owner_, platform::TnTrayIcon::kCallbackMessage, 1, mouseMsg); }

    HWND owner_ = nullptr;
};

TEST_F(TrayIconTest, RecordHoldsTheOwnersIconAndTheHintCutTo127) {
    platform::TnTrayIcon tray;
    // 200 characters is more than szTip holds; the expected tip keeps 127 and leaves room for the
    // terminator.
    tray.nHint = std::wstring(200, L'あ');
    ASSERT_TRUE(tray.Show(owner_));
    EXPECT_EQ(tray.nTrayIcon.hWnd, owner_);
    EXPECT_EQ(tray.nTrayIcon.uID, 1u);
    EXPECT_EQ(tray.nTrayIcon.uCallbackMessage, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(tray.nTrayIcon.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_NE(tray.nTrayIcon.hIcon, nullptr);
    EXPECT_EQ(std::wstring(tray.nTrayIcon.szTip), std::wstring(127, L'あ'));
    EXPECT_EQ(tray.nVersion, L"0.1");
    EXPECT_EQ(tray.nIndent, 75u);
}

TEST_F(TrayIconTest, BalloonPassesTheIconTypeAsInfoFlagsAndCutsItsTexts) {
    platform::TnTrayIcon tray;
    ASSERT_TRUE(tray.Show(owner_));
    tray.nBalloonTitle = std::wstring(100, L'T');
    tray.nBalloonText = L"開始しました。";
    tray.nBalloonIconType = platform::TBalloonIconType::BigError;
    tray.ShowBallonHint();
    EXPECT_EQ(tray.nTrayIcon.dwInfoFlags, 6u);
    // After the balloon, the record's flags name only the balloon information, not the message,
    // icon or tip.
    EXPECT_EQ(tray.nTrayIcon.uFlags, static_cast<UINT>(NIF_INFO));
    EXPECT_EQ(std::wstring(tray.nTrayIcon.szInfo), L"開始しました。");
    // The 100-character title is cut to 63, which leaves szInfoTitle room for its terminator.
    EXPECT_EQ(std::wstring(tray.nTrayIcon.szInfoTitle).size(), 63u);
}

TEST_F(TrayIconTest, ShowingTwiceAddsAgainButSubclassesOnce) {
    platform::TnTrayIcon tray;
    ASSERT_TRUE(tray.Show(owner_));
    tray.Hide();
    ASSERT_TRUE(tray.Show(owner_));
    // Subclassed twice, the tray procedure would call itself and hand each message on twice.
    ::SendMessageW(owner_, WM_APP + 7, 0, 0);
    EXPECT_EQ(g_ownProcCalls, 1);
}

TEST_F(TrayIconTest, MouseActionsBecomeEventsWithoutAMenu) {
    platform::TnTrayIcon tray;
    int clicks = 0, doubleClicks = 0;
    tray.nOnClick = [&](void*) { ++clicks; };
    tray.nOnDblClick = [&](void*) { ++doubleClicks; };
    ASSERT_TRUE(tray.Show(owner_));
    Mouse(WM_LBUTTONDOWN);  // only with a menu of its own
    EXPECT_EQ(clicks, 0);
    // Without a menu, the right button going down is what counts as a click.
    Mouse(WM_RBUTTONDOWN);
    EXPECT_EQ(clicks, 1);
    Mouse(WM_LBUTTONDBLCLK);
    EXPECT_EQ(doubleClicks, 1);
    // A mouse move raises neither event.
    Mouse(WM_MOUSEMOVE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
}

}  // namespace
