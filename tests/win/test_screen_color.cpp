// The screen colour under the pointer, read from the display as a colour pick reads it: the exact pixel
// under the pointer, and through a colour-keyed layered window (as the GIF windows are) what that window
// shows: its own pixels where they are drawn, the window below where the key colour is.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "platform/screen_color.h"
#include "tests/win/test_windows.h"

namespace {

constexpr COLORREF kPlain = RGB(200, 40, 10);
constexpr COLORREF kMark = RGB(10, 180, 220);
constexpr COLORREF kBelow = RGB(90, 60, 150);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kPicture = RGB(30, 200, 40);
constexpr int kSize = 40;

// Paints its window in the colour kept in GWLP_USERDATA, with one pixel at (20, 20) in kMark when the
// window's id (GWLP_ID) is 1, or its right half in kPicture when it is 2.
LRESULT CALLBACK PaintProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return ::DefWindowProcW(w, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(w, &ps);
    RECT r{0, 0, kSize, kSize};
    HBRUSH fill = ::CreateSolidBrush(static_cast<COLORREF>(::GetWindowLongPtrW(w, GWLP_USERDATA)));
    ::FillRect(dc, &r, fill);
    ::DeleteObject(fill);
    const LONG_PTR kind = ::GetWindowLongPtrW(w, GWLP_ID);
    if (kind == 1) ::SetPixelV(dc, 20, 20, kMark);
    if (kind == 2) {
        RECT right{kSize / 2, 0, kSize, kSize};
        HBRUSH picture = ::CreateSolidBrush(kPicture);
        ::FillRect(dc, &right, picture);
        ::DeleteObject(picture);
    }
    ::EndPaint(w, &ps);
    return 0;
}

class ScreenColorTest : public ::testing::Test {
protected:
    void TearDown() override { ::SetCursorPos(0, 0); }

    HWND Open(int x, int y, COLORREF colour, int kind, DWORD exStyle = 0) {
        HWND w = windows_.Open(L"ScreenColorTestWindow", PaintProc, x, y, kSize, exStyle);
        ::SetWindowLongPtrW(w, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        ::SetWindowLongPtrW(w, GWLP_ID, kind);
        return w;
    }
    static void Settle() { wintest::TestWindows::Settle(); }

    static std::optional<COLORREF> UnderPointerAt(int x, int y) {
        ::SetCursorPos(x, y);
        POINT p{};
        ::GetCursorPos(&p);
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
        return platform::ScreenColorUnderPointer();
    }

    wintest::TestWindows windows_;
};

TEST_F(ScreenColorTest, ReadsTheExactPixelUnderThePointer) {
    HWND w = Open(300, 300, kPlain, 1);
    ::ShowWindow(w, SW_SHOWNOACTIVATE);
    Settle();
    EXPECT_EQ(UnderPointerAt(320, 320), kMark);
    // Its neighbours on every side are the window's colour: the pick is not off by one.
    EXPECT_EQ(UnderPointerAt(319, 320), kPlain);
    EXPECT_EQ(UnderPointerAt(321, 320), kPlain);
    EXPECT_EQ(UnderPointerAt(320, 319), kPlain);
    EXPECT_EQ(UnderPointerAt(320, 321), kPlain);
    EXPECT_EQ(platform::ScreenColorAt({320, 320}), kMark);
}

TEST_F(ScreenColorTest, SeesThroughTheKeyColourOfALayeredWindow) {
    HWND below = Open(500, 300, kBelow, 0);
    HWND keyed = Open(500, 300, kKey, 2, WS_EX_LAYERED);
    ASSERT_TRUE(::SetLayeredWindowAttributes(keyed, kKey, 0, LWA_COLORKEY));
    ::ShowWindow(below, SW_SHOWNOACTIVATE);
    ::ShowWindow(keyed, SW_SHOWNOACTIVATE);
    Settle();
    EXPECT_EQ(UnderPointerAt(505, 320), kBelow);    // the key colour is not drawn
    EXPECT_EQ(UnderPointerAt(535, 320), kPicture);  // the layered window's own pixels are
}

}  // namespace
