// The rules of the moving-animation settings dialog that need no window: the corner fields' text, the
// movement range they give, and the pattern its controls stand for when saved or tried out.
#pragma once
#include <string>
#include <string_view>

#include "core/geometry.h"
#include "core/move_anime_data.h"

namespace core {

// The text a captured corner puts in its field: x + "," + y.
std::u16string CornerText(Point p);

// A corner field's coordinates: the trimmed text split at its first ","; each side, trimmed, is a number
// or counts as 0 (a text without a comma is the x alone). `outOfRange` is set when a number lies beyond
// what a screen coordinate can be, which makes the range invalid.
Point CornerOf(std::u16string_view text, bool* outOfRange = nullptr);

// Screen coordinates go no further than a window's position can (a 16-bit signed value).
inline constexpr int kMinScreenCoordinate = -32768;
inline constexpr int kMaxScreenCoordinate = 32767;

enum class MoveRectChange {
    Unchanged,  // a field is empty, or all four numbers are 0: the range stays as it was
    Changed,    // `rect` is the new range
    Invalid,  // a number cannot be a screen coordinate: "移動範囲が不正です。" and the range stays
};
struct MoveRectFromCornersResult {
    MoveRectChange change = MoveRectChange::Unchanged;
    Rect rect;
};
// The range after either corner field changed: the rectangle spanned by the two corners, whichever way
// round they were given.
MoveRectFromCornersResult MoveRectFromCorners(std::u16string_view leftTop, std::u16string_view rightBottom);

// Where the frame of range r is drawn: the picture of (width + 2) x (height + 2) at (left - 1, top - 1)
// whose red outline runs from (1, 1) to (width - 1, height - 1) of the picture, i.e. over the range's own
// outermost pixels.
Rect MoveRectFramePicture(const Rect& r);

// What the dialog's controls hold.
struct MoveAnimeDialogValues {
    int trackX = 0, trackY = 0;        // TrackBarXValue, TrackBarYValue
    int edgeModeX = 0, edgeModeY = 0;  // RadioGroupToEdgeModeX, RadioGroupToEdgeModeY
    bool randomX = false, randomY = false;
    std::u16string randomXMini = u"-50", randomXMax = u"50", randomYMini = u"-50", randomYMax = u"50";
    bool isMoveRect = false;     // CheckBoxMoveRect
    bool cornersFilled = false;  // both corner fields hold text
    Rect moveRect;               // MoveRect
};

// The pattern a save writes: the steps, edge modes and random switches of the controls, the random bounds
// of the edits (-50 and 50 for a text that is not a number) put in order, the range switch, and the range
// shown when both corner fields are filled, else the stored one.
TMoveAnimePattern SavedMoveAnimePattern(const TMoveAnimePattern& stored, const MoveAnimeDialogValues& v);

// The pattern a running test moves by: as saved, but the range is always the one the dialog shows.
TMoveAnimePattern TestMoveAnimePattern(const MoveAnimeDialogValues& v);

// The record saving or discarding acts on: `dataNo` when it names the record of `file`, else that file's
// record looked up again (the stage forgets its indexes when it is shown afresh); -1 when there is none.
int EditedMoveAnimeDataNo(const std::vector<TMoveAnimeData>& data, int dataNo, std::u16string_view file);

}  // namespace core
