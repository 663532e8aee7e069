// A colour panel: the current colour and a grid of swatches. A click on a swatch takes its colour; a
// click on the current colour opens the system's colour dialog, where any colour can be chosen.
#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>

#include "platform/controls.h"

namespace platform {

class ColorPanel : public Control {
public:
    bool create(HWND parent, const ControlArgs& a);

    // 0xAARRGGBB.
    std::uint32_t color() const { return color_; }
    // Fires onChange when the colour changes.
    void setColor(std::uint32_t argb);
    std::function<void()> onChange;
    // Makes the full colour of a red-green-blue value the user chose (0x00RRGGBB); without it the
    // current alpha is kept.
    std::function<std::uint32_t(std::uint32_t rgb)> pickedColor;

    // The swatches' colours (0x00RRGGBB), in rows.
    static constexpr int kColumns = 9;
    static constexpr int kRows = 2;
    static const std::array<std::uint32_t, kColumns * kRows> kSwatches;

    // Where a point of the panel lands: a swatch index, kCurrent for the current colour, or kNone.
    static constexpr int kCurrent = -1;
    static constexpr int kNone = -2;
    int hitTest(POINT p) const;
    RECT swatchRect(int index) const;
    RECT currentRect() const;

    // Opens the colour dialog starting from the current colour; true when the user chose one.
    bool chooseColor();

protected:
    void onDrawItem(const DRAWITEMSTRUCT& d) override;
    bool onOwnMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

private:
    void pick(std::uint32_t rgb);
    std::uint32_t color_ = 0xFF000000;
    int width_ = 0, height_ = 0;
};

}  // namespace platform
