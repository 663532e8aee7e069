/*
 * Reads and writes the moving-animation records through an IniDocument and turns a pattern into
 * step parameters. Reading builds the whole list from Count. The writers each touch a single
 * record's section by index, so the caller must keep its list and the document's numbering in
 * step.
 */
#include "core/move_anime_data.h"

#include <algorithm>
#include <utility>

#include "common/config_keys.h"
#include "core/loopster_command.h"

namespace core {
namespace {
namespace cfg = common::cfg;
namespace key = common::cfg::key;
using cfg::Numbered;

// A damaged Count must not make start-up read millions of sections.
constexpr int kMaxRecords = 100000;
}  // namespace

std::u16string MoveAnimeDataSection(int a) {
    return Numbered(cfg::sec::MoveAnimeData, a);
}

std::vector<TMoveAnimeData> ReadMoveAnimeData(const IniDocument& doc) {
    // Count is clamped to 0..kMaxRecords, so a negative or huge value cannot size the vector
    // beyond that.
    const int count = std::clamp(doc.ReadInteger(cfg::sec::MoveAnimeData, key::Count, 0), 0, kMaxRecords);
    std::vector<TMoveAnimeData> data(static_cast<std::size_t>(count));
    for (int a = 0; a < count; ++a) {
        const std::u16string s = MoveAnimeDataSection(a);
        TMoveAnimeData& r = data[static_cast<std::size_t>(a)];
        // A record with no FileName key reads as an empty name, which FindMoveAnimeData matches
        // only for an empty file.
        r.FileName = doc.ReadString(s, key::FileName, u"");
        for (int k = 0; k < kMoveAnimePatternCount; ++k) {
            TMoveAnimePattern& p = r.AData[static_cast<std::size_t>(k)];
            // Each key falls back to a fresh pattern's value, so a missing or unreadable key reads
            // as in a new record (random bounds -50 and 50, wrap at the edges).
            const TMoveAnimePattern d;
            p.dx = doc.ReadInteger(s, Numbered(key::dx, k), d.dx);
            p.dy = doc.ReadInteger(s, Numbered(key::dy, k), d.dy);
            p.ToEdgeModeX = doc.ReadInteger(s, Numbered(key::ToEdgeModeX, k), d.ToEdgeModeX);
            p.ToEdgeModeY = doc.ReadInteger(s, Numbered(key::ToEdgeModeY, k), d.ToEdgeModeY);
            p.RandomX = doc.ReadBool(s, Numbered(key::RandomX, k), d.RandomX);
            p.RandomY = doc.ReadBool(s, Numbered(key::RandomY, k), d.RandomY);
            p.RandomXMini = doc.ReadInteger(s, Numbered(key::RandomXMini, k), d.RandomXMini);
            p.RandomXMax = doc.ReadInteger(s, Numbered(key::RandomXMax, k), d.RandomXMax);
            p.RandomYMini = doc.ReadInteger(s, Numbered(key::RandomYMini, k), d.RandomYMini);
            p.RandomYMax = doc.ReadInteger(s, Numbered(key::RandomYMax, k), d.RandomYMax);
            p.IsMoveRect = doc.ReadBool(s, Numbered(key::IsMoveRect, k), d.IsMoveRect);
            p.MoveRect_Left = doc.ReadInteger(s, Numbered(key::MoveRect_Left, k), d.MoveRect_Left);
            p.MoveRect_Top = doc.ReadInteger(s, Numbered(key::MoveRect_Top, k), d.MoveRect_Top);
            p.MoveRect_Right = doc.ReadInteger(s, Numbered(key::MoveRect_Right, k), d.MoveRect_Right);
            p.MoveRect_Bottom = doc.ReadInteger(s, Numbered(key::MoveRect_Bottom, k), d.MoveRect_Bottom);
        }
    }
    return data;
}

int FindMoveAnimeData(const std::vector<TMoveAnimeData>& data, std::u16string_view file) {
    // Linear scan; with duplicate names the earliest record wins.
    for (std::size_t a = 0; a < data.size(); ++a)
        if (data[a].FileName == file) return static_cast<int>(a);
    return -1;
}

void WriteNewMoveAnimeData(IniDocument& doc, int a, const TMoveAnimeData& record) {
    // Count becomes a + 1, so a must be the index just past the current list for the list to grow
    // by one.
    doc.WriteInteger(cfg::sec::MoveAnimeData, key::Count, a + 1);
    const std::u16string s = MoveAnimeDataSection(a);
    doc.WriteString(s, key::FileName, record.FileName);
    for (int k = 0; k < kMoveAnimePatternCount; ++k) {
        const TMoveAnimePattern& p = record.AData[static_cast<std::size_t>(k)];
        // Only the random bounds are written for each pattern; the other keys stay absent until
        // WriteMoveAnimePattern writes them, and reading gives them defaults meanwhile.
        doc.WriteInteger(s, Numbered(key::RandomXMini, k), p.RandomXMini);
        doc.WriteInteger(s, Numbered(key::RandomXMax, k), p.RandomXMax);
        doc.WriteInteger(s, Numbered(key::RandomYMini, k), p.RandomYMini);
        doc.WriteInteger(s, Numbered(key::RandomYMax, k), p.RandomYMax);
    }
}

// Writes all fifteen keys of pattern k in record a's section, overwriting the bounds that
// WriteNewMoveAnimeData put there.
void WriteMoveAnimePattern(IniDocument& doc, int a, int k, const TMoveAnimePattern& p) {
    const std::u16string s = MoveAnimeDataSection(a);
    doc.WriteInteger(s, Numbered(key::dx, k), p.dx);
    doc.WriteInteger(s, Numbered(key::dy, k), p.dy);
    doc.WriteInteger(s, Numbered(key::ToEdgeModeX, k), p.ToEdgeModeX);
    doc.WriteInteger(s, Numbered(key::ToEdgeModeY, k), p.ToEdgeModeY);
    doc.WriteBool(s, Numbered(key::RandomX, k), p.RandomX);
    doc.WriteBool(s, Numbered(key::RandomY, k), p.RandomY);
    doc.WriteInteger(s, Numbered(key::RandomXMini, k), p.RandomXMini);
    doc.WriteInteger(s, Numbered(key::RandomXMax, k), p.RandomXMax);
    doc.WriteInteger(s, Numbered(key::RandomYMini, k), p.RandomYMini);
    doc.WriteInteger(s, Numbered(key::RandomYMax, k), p.RandomYMax);
    doc.WriteBool(s, Numbered(key::IsMoveRect, k), p.IsMoveRect);
    doc.WriteInteger(s, Numbered(key::MoveRect_Left, k), p.MoveRect_Left);
    doc.WriteInteger(s, Numbered(key::MoveRect_Top, k), p.MoveRect_Top);
    doc.WriteInteger(s, Numbered(key::MoveRect_Right, k), p.MoveRect_Right);
    doc.WriteInteger(s, Numbered(key::MoveRect_Bottom, k), p.MoveRect_Bottom);
}

void RemoveLastMoveAnimeData(IniDocument& doc, int newCount) {
    doc.WriteInteger(cfg::sec::MoveAnimeData, key::Count, newCount);
    // After shrinking, the removed record is the one numbered newCount; its section is erased only
    // if it exists.
    const std::u16string s = MoveAnimeDataSection(newCount);
    if (doc.SectionExists(s)) doc.EraseSection(s);
}

int RandomBoundOf(std::u16string_view text, int fallback) {
    const long long v = ParseDecimalOr(text, fallback);
    // Values outside ±2147483647 give the fallback: "3000000000" with fallback 50 gives 50, and so
    // does -2147483648.
    return v < -2147483647LL || v > 2147483647LL ? fallback : static_cast<int>(v);
}

TMoveAnimePattern Normalised(TMoveAnimePattern p) {
    // Swapped bounds are put in order: mini 60 and max -10 become -10 and 60; equal bounds stay as
    // they are.
    if (p.RandomXMax < p.RandomXMini) std::swap(p.RandomXMini, p.RandomXMax);
    if (p.RandomYMax < p.RandomYMini) std::swap(p.RandomYMini, p.RandomYMax);
    return p;
}

MoveParams MoveParamsOf(const TMoveAnimePattern& p, const Rect& desktop) {
    MoveParams m;
    m.toEdgeModeX = p.ToEdgeModeX;
    m.toEdgeModeY = p.ToEdgeModeY;
    m.randomX = p.RandomX;
    m.randomY = p.RandomY;
    m.randomXMini = p.RandomXMini;
    m.randomXMax = p.RandomXMax;
    m.randomYMini = p.RandomYMini;
    m.randomYMax = p.RandomYMax;
    // The pattern's rectangle is taken as stored, without ordering its sides; without IsMoveRect
    // the desktop is the range.
    m.range =
        p.IsMoveRect ? Rect{p.MoveRect_Left, p.MoveRect_Top, p.MoveRect_Right, p.MoveRect_Bottom} : desktop;
    return m;
}

}  // namespace core
