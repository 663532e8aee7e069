// TDeskTopBoardForm: the borderless window that pins a desktop board to the desktop.
#pragma once
#include <string>

#include "core/argb_bitmap.h"
#include "core/geometry.h"
#include "inkover/shell/config.h"
#include "platform/form.h"
#include "platform/layered_surface.h"

namespace inkover {

class TDeskTopBoardForm : public platform::Form {
public:
    bool Create(HWND owner);
    BoardSettings Settings;
    void CollectExitSettings(ExitSettings& s) const { s.boards = Settings; }

    // The board picture (none until a board was drawn or loaded) and its rotation in degrees.
    const core::ArgbBitmap* BoardPicture() const { return Picture.width() > 0 ? &Picture : nullptr; }
    core::ArgbBitmap Picture;
    // The drawn part of an edited board, in overlay pixels.
    core::Rect DeskTopBoardRect{};
    // After a session: the board that belongs to the wallpaper when boards follow it, else the shown one.
    void ShowForWallPaper(bool changeByWallPaper);
    double RotationAngle = 0;
    // Draws the picture, turned by its rotation, stretched into `at` of a memo layer.
    void DrawRotatedPicture(core::ArgbBitmap& into, const core::Rect& at) const;
    // Takes the drawn part of an edited board from the overlay and shows it there on the desktop.
    void ShowCutOut(const core::ArgbBitmap& layer, const core::Rect& part, POINT overlayOrigin);

private:
    platform::LayeredSurface surface_;
};

}  // namespace inkover
