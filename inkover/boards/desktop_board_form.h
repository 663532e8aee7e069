// TDeskTopBoardForm: the borderless window that pins a desktop board to the desktop.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/argb_bitmap.h"
#include "core/desktop_board_data.h"
#include "core/geometry.h"
#include "inkover/shell/config.h"
#include "platform/form.h"
#include "platform/layered_surface.h"
#include "platform/menu.h"

namespace inkover {

class TDeskTopBoardForm : public platform::Form {
public:
    bool Create(HWND owner);
    // Count, shown board and IsExist of [DeskTopBoard].
    BoardSettings Settings;
    void CollectExitSettings(ExitSettings& s) const { s.boards = Settings; }
    // One record per board (place, rotation, tied wallpapers).
    std::vector<core::TDeskTopBoardData> DeskTopBoardData;

    // The board picture (none until a board was drawn or loaded) and its rotation in degrees.
    const core::ArgbBitmap* BoardPicture() const { return Picture.width() > 0 ? &Picture : nullptr; }
    core::ArgbBitmap Picture;
    double RotationAngle = 0;
    // The drawn part of an edited board, in overlay pixels.
    core::Rect DeskTopBoardRect{};
    POINT MouseDownPos{};
    bool IsBoardMoving = false;
    bool IsDeskTopBoardFormFirstShowed = false;
    bool IsDeskTopBoardChanging = false;
    // The size of the wallpaper the last check saw.
    std::int64_t ShowingWPFSize = 0;

    // After a session: the wallpaper check when boards follow the wallpaper, else the shown board.
    void ShowForWallPaper(bool changeByWallPaper);
    // Draws the picture, turned by its rotation, stretched into `at` of a memo layer.
    void DrawRotatedPicture(core::ArgbBitmap& into, const core::Rect& at) const;
    // Takes the drawn part of an edited board from the overlay (its background made transparent) and
    // shows it there on the desktop.
    void ShowCutOut(const core::ArgbBitmap& layer, const core::Rect& part, POINT overlayOrigin);
    // At the end of board editing, once the picture is saved: a new board gets its record, the shown
    // board's record takes the window's place, and the board is tied to the wallpaper shown now.
    void TakeEditedBoard(bool isNew, int previousShown);

    // Loads the shown board's picture; false (with a message) when its file is missing or unreadable.
    bool LoadToImgBoard();
    // Puts the window where the shown board's record says and loads its picture (after the numbers moved).
    void ShowShownBoardRecord();
    // Shows board n; r >= 0 is the record of n whose refreshed date-time is written.
    void ChangeDeskTopBoard(int n, int r);
    // The main timer's wallpaper check.
    void CheckWallPaper();
    bool CheckWallPaperConection(int n);
    // The record of board n that the wallpaper of the moment (read into `current`) matches, or -1.
    int CurrentWallPaperRecord(int n, core::TWallPaperInfo& current) const;
    bool DeleteWallPaperInfo(int n);
    // Ties the shown board to the wallpaper shown now, asking before a tie of another board is removed;
    // true when the shown board ends up tied.
    bool ConectShownBoardToWallPaper();
    // At the bottom of the z-order, yet behind Loopster's visible GIF windows.
    void PlaceInZOrder();

protected:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void FirstShow();
    void ShowBoard();
    void Redraw();
    void ApplyRecord(const core::TDeskTopBoardData& d);
    void StorePlace();
    void WriteShownPlace();
    void EndMove();
    void BuildMenu();
    void SyncMenu();
    void MenuSetWallPaperFileNameClick();
    void MenuDelWallPaperInfoClick();
    std::wstring BoardFile(int n) const;
    bool ShowWanted() const;

    platform::LayeredSurface surface_;
    platform::PopupMenu PopupMenu1;
    struct MenuIndex {
        size_t hide, edit, change, changeByWallPaper, hideOnNoConection, conect, notConect;
    } mi_{};
};

}  // namespace inkover
