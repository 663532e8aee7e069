// Screen captures as the memo's saved pictures take them: the exact pixels of the rectangle asked for,
// windows with per-pixel alpha (the overlay) included, and a failure reported rather than a black picture.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "platform/screen_capture.h"
#include "tests/win/test_windows.h"

namespace {

constexpr int kSize = 40;
constexpr COLORREF kTopLeft = RGB(200, 40, 10), kRest = RGB(20, 160, 90);

// Paints its top-left 10 x 10 square in one colour and the rest in another: a capture off by a pixel shows.
LRESULT CALLBACK PaintProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return ::DefWindowProcW(w, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(w, &ps);
    const RECT all{0, 0, kSize, kSize}, corner{0, 0, 10, 10};
    HBRUSH rest = ::CreateSolidBrush(kRest), top = ::CreateSolidBrush(kTopLeft);
    ::FillRect(dc, &all, rest);
    ::FillRect(dc, &corner, top);
    ::DeleteObject(rest);
    ::DeleteObject(top);
    ::EndPaint(w, &ps);
    return 0;
}

std::uint32_t Opaque(COLORREF c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

class ScreenCaptureTest : public ::testing::Test {
protected:
    HWND Open(int x, int y, DWORD exStyle = 0) {
        return windows_.Open(L"ScreenCaptureTestWindow", PaintProc, x, y, kSize, exStyle);
    }
    static void Settle() { wintest::TestWindows::Settle(); }

    wintest::TestWindows windows_;
};

TEST_F(ScreenCaptureTest, TakesTheExactPixelsOfTheRectangle) {
    HWND w = Open(300, 200);
    ::ShowWindow(w, SW_SHOWNOACTIVATE);
    Settle();
    // From 5 pixels left of and above the window: its top-left square starts at (5, 5) of the capture.
    const platform::ScreenCapture shot = platform::CaptureScreenRect({295, 195, 335, 235});
    ASSERT_EQ(shot.error, platform::CaptureError::None);
    ASSERT_EQ(shot.picture.width(), 40);
    ASSERT_EQ(shot.picture.height(), 40);
    EXPECT_EQ(shot.picture.at(5, 5), Opaque(kTopLeft));
    EXPECT_EQ(shot.picture.at(14, 14), Opaque(kTopLeft));
    EXPECT_EQ(shot.picture.at(15, 14), Opaque(kRest));
    EXPECT_EQ(shot.picture.at(14, 15), Opaque(kRest));
    EXPECT_EQ(shot.picture.at(39, 39), Opaque(kRest));
    EXPECT_NE(shot.picture.at(4, 4), Opaque(kTopLeft));  // outside the window
}

TEST_F(ScreenCaptureTest, IncludesAWindowWithPerPixelAlpha) {
    // An opaque picture shown through UpdateLayeredWindow, as the memo overlay shows its memos.
    HWND below = Open(500, 200);
    ::ShowWindow(below, SW_SHOWNOACTIVATE);
    HWND layered = Open(500, 200, WS_EX_LAYERED);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC memory = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(dib && bits);
    auto* px = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < kSize * kSize; ++i) px[i] = 0xFF3050E0;  // opaque, premultiplied trivially
    HGDIOBJ old = ::SelectObject(memory, dib);
    POINT from{0, 0}, to{500, 200};
    SIZE size{kSize, kSize};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(::UpdateLayeredWindow(layered, nullptr, &to, &size, memory, &from, 0, &blend, ULW_ALPHA));
    ::SelectObject(memory, old);
    ::DeleteObject(dib);
    ::DeleteDC(memory);
    ::ShowWindow(layered, SW_SHOWNOACTIVATE);
    Settle();
    const platform::ScreenCapture shot = platform::CaptureScreenRect({500, 200, 540, 240});
    ASSERT_EQ(shot.error, platform::CaptureError::None);
    EXPECT_EQ(shot.picture.at(2, 2), 0xFF3050E0u);  // where the window below shows kTopLeft
    EXPECT_EQ(shot.picture.at(30, 30), 0xFF3050E0u);
}

TEST_F(ScreenCaptureTest, AnEmptyRectangleIsAnErrorNotAPicture) {
    for (const RECT& r : {RECT{10, 10, 10, 50}, RECT{10, 10, 50, 10}, RECT{50, 50, 10, 10}}) {
        const platform::ScreenCapture shot = platform::CaptureScreenRect(r);
        EXPECT_EQ(shot.error, platform::CaptureError::EmptyRect);
        EXPECT_EQ(shot.picture.width(), 0);
    }
    const platform::ScreenCapture huge = platform::CaptureScreenRect({0, 0, 40000, 40000});
    EXPECT_EQ(huge.error, platform::CaptureError::TooLarge);
    EXPECT_EQ(huge.picture.width(), 0);
}

}  // namespace
