// Loopster's colour-pick explanation box on a real display: its look on screen (blue frame, sky-blue body,
// lime title strip with the bevelled title, black message, maroon Japanese check box), its modal run,
// the keys that close it and the do-not-show-again setting it writes for each requester.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/config_keys.h"
#include "loopster/msg_box_form.h"
#include "loopster/vcl_colors.h"
#include "platform/settings_file.h"
#include "tests/win/dib_canvas.h"

using loopster::TMsgBoxForm;
using loopster::TMsgSender;
using wintest::DibCanvas;

namespace {

// The label text is checked against this later. Only its first 63 characters fit the 64-character
// buffer used there.
constexpr wchar_t kPickText[] =
    L"このダイアログを閉じてから10秒以内に、この画像内の透明色にしたい色の点をクリックしてください。";

// Thread timers set with a null window pass no context, so the check to run and the box to close
// live in globals.
std::function<void()> g_during;
bool g_watchdogFired = false;
HWND g_box = nullptr;

// The timer is killed first so it fires only once, even while `during` pumps messages. The
// function is moved out and cleared before the call, so the next ShowAndRun starts with no check
// left over.
void CALLBACK RunDuring(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto during = std::move(g_during);
    g_during = nullptr;
    if (during) during();
}

// If a check fails to close the box, this closes it after 15 seconds so the modal loop cannot hang
// the run; the flag lets ShowAndRun report it.
void CALLBACK Watchdog(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    g_watchdogFired = true;
    ::PostMessageW(g_box, WM_CLOSE, 0, 0);
}

class MsgBoxFormTest : public ::testing::Test {
protected:
    // A static serial gives each test in the process its own folder. Config.ini is not created
    // here, so every setting reads as absent until the box writes one.
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        static int serial = 0;
        folder_ = std::wstring(temp) + L"ink_msgbox_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                  std::to_wstring(++serial);
        ASSERT_TRUE(::CreateDirectoryW(folder_.c_str(), nullptr));
        config_ = folder_ + L"\\Config.ini";
        ASSERT_TRUE(box_.Create(nullptr));
        g_box = box_.hwnd();
        g_watchdogFired = false;
    }
    void TearDown() override {
        box_.destroy();
        ::DeleteFileW(config_.c_str());
        ::RemoveDirectoryW(folder_.c_str());
    }

    // Opens the box modally; once it has been on screen for a moment `during` runs inside the modal loop
    // and must close the box. Returns what the box returned.
    bool ShowAndRun(TMsgSender sender, std::function<void()> during) {
        // The wrapper forces a synchronous repaint of the box and all its children. It then pumps
        // messages and flushes GDI ten times, 10 ms apart, so the screen capture sees the painted
        // box.
        g_during = [this, during] {
            ::RedrawWindow(box_.hwnd(), nullptr, nullptr,
                           RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            // Give the display a moment to show what was painted before anyone looks at the screen.
            for (int i = 0; i < 10; ++i) {
                MSG m;
                while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                    ::TranslateMessage(&m);
                    ::DispatchMessageW(&m);
                }
                ::GdiFlush();
                ::Sleep(10);
            }
            during();
        };
        ::SetTimer(nullptr, 0, 400, RunDuring);
        // Both timers are thread timers, so they fire only because ShowMsg dispatches messages in
        // its modal loop. The check runs about 400 ms after opening; the watchdog is a 15-second
        // backstop.
        const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 15000, Watchdog);
        const bool result = box_.ShowMsg(kPickText, sender, config_);
        ::KillTimer(nullptr, watchdog);
        EXPECT_FALSE(g_watchdogFired) << "the box did not close";
        // Ending the modal run must also hide the box; the window itself stays alive until
        // TearDown.
        EXPECT_FALSE(::IsWindowVisible(box_.hwnd()));
        return result;
    }

    // BM_CLICK makes the control act as if clicked, so the box's own click handling runs,
    // including its settings write.
    void Click(HWND control) { ::SendMessageW(control, BM_CLICK, 0, 0); }
    bool Checked() const { return ::SendMessageW(box_.CheckBoxMsg(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    // The stored value, or "absent".
    std::wstring Stored(std::u16string_view section) const {
        // The "absent" default separates a value that was never written from a written "0" or "1".
        return platform::SettingsFile(config_).ReadString(section, common::cfg::key::Value, L"absent");
    }

    std::wstring folder_;
    std::wstring config_;
    TMsgBoxForm box_;
};

// Where the box's control lies in the captured picture of the whole window.
RECT InCapture(HWND control, HWND box) {
    // Both rectangles are in screen coordinates. Subtracting the box's outer top-left corner gives
    // positions in a capture that starts at that corner, e.g. a control at screen (533,345) in a
    // box at (500,300) lies at (33,45).
    RECT r, outer;
    ::GetWindowRect(control, &r);
    ::GetWindowRect(box, &outer);
    ::OffsetRect(&r, -outer.left, -outer.top);
    return r;
}

// Only exact colour matches count, over the half-open rectangle from left/top up to but not
// including right/bottom.
int CountColour(const DibCanvas& c, const RECT& r, COLORREF colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += c.Pixel(x, y) == colour;
    return n;
}

// The ink that `text` leaves when drawn alone in `font`.
std::vector<bool> Ink(HFONT font, const wchar_t* text) {
    // Any pixel that is not white counts as ink, so anti-aliased edges count as well as solid
    // strokes.
    DibCanvas c(40, 40);
    c.Fill(RGB(255, 255, 255));
    HGDIOBJ old = ::SelectObject(c.dc(), font);
    ::SetBkMode(c.dc(), TRANSPARENT);
    ::TextOutW(c.dc(), 2, 2, text, lstrlenW(text));
    ::SelectObject(c.dc(), old);
    std::vector<bool> ink(40 * 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ink[y * 40 + x] = c.Pixel(x, y) != RGB(255, 255, 255);
    return ink;
}

// A client area of 308x196 inside an outer size of 318x206 means a 5-pixel non-client border on
// every side, which the frame check below relies on.
TEST_F(MsgBoxFormTest, LooksAsLaidOutOnScreen) {
    RECT outer, client;
    ::GetWindowRect(box_.hwnd(), &outer);
    ::GetClientRect(box_.hwnd(), &client);
    EXPECT_EQ(client.right, 308);
    EXPECT_EQ(client.bottom, 196);
    EXPECT_EQ(outer.right - outer.left, 318);
    EXPECT_EQ(outer.bottom - outer.top, 206);
    wchar_t caption[32]{};
    ::GetWindowTextW(box_.hwnd(), caption, 32);
    EXPECT_STREQ(caption, L"Inkover");
    wchar_t className[32]{};
    ::GetClassNameW(box_.hwnd(), className, 32);
    EXPECT_STREQ(className, L"TMsgBoxForm");

    ShowAndRun(TMsgSender::LoopsterForm, [&] {
        RECT now;
        ::GetWindowRect(box_.hwnd(), &now);
        // Integer division is used, e.g. a screen 1024 pixels wide puts the left edge at
        // (1024-318)/2 = 353.
        EXPECT_EQ(now.left, (::GetSystemMetrics(SM_CXSCREEN) - 318) / 2) << "centred";
        EXPECT_EQ(now.top, (::GetSystemMetrics(SM_CYSCREEN) - 206) / 2);
        // The capture matches the outer window size, so its coordinates are window coordinates,
        // and the 5+ offsets below step over the frame into the client area.
        DibCanvas shot(318, 206);
        ASSERT_TRUE(shot.CaptureScreen(now.left, now.top));
        // For a person to look at: the capture is kept where INKOVER_TEST_SHOTS points.
        wchar_t dir[MAX_PATH];
        if (::GetEnvironmentVariableW(L"INKOVER_TEST_SHOTS", dir, MAX_PATH))
            shot.SaveBmp(std::wstring(dir) + L"\\msgbox.bmp");

        // The 5-pixel blue frame all round.
        int notBlue = 0;
        // The frame pixels are x<5 or x>=313 (318-5), and y<5 or y>=201 (206-5).
        for (int y = 0; y < 206; ++y)
            for (int x = 0; x < 318; ++x)
                if ((x < 5 || x >= 313 || y < 5 || y >= 201) && shot.Pixel(x, y) != loopster::kClBlue)
                    ++notBlue;
        EXPECT_EQ(notBlue, 0);
        // (5,100) is the first pixel inside the frame, so this shows the frame is exactly 5 pixels
        // wide, not wider.
        EXPECT_NE(shot.Pixel(5, 100), loopster::kClBlue);

        // Sky-blue body, lime title strip 25 pixels high.
        EXPECT_EQ(shot.Pixel(5 + 8, 5 + 100), loopster::kClSkyBlue);
        EXPECT_EQ(shot.Pixel(5 + 300, 5 + 190), loopster::kClSkyBlue);
        EXPECT_EQ(shot.Pixel(5 + 250, 5 + 2), loopster::kClLime);
        EXPECT_EQ(shot.Pixel(5 + 300, 5 + 24), loopster::kClLime);
        // Client rows 0 to 24 are the strip: row 24 is still lime and row 25 is already the
        // sky-blue body.
        EXPECT_EQ(shot.Pixel(5 + 300, 5 + 25), loopster::kClSkyBlue);

        // The bevelled title: silver text with its blended highlight and shadow, on the lime strip.
        const RECT title = InCapture(box_.BevelLabel1().hwnd(), box_.hwnd());
        EXPECT_EQ(title.left, 5 + 28);
        EXPECT_GT(CountColour(shot, title, loopster::kClSilver), 30);
        EXPECT_GT(CountColour(shot, title, RGB(223, 223, 223)), 0) << "highlight: silver half-way to white";
        EXPECT_GT(CountColour(shot, title, RGB(96, 96, 96)), 0) << "shadow: silver half-way to black";
        // More than 100 lime pixels inside the label's own rectangle show that it paints no
        // background of its own.
        EXPECT_GT(CountColour(shot, title, loopster::kClLime), 100) << "transparent background";

        // The message in black and the Japanese check box text in maroon.
        const RECT msg = InCapture(box_.LblMsg(), box_.hwnd());
        EXPECT_EQ(msg.left, 5 + 15);
        EXPECT_EQ(msg.top, 5 + 40);
        EXPECT_EQ(msg.right - msg.left, 289);
        EXPECT_EQ(msg.bottom - msg.top, 81);
        EXPECT_GT(CountColour(shot, msg, RGB(0, 0, 0)), 200);
        EXPECT_GT(CountColour(shot, InCapture(box_.CheckBoxMsg(), box_.hwnd()), loopster::kClMaroon), 100);
        // Clicking OK here is what ends the modal run that ShowAndRun waits on.
        Click(box_.BtnMsgOK());
    });

    // Japanese glyphs come out as themselves in the box's font, not as one replacement box for all.
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(box_.CheckBoxMsg(), WM_GETFONT, 0, 0));
    // The box is hidden but not yet destroyed, so its check box still answers WM_GETFONT.
    ASSERT_TRUE(font);
    const wchar_t* glyphs[] = {L"次", L"回", L"表", L"示", L"透"};
    std::vector<std::vector<bool>> inks;
    for (const wchar_t* g : glyphs) {
        inks.push_back(Ink(font, g));
        int dots = 0;
        for (bool b : inks.back()) dots += b;
        EXPECT_GT(dots, 15) << "no ink for a Japanese character";
    }
    // A font with no Japanese glyphs would draw the same replacement shape for each character.
    // Comparing all 10 pairs of the five glyphs catches that even when each shape has enough ink.
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            EXPECT_NE(inks[i], inks[j]) << i << " and " << j << " look alike";

    wchar_t text[64]{};
    ::GetWindowTextW(box_.CheckBoxMsg(), text, 64);
    EXPECT_STREQ(text, L"次回からこのダイアログを表示しない");
    ::GetWindowTextW(box_.BtnMsgOK(), text, 64);
    EXPECT_STREQ(text, L"OK");
    ::GetWindowTextW(box_.LblMsg(), text, 64);
    // GetWindowTextW copies at most 63 characters plus the terminator into the 64-character
    // buffer.
    EXPECT_EQ(std::wstring(text), std::wstring(kPickText).substr(0, 63));
}

TEST_F(MsgBoxFormTest, TickingForTheGIFWindowsWritesTheirSettingAndIsReturned) {
    const bool noShow = ShowAndRun(TMsgSender::LoopsterForm, [&] {
        EXPECT_FALSE(Checked());
        Click(box_.CheckBoxMsg());
        EXPECT_TRUE(Checked());
        // Written at once, before the box closes.
        EXPECT_EQ(Stored(common::cfg::sec::NoShowChangeGIFFormColorByClickPointMsg), L"1");
        Click(box_.BtnMsgOK());
    });
    EXPECT_TRUE(noShow);
    // The default is false, so only a written true passes.
    EXPECT_TRUE(platform::SettingsFile(config_).ReadBool(
        common::cfg::sec::NoShowChangeGIFFormColorByClickPointMsg, common::cfg::key::Value, false));
    EXPECT_EQ(Stored(common::cfg::sec::NoShowChangeFullScreenFormColorByClickPointMsg), L"absent");
}

TEST_F(MsgBoxFormTest, TickingForTheFullScreenFormWritesOnlyItsOwnSetting) {
    const bool noShow = ShowAndRun(TMsgSender::FullScreenForm, [&] {
        Click(box_.CheckBoxMsg());
        Click(box_.BtnMsgOK());
    });
    EXPECT_TRUE(noShow);
    EXPECT_TRUE(platform::SettingsFile(config_).ReadBool(
        common::cfg::sec::NoShowChangeFullScreenFormColorByClickPointMsg, common::cfg::key::Value, false));
    EXPECT_EQ(Stored(common::cfg::sec::NoShowChangeGIFFormColorByClickPointMsg), L"absent");
}

// Here the default is true, so the read returns false only if the second click actually stored a
// false value.
TEST_F(MsgBoxFormTest, UntickingBeforeOKKeepsTheExplanation) {
    const bool noShow = ShowAndRun(TMsgSender::LoopsterForm, [&] {
        Click(box_.CheckBoxMsg());
        Click(box_.CheckBoxMsg());
        Click(box_.BtnMsgOK());
    });
    EXPECT_FALSE(noShow);
    EXPECT_FALSE(platform::SettingsFile(config_).ReadBool(
        common::cfg::sec::NoShowChangeGIFFormColorByClickPointMsg, common::cfg::key::Value, true));
}

// The same box object is reopened. The first run ticks and closes, and the second, from the other
// requester, must start unticked and return false.
TEST_F(MsgBoxFormTest, EveryOpeningStartsUnticked) {
    EXPECT_TRUE(ShowAndRun(TMsgSender::LoopsterForm, [&] {
        Click(box_.CheckBoxMsg());
        Click(box_.BtnMsgOK());
    }));
    bool tickedAtStart = true;
    EXPECT_FALSE(ShowAndRun(TMsgSender::FullScreenForm, [&] {
        tickedAtStart = Checked();
        Click(box_.BtnMsgOK());
    }));
    EXPECT_FALSE(tickedAtStart);
    // Opening unticked wrote nothing for the second requester.
    EXPECT_EQ(Stored(common::cfg::sec::NoShowChangeFullScreenFormColorByClickPointMsg), L"absent");
}

// With IsFormShowing set, the click must not write a setting. The flag is cleared again before OK
// so the close goes through normally.
TEST_F(MsgBoxFormTest, CheckBoxEventsAreIgnoredWhileTheBoxIsPrepared) {
    ShowAndRun(TMsgSender::LoopsterForm, [&] {
        box_.IsFormShowing = true;
        Click(box_.CheckBoxMsg());
        box_.IsFormShowing = false;
        Click(box_.BtnMsgOK());
    });
    EXPECT_EQ(Stored(common::cfg::sec::NoShowChangeGIFFormColorByClickPointMsg), L"absent");
}

// The keys are posted rather than sent, so the box handles them from its modal loop after the
// check returns. Enter goes to the OK button, Escape to the check box, and WM_CLOSE to the box
// itself.
TEST_F(MsgBoxFormTest, EnterEscAndCloseRequestsCloseTheBoxLikeOK) {
    const std::vector<std::function<void()>> closers = {
        [&] {
            ::PostMessageW(box_.BtnMsgOK(), WM_KEYDOWN, VK_RETURN, 0);
            ::PostMessageW(box_.BtnMsgOK(), WM_KEYUP, VK_RETURN, 0);
        },
        [&] {
            ::PostMessageW(box_.CheckBoxMsg(), WM_KEYDOWN, VK_ESCAPE, 0);
            ::PostMessageW(box_.CheckBoxMsg(), WM_KEYUP, VK_ESCAPE, 0);
        },
        [&] { ::PostMessageW(box_.hwnd(), WM_CLOSE, 0, 0); },
    };
    for (size_t i = 0; i < closers.size(); ++i) {
        SCOPED_TRACE(i);
        ShowAndRun(TMsgSender::LoopsterForm, closers[i]);
    }
}

// The nested ShowMsg for the other requester must return false and keep the first requester. The
// first run still returns true because the tick was made before the second request.
TEST_F(MsgBoxFormTest, ASecondRequestWhileOpenLeavesTheFirstAsItIs) {
    bool second = true;
    const bool first = ShowAndRun(TMsgSender::LoopsterForm, [&] {
        Click(box_.CheckBoxMsg());
        second = box_.ShowMsg(L"other", TMsgSender::FullScreenForm, config_);
        EXPECT_TRUE(::IsWindowVisible(box_.hwnd()));
        EXPECT_EQ(box_.MsgSender, TMsgSender::LoopsterForm);
        Click(box_.BtnMsgOK());
    });
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
}

// A visible popup made by the same program stands for another of its windows. It must be disabled
// while the box is open and enabled again once it closes.
TEST_F(MsgBoxFormTest, OtherWindowsOfTheProgramAreDisabledWhileItIsOpen) {
    HWND other = ::CreateWindowExW(0, L"STATIC", L"GIF window", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                   nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other);
    bool enabledDuring = true;
    ShowAndRun(TMsgSender::LoopsterForm, [&] {
        enabledDuring = ::IsWindowEnabled(other) != FALSE;
        Click(box_.BtnMsgOK());
    });
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(::IsWindowEnabled(other));
    ::DestroyWindow(other);
}

}  // namespace
