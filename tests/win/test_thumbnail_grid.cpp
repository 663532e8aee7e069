// The thumbnail list on a real window: pictures fitted in their cells on the screen, frames, clicks by
// cell, scrolling a cell to the top, and removing a cell.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/form.h"
#include "platform/thumbnail_grid.h"
#include "platform/window.h"
#include "test_windows.h"

namespace {

// Puts a ThumbnailGrid on a topmost popup shown without activation and checks its drawing by
// reading pixels back from the screen. Each test sets up cells, lets the windows paint through
// Settle, and then samples points inside the rectangles cellScreenRect reports. Clicks are sent as
// WM_LBUTTONDOWN in grid client coordinates converted from those screen rectangles, and the grid's
// onClick records the cell index each click names. Empty cells and the space around a fitted
// picture show kFill, which the checks use as the background.
constexpr COLORREF kFill = RGB(255, 255, 255);

class Parent : public platform::Window {
public:
    Parent() {
        platform::WindowClassArgs wc;
        wc.className = L"ThumbnailGridTestParent";
        platform::RegisterWindowClass(wc);
        platform::WindowArgs a;
        a.className = L"ThumbnailGridTestParent";
        a.style = WS_POPUP;
        // Topmost so that the grid lies above other windows when its pixels are read from the
        // screen, and shown without activation so it does not take the focus.
        a.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        a.x = 20;
        a.y = 20;
        a.width = 460;
        a.height = 200;
        create(a);
        ::ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
    }

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override { return defaultProc(msg, wp, lp); }
};

COLORREF ScreenPixel(int x, int y) {
    // Reads the screen, not the window's bitmap, so anything covering the grid would change the
    // result.
    HDC dc = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(nullptr, dc);
    return c;
}

// A solid picture; its colour is 0xRRGGBB.
core::ArgbBitmap Solid(int w, int h, std::uint32_t rgb) {
    // The alpha is forced to 0xFF so the picture is opaque; e.g. 0x00FF00 becomes 0xFF00FF00.
    return core::ArgbBitmap(w, h, 0xFF000000u | rgb);
}

LPARAM ClientPoint(const platform::ThumbnailGrid& g, int screenX, int screenY) {
    POINT p{screenX, screenY};
    ::ScreenToClient(g.hwnd(), &p);
    return MAKELPARAM(p.x, p.y);
}

struct Fixture {
    Parent parent;
    platform::ThumbnailGrid grid;
    std::vector<int> clicks;
    Fixture(int cells, int height) {
        // The stamps' grid: 80 × 60 cells, five a row.
        EXPECT_TRUE(grid.create(parent.hwnd(), platform::Args(1, L"", 0, 0, 440, height), {80, 60, 80, 60, 5}));
        grid.setFill(kFill);
        grid.setCount(cells);
        // Appends each reported cell index, so a click outside every cell leaves clicks unchanged.
        grid.onClick = [this](int n) { clicks.push_back(n); };
    }
};

TEST(ThumbnailGrid, PicturesAreFittedInTheirCellsOnTheScreen) {
    Fixture f(11, 190);
    f.grid.setPicture(0, Solid(160, 60, 0xFF0000));  // wide: 80 × 30 in the middle of its cell
    f.grid.setPicture(10, Solid(20, 60, 0x0000FF));  // tall: 20 × 60
    wintest::TestWindows::Settle();
    const RECT c0 = f.grid.cellScreenRect(0), c10 = f.grid.cellScreenRect(10);
    EXPECT_EQ(c10.left, c0.left);  // the eleventh starts the third row
    // Two rows of 60 pixels put cell 10 at 120 below cell 0.
    EXPECT_EQ(c10.top, c0.top + 120);
    EXPECT_EQ(ScreenPixel(c0.left + 40, c0.top + 30), RGB(255, 0, 0));
    // Halved to 80 by 30 and centred, the picture covers rows 15 to 44 of the cell, so y 16 is
    // inside it and y 5 above it.
    EXPECT_EQ(ScreenPixel(c0.left + 2, c0.top + 16), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(c0.left + 40, c0.top + 5), kFill);  // above the fitted picture
    EXPECT_EQ(ScreenPixel(c10.left + 40, c10.top + 30), RGB(0, 0, 255));
    // The tall picture keeps its 20 by 60 size and is centred across, covering columns 30 to 49,
    // so x 20 shows the fill.
    EXPECT_EQ(ScreenPixel(c10.left + 20, c10.top + 30), kFill);  // left of the tall picture
}

TEST(ThumbnailGrid, FramesAreDrawnInsideTheirCells) {
    Fixture f(3, 190);
    // Judging by the pixels checked, cell 1's frame covers columns 1 and 2 of the cell and cell
    // 2's only column 2.
    f.grid.setFrames({{1, RGB(255, 0, 0), 2, 1}, {2, RGB(0, 0, 0), 1, 2}});
    wintest::TestWindows::Settle();
    const RECT c1 = f.grid.cellScreenRect(1), c2 = f.grid.cellScreenRect(2);
    const int midY = c1.top + 30;
    EXPECT_EQ(ScreenPixel(c1.left, midY), kFill);
    EXPECT_EQ(ScreenPixel(c1.left + 1, midY), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(c1.left + 2, midY), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(c1.left + 3, midY), kFill);
    // right - 2 is the mirror of left + 1 on the cell's right side.
    EXPECT_EQ(ScreenPixel(c1.right - 2, midY), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(c2.left + 1, midY), kFill);
    EXPECT_EQ(ScreenPixel(c2.left + 2, midY), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(c2.left + 3, midY), kFill);
}

TEST(ThumbnailGrid, ClicksNameTheCellUnderThePointerOnly) {
    Fixture f(7, 190);
    const RECT c6 = f.grid.cellScreenRect(6);
    ::SendMessageW(f.grid.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(f.grid, c6.left + 5, c6.top + 5));
    // Right of the last cell, in the same row: nothing there.
    ::SendMessageW(f.grid.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(f.grid, c6.right + 5, c6.top + 5));
    // Only cell 6: the second press, past the last cell in its row, reports nothing.
    EXPECT_EQ(f.clicks, std::vector<int>{6});
}

TEST(ThumbnailGrid, ScrollingBringsACellToTheTopAndClicksFollow) {
    Fixture f(30, 130);  // six rows in a view of two
    f.grid.setPicture(10, Solid(80, 60, 0x00FF00));
    // Cell 10 starts row 2, so that row should become the top of the view.
    f.grid.scrollToCell(10);
    wintest::TestWindows::Settle();
    RECT view{};
    ::GetWindowRect(f.grid.hwnd(), &view);
    const RECT c10 = f.grid.cellScreenRect(10);
    EXPECT_EQ(c10.top, view.top);
    EXPECT_EQ(ScreenPixel(c10.left + 40, view.top + 10), RGB(0, 255, 0));
    ::SendMessageW(f.grid.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(f.grid, view.left + 5, view.top + 5));
    EXPECT_EQ(f.clicks, std::vector<int>{10});
}

TEST(ThumbnailGrid, RemovingACellMovesTheLaterOnesDown) {
    Fixture f(3, 190);
    f.grid.setPicture(0, Solid(80, 60, 0xFF0000));
    f.grid.setPicture(1, Solid(80, 60, 0x00FF00));
    f.grid.setPicture(2, Solid(80, 60, 0x0000FF));
    // Removing cell 0 moves the green and blue pictures to indices 0 and 1 and leaves a count of
    // 2.
    f.grid.remove(0);
    wintest::TestWindows::Settle();
    ASSERT_EQ(f.grid.count(), 2);
    const RECT c0 = f.grid.cellScreenRect(0), c1 = f.grid.cellScreenRect(1);
    EXPECT_EQ(ScreenPixel(c0.left + 40, c0.top + 30), RGB(0, 255, 0));
    EXPECT_EQ(ScreenPixel(c1.left + 40, c1.top + 30), RGB(0, 0, 255));
    EXPECT_EQ(ScreenPixel(c1.right + 40, c1.top + 30), kFill);  // the third cell is gone
}

}  // namespace
