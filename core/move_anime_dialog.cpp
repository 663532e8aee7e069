/*
 * Turns the move-animation dialog's texts into values. Corner texts "x,y" become points and a
 * rectangle, and typed bounds become a saved or test pattern. It also finds which record an edit
 * belongs to.
 */
#include "core/move_anime_dialog.h"

#include <algorithm>
#include <string>

#include "core/loopster_command.h"

namespace core {
namespace {
std::u16string_view Trim(std::u16string_view s) {
    auto space = [](char16_t c) {
        // Blanks include the ideographic space U+3000.
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// A number, 0 when the text is none; a number too far out marks the range invalid.
int Coordinate(std::u16string_view text, bool& outOfRange) {
    const long long v = ParseDecimalOr(Trim(text), 0);
    if (v < kMinScreenCoordinate || v > kMaxScreenCoordinate) {
        // The flag is only set here, never cleared, so one bad half marks the whole corner.
        outOfRange = true;
        return 0;
    }
    return static_cast<int>(v);
}

std::u16string Number(int v) {
    const std::string s = std::to_string(v);
    return {s.begin(), s.end()};
}
}  // namespace

std::u16string CornerText(Point p) {
    return Number(p.x) + u"," + Number(p.y);
}

Point CornerOf(std::u16string_view text, bool* outOfRange) {
    bool out = false;
    text = Trim(text);
    const std::size_t comma = text.find(u',');
    Point p;
    if (comma == std::u16string_view::npos) {
        // With no comma only x is read; y keeps Point's default.
        p.x = Coordinate(text, out);
    } else {
        p.x = Coordinate(text.substr(0, comma), out);
        p.y = Coordinate(text.substr(comma + 1), out);
    }
    if (outOfRange) *outOfRange = out;
    return p;
}

MoveRectFromCornersResult MoveRectFromCorners(std::u16string_view leftTop, std::u16string_view rightBottom) {
    MoveRectFromCornersResult r;
    if (leftTop.empty() || rightBottom.empty()) return r;
    bool out1 = false, out2 = false;
    const Point a = CornerOf(leftTop, &out1);
    const Point b = CornerOf(rightBottom, &out2);
    if (out1 || out2) {
        r.change = MoveRectChange::Invalid;
        return r;
    }
    // Both corners at 0,0 count as no rectangle, as do empty texts, and leave the result as
    // constructed.
    if (a.x == 0 && a.y == 0 && b.x == 0 && b.y == 0) return r;
    r.change = MoveRectChange::Changed;
    // The corners are ordered, so "500,400" and "100,300" give left 100, top 300, right 500,
    // bottom 400.
    r.rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return r;
}

Rect MoveRectFramePicture(const Rect& r) {
    // One pixel beyond each side: {10,10,20,20} gives {9,9,21,21}.
    return {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

TMoveAnimePattern SavedMoveAnimePattern(const TMoveAnimePattern& stored, const MoveAnimeDialogValues& v) {
    // Starting from the stored pattern keeps its rectangle when no corners were filled; the
    // fallbacks -50 and 50 match a new pattern's bounds.
    TMoveAnimePattern p = stored;
    p.dx = v.trackX;
    p.dy = v.trackY;
    p.ToEdgeModeX = v.edgeModeX;
    p.ToEdgeModeY = v.edgeModeY;
    p.RandomX = v.randomX;
    p.RandomY = v.randomY;
    p.RandomXMini = RandomBoundOf(v.randomXMini, -50);
    p.RandomXMax = RandomBoundOf(v.randomXMax, 50);
    p.RandomYMini = RandomBoundOf(v.randomYMini, -50);
    p.RandomYMax = RandomBoundOf(v.randomYMax, 50);
    p.IsMoveRect = v.isMoveRect;
    if (v.cornersFilled) {
        p.MoveRect_Left = v.moveRect.left;
        p.MoveRect_Top = v.moveRect.top;
        p.MoveRect_Right = v.moveRect.right;
        p.MoveRect_Bottom = v.moveRect.bottom;
    }
    return Normalised(p);
}

TMoveAnimePattern TestMoveAnimePattern(const MoveAnimeDialogValues& v) {
    MoveAnimeDialogValues shown = v;
    // A test run always uses the typed rectangle, applied on top of a new pattern rather than the
    // stored one.
    shown.cornersFilled = true;
    return SavedMoveAnimePattern(TMoveAnimePattern{}, shown);
}

int EditedMoveAnimeDataNo(const std::vector<TMoveAnimeData>& data, int dataNo, std::u16string_view file) {
    // The given number stands while it is in range and still names this file; otherwise the first
    // record of the file is used, or -1.
    if (dataNo >= 0 && dataNo < static_cast<int>(data.size()) &&
        data[static_cast<std::size_t>(dataNo)].FileName == file)
        return dataNo;
    return FindMoveAnimeData(data, file);
}

}  // namespace core
