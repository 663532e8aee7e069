// A scrolling list of picture thumbnails on a grid (the settings dialog's stamps, desktop boards, their
// wallpapers and shown GIFs): each cell shows its picture fitted inside, frames are drawn around chosen
// cells, and clicks, double-clicks, right presses and the pointer's cell are reported by cell number.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "core/argb_bitmap.h"
#include "core/thumbnail_grid.h"
#include "platform/controls.h"

namespace platform {

// A premultiplied top-down 32-bit DIB section of the picture (for AlphaBlend and menu pictures); the caller
// owns it.
HBITMAP PremultipliedBitmap(const core::ArgbBitmap& picture);

class ThumbnailGrid : public Control {
public:
    // Layout designed at 96 dpi; the list scrolls vertically when its cells do not fit.
    bool create(HWND parent, const ControlArgs& a, const core::ThumbnailLayout& layout);

    int count() const { return static_cast<int>(cells_.size()); }
    // Grows with empty cells or drops cells from the end.
    void setCount(int n);
    // Adds an empty cell at the end; returns its number.
    int append();
    // Shows the picture in cell n (an empty picture empties the cell).
    void setPicture(int n, const core::ArgbBitmap& picture);
    bool hasPicture(int n) const;
    // Removes cell n; the cells after it move down by one.
    void remove(int n);
    // Moves cell n's picture to cell m's place (m's picture is dropped); the list keeps its length.
    void movePicture(int from, int to);

    struct Frame {
        int cell = 0;
        COLORREF color = RGB(255, 0, 0);
        int thickness = 2;  // designed units
        int inset = 1;      // from the cell's bounds inwards
    };
    void setFrames(std::vector<Frame> frames);
    void clearFrames() { setFrames({}); }
    const std::vector<Frame>& frames() const { return frames_; }

    // Scrolls so that cell n's top is at the top of the view (as far as the content allows).
    void scrollToCell(int n);
    int scrollPosition() const { return scrollY_; }  // pixels from the content's top
    // Cell n's rectangle on the screen as it is now scrolled (empty when n is out of range).
    RECT cellScreenRect(int n) const;
    // The list's fill behind and between the pictures.
    void setFill(COLORREF c);

    std::function<void(int cell)> onClick;
    std::function<void(int cell)> onDoubleClick;
    std::function<void(int cell)> onRightDown;
    // The cell under the pointer changed: its number, or -1 when the pointer left every cell.
    std::function<void(int cell)> onHover;

protected:
    bool onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void onDpiChanged() override;

private:
    struct Cell {
        core::ArgbBitmap source;  // kept at most twice the designed cell size
        UniqueGdiObject shown;    // premultiplied, at the current DPI's fitted size
        int shownWidth = 0, shownHeight = 0;
    };
    core::ThumbnailLayout layout_;
    std::vector<Cell> cells_;
    std::vector<Frame> frames_;
    COLORREF fill_ = RGB(255, 255, 255);
    int scrollY_ = 0;
    int hoverCell_ = -1;
    bool tracking_ = false;

    core::ThumbnailLayout pixelLayout() const;
    int viewHeight() const;
    void updateScrollBar();
    void setScroll(int y);
    int cellAtClient(LPARAM lp) const;
    void makeShown(Cell& cell);
    void paint(HDC dc);
    void setHover(int cell);
};

}  // namespace platform
