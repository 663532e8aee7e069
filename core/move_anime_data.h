// The moving-animation records: one per GIF file, each with five movement patterns, and their place in the
// settings file ([MoveAnimeData] Count, sections MoveAnimeData<a> with the fifteen keys of pattern k
// numbered k).
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry.h"
#include "core/ini_document.h"
#include "core/move_anime_step.h"

namespace core {

inline constexpr int kMoveAnimePatternCount = 5;

struct TMoveAnimePattern {
    int dx = 0;
    int dy = 0;
    bool RandomX = false;
    bool RandomY = false;
    int RandomXMini = -50;
    int RandomXMax = 50;
    int RandomYMini = -50;
    int RandomYMax = 50;
    bool IsMoveRect = false;
    int MoveRect_Left = 0, MoveRect_Top = 0, MoveRect_Right = 0, MoveRect_Bottom = 0;
    int ToEdgeModeX = kEdgeWrap;
    int ToEdgeModeY = kEdgeWrap;

    // A pattern moves when it has a step or a random axis; one without opens the settings dialog instead.
    bool HasMovement() const { return dx != 0 || RandomX || dy != 0 || RandomY; }
    friend bool operator==(const TMoveAnimePattern&, const TMoveAnimePattern&) = default;
};

struct TMoveAnimeData {
    std::u16string FileName;
    std::array<TMoveAnimePattern, kMoveAnimePatternCount> AData{};
    friend bool operator==(const TMoveAnimeData&, const TMoveAnimeData&) = default;
};

// Every record listed by [MoveAnimeData] Count (a negative count reads as none), keys missing or not
// numbers taking the defaults of a new record. Read after the migration of older keys.
std::vector<TMoveAnimeData> ReadMoveAnimeData(const IniDocument& doc);

// The index of the first record of `file` (compared exactly), or -1.
int FindMoveAnimeData(const std::vector<TMoveAnimeData>& data, std::u16string_view file);

// The name of record a's section.
std::u16string MoveAnimeDataSection(int a);

// IncMoveAnimeData's writing: the new Count, and in record a's section its FileName and the random bounds of
// every pattern (the other keys come with the first save).
void WriteNewMoveAnimeData(IniDocument& doc, int a, const TMoveAnimeData& record);
// The fifteen keys of pattern k of record a.
void WriteMoveAnimePattern(IniDocument& doc, int a, int k, const TMoveAnimePattern& p);
// A record discarded after it was created by the dialog: the list is `newCount` long again and the section
// of the removed record goes.
void RemoveLastMoveAnimeData(IniDocument& doc, int newCount);

// A typed random bound: the integer of the text, else `fallback`.
int RandomBoundOf(std::u16string_view text, int fallback);
// The pattern as saved: random bounds put in order.
TMoveAnimePattern Normalised(TMoveAnimePattern p);

// The step parameters of a pattern: its edge modes and random axes, its rectangle as the range when
// IsMoveRect, else the desktop.
MoveParams MoveParamsOf(const TMoveAnimePattern& p, const Rect& desktop);

}  // namespace core
