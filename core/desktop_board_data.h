// The records of desktop boards (section DeskTopBoard<n> of the settings file) and the rules of the board
// window that need no window: where a turned board lies, which board a wallpaper shows, and which pixels
// of an edited board are background.
#pragma once
#include <cstdint>
#include <vector>

#include "core/argb_bitmap.h"
#include "core/geometry.h"
#include "core/ini_document.h"
#include "core/wallpaper_identity.h"

namespace core {

struct TDeskTopBoardData {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    double RotationAngle = 0;  // degrees, 0 <= angle < 360
    std::vector<TWallPaperInfo> WallPaperInfo;
    friend bool operator==(const TDeskTopBoardData&, const TDeskTopBoardData&) = default;
};

// Board n's record. A size beyond maxWidth x maxHeight (the virtual desktop) or below 0 is brought into
// range, an angle outside 0-360 (or not a number) is turned into it, and a wallpaper count beyond the
// records present is cut to them.
TDeskTopBoardData ReadDeskTopBoardData(const IniDocument& doc, int n, int maxWidth, int maxHeight);

// Writes the place keys (Left, Top, Width, Height, RotationAngle) of board n.
void WriteDeskTopBoardPlace(IniDocument& doc, int n, const TDeskTopBoardData& d);
// Writes WallPaperInfoCount and the three keys of every record of board n, and deletes the keys of a
// record numbered at the count (left over when the list shrank by one).
void WriteWallPaperInfoList(IniDocument& doc, int n, const std::vector<TWallPaperInfo>& list);
// Writes the three keys of record r of board n.
void WriteWallPaperInfo(IniDocument& doc, int n, int r, const TWallPaperInfo& w);

// Turning the board by the wheel: the window grows to the bounding box of the picture turned by `angle`
// and keeps its centre (left and top move by half the growth, rounded toward zero).
Rect TurnedBoardWindow(const Rect& window, int pictureWidth, int pictureHeight, double angle);

// One wheel notch: +5 degrees for a positive delta, -5 otherwise, kept within 0-360.
double NextBoardAngle(double angle, int wheelDelta);

// What the wallpaper check does once the wallpaper is known to have changed.
struct WallPaperChoice {
    enum Kind { ShownMatches, SwitchTo, NoMatch } kind = NoMatch;
    int board = -1;   // the shown board or the board to switch to
    int record = -1;  // its matching record
};
// The shown board's records match on the size alone; then the other boards, in number order, on path
// and size.
WallPaperChoice ChooseBoardForWallPaper(const std::vector<TDeskTopBoardData>& boards, int shown,
                                        const TWallPaperInfo& current);

// The board tied to the current wallpaper (path and size), other than `except`, in number order; -1.
int FindTiedBoard(const std::vector<TDeskTopBoardData>& boards, const TWallPaperInfo& current, int except);

// Makes the background of an edited board transparent: k is the top-left pixel's value taken as an
// unsigned number, and every pixel whose value lies within round(0.8 k) .. round(1.2 k) becomes 0.
void RemoveBoardBackground(ArgbBitmap& picture);

}  // namespace core
