/*
 * Draws and drives an owner-drawn static control that shows the current colour as a square at the
 * left and a grid of swatches to its right, all laid out from the control's scaled height. Clicks
 * arrive through the subclass hook in onOwnMessage. A hit on a swatch goes through pick, which
 * keeps the current alpha or asks pickedColor for the full colour. A hit on the current square
 * opens the colour dialog, whose result takes the same route. setColor alone stores color_,
 * repaints and fires onChange, and it does nothing when the value is unchanged.
 */
#include "platform/color_panel.h"

#include <commdlg.h>

namespace platform {
namespace {

// Gap in design units between swatches, and twice over between the current square and the grid; it
// is scaled like the height.
constexpr int kGap = 2;

// Reorders 0x00RRGGBB into COLORREF's layout, e.g. 0xFF8C00 becomes RGB(255, 140, 0); the top byte
// is dropped.
COLORREF ToColorref(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Inverse of ToColorref, giving 0x00RRGGBB with a zero top byte.
std::uint32_t FromColorref(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Each call makes its own brush, held in a UniqueGdiObject.
void FillSolid(HDC dc, const RECT& r, COLORREF c) {
    UniqueGdiObject brush(::CreateSolidBrush(c));
    ::FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

void Frame(HDC dc, const RECT& r, COLORREF c) {
    UniqueGdiObject brush(::CreateSolidBrush(c));
    ::FrameRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

// The user's own colours in the colour dialog, kept for the life of the program.
COLORREF g_customColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

}  // namespace

// Eighteen entries, row by row: indexes 0 to 8 are the top row and 9 to 17 the bottom, matching
// swatchRect's index % kColumns and index / kColumns.
const std::array<std::uint32_t, ColorPanel::kColumns* ColorPanel::kRows> ColorPanel::kSwatches = {
    0x000000, 0x808080, 0xFF0000, 0xFF8C00, 0xFFD700, 0x00A651, 0x00BFFF, 0x4169E1, 0x8A2BE2,
    0xFFFFFF, 0xC0C0C0, 0xFF69B4, 0xA0522D, 0xFFFF00, 0x7CFC00, 0x00FFFF, 0x0000CD, 0xFF00FF,
};

bool ColorPanel::create(HWND parent, const ControlArgs& a) {
    width_ = a.width;
    height_ = a.height;
    if (!createControl(parent, L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, a)) return false;
    subclass();
    return true;
}

void ColorPanel::setColor(std::uint32_t argb) {
    // An equal value returns early, so clicking the swatch that is already current, with the same
    // alpha, neither repaints nor fires onChange.
    if (argb == color_) return;
    color_ = argb;
    invalidate();
    if (onChange) onChange();
}

RECT ColorPanel::currentRect() const {
    // A square as high as the grid, at the left.
    const int h = scale(height_);
    return RECT{0, 0, h, h};
}

RECT ColorPanel::swatchRect(int index) const {
    const int h = scale(height_), gap = scale(kGap);
    const int left = h + 2 * gap;
    // Example: with a scaled height of 40 and gap 2, left is 44 and cell is (40 - 2) / 2 = 19, so
    // rows start at y 0 and 21, columns at x 44, 65 and so on, and the second row ends at 40.
    // Truncation can leave a spare pixel below.
    const int cell = (h - (kRows - 1) * gap) / kRows;
    const int col = index % kColumns, row = index / kColumns;
    const int x = left + col * (cell + gap), y = row * (cell + gap);
    return RECT{x, y, x + cell, y + cell};
}

int ColorPanel::hitTest(POINT p) const {
    const RECT c = currentRect();
    // The current square is tested first, but it cannot overlap the grid, which begins two gaps to
    // its right.
    if (::PtInRect(&c, p)) return kCurrent;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const RECT r = swatchRect(i);
        if (::PtInRect(&r, p)) return i;
    }
    return kNone;
}

void ColorPanel::pick(std::uint32_t rgb) {
    // Any alpha in the picked value is cleared first, so only pickedColor or the current alpha
    // decides the top byte.
    rgb &= 0x00FFFFFFu;
    setColor(pickedColor ? pickedColor(rgb) : (color_ & 0xFF000000u) | rgb);
}

bool ColorPanel::chooseColor() {
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    // The dialog is owned by the top-level window, not the panel, so it is modal to the whole
    // window.
    cc.hwndOwner = ::GetAncestor(hwnd(), GA_ROOT);
    cc.rgbResult = ToColorref(color_);
    cc.lpCustColors = g_customColors;
    // CC_RGBINIT starts the dialog at the current colour, and CC_FULLOPEN shows its custom-colour
    // part at once.
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!::ChooseColorW(&cc)) return false;
    pick(FromColorref(cc.rgbResult));
    return true;
}

void ColorPanel::onDrawItem(const DRAWITEMSTRUCT& d) {
    HDC dc = d.hDC;
    // The gaps between the swatches show the parent's fill.
    auto fill = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(hwnd()), WM_CTLCOLORSTATIC,
                                                        reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(hwnd())));
    if (fill) ::FillRect(dc, &d.rcItem, fill);
    // The panel shows colours as they are, without their alpha; the marker's sample line shows that.
    const std::uint32_t rgb = color_ & 0x00FFFFFFu;
    RECT cur = currentRect();
    FillSolid(dc, cur, ToColorref(rgb));
    Frame(dc, cur, RGB(0x40, 0x40, 0x40));
    // A small "more" mark in the corner: the current colour opens the colour dialog.
    RECT more{cur.right - scale(9), cur.bottom - scale(9), cur.right - scale(1), cur.bottom - scale(1)};
    FillSolid(dc, more, RGB(255, 255, 255));
    Frame(dc, more, RGB(0x40, 0x40, 0x40));
    const int dot = scale(1);
    // Three one-pixel dots, two scaled units apart and starting two units in and four down, form
    // the mark's ellipsis.
    for (int i = 0; i < 3; ++i) {
        RECT d{more.left + scale(2 + i * 2), more.top + scale(4), 0, 0};
        d.right = d.left + dot;
        d.bottom = d.top + dot;
        FillSolid(dc, d, RGB(0, 0, 0));
    }
    for (int i = 0; i < kColumns * kRows; ++i) {
        RECT r = swatchRect(i);
        FillSolid(dc, r, ToColorref(kSwatches[static_cast<size_t>(i)]));
        // The marked swatch is found by RGB equality only, so it stays marked whatever the current
        // alpha is.
        if (kSwatches[static_cast<size_t>(i)] == rgb) {
            // The black outer frame lies one pixel outside the swatch, in the gap, and the white
            // inner one lies on the swatch's edge.
            RECT outer{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
            Frame(dc, outer, RGB(0, 0, 0));
            RECT inner{r.left, r.top, r.right, r.bottom};
            Frame(dc, inner, RGB(255, 255, 255));
        } else {
            Frame(dc, r, RGB(0x70, 0x70, 0x70));
        }
    }
}

bool ColorPanel::onOwnMessage(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
    if (msg != WM_LBUTTONUP) return false;
    // The coordinates pass through short so that points left of or above the control keep their
    // sign.
    const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    const int hit = hitTest(p);
    if (hit == kCurrent) {
        chooseColor();
    } else if (hit >= 0) {
        pick(kSwatches[static_cast<size_t>(hit)]);
    }
    result = 0;
    // Returning false even after acting lets the message go on through DefSubclassProc to the
    // static control, and result is then not used.
    return false;
}

}  // namespace platform
