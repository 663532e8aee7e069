/*
 * Reads and writes the DeskTopBoard<n> settings section through IniDocument, and holds the board
 * window's arithmetic that needs no window. Reading brings the size and angle into range and stops
 * the wallpaper list at its first missing record. Writing keeps the place keys and the wallpaper
 * records apart, so either can be saved alone. The wallpaper search looks at the shown board first
 * and then at the rest in number order. Background removal compares whole pixel values against the
 * top-left one.
 */
#include "core/desktop_board_data.h"

#include <algorithm>
#include <cmath>

#include "common/config_keys.h"
#include "core/rotate_blend.h"

namespace core {
namespace cfg = common::cfg;

namespace {

// Folds any angle into [0, 360): -5 gives 355, 725 gives 5, and NaN or infinity gives 0.
double AngleInRange(double a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    // A tiny negative remainder such as -1e-17, plus 360, rounds to exactly 360.0, and that is
    // folded to 0 here.
    return a >= 360.0 ? 0 : a;
}

std::u16string Section(int n) {
    return cfg::Numbered(cfg::sec::DeskTopBoard, n);
}

}  // namespace

TDeskTopBoardData ReadDeskTopBoardData(const IniDocument& doc, int n, int maxWidth, int maxHeight) {
    const std::u16string s = Section(n);
    TDeskTopBoardData d;
    d.Left = doc.ReadInteger(s, cfg::key::Left, 0);
    d.Top = doc.ReadInteger(s, cfg::key::Top, 0);
    // The upper bound is kept at 0 or more because std::clamp needs its low bound not above its
    // high one; a negative maximum then forces 0.
    d.Width = std::clamp(doc.ReadInteger(s, cfg::key::Width, 0), 0, std::max(0, maxWidth));
    d.Height = std::clamp(doc.ReadInteger(s, cfg::key::Height, 0), 0, std::max(0, maxHeight));
    d.RotationAngle = AngleInRange(doc.ReadFloat(s, cfg::key::RotationAngle, 0));
    // A zero or negative count reads no records.
    const int count = doc.ReadInteger(s, cfg::key::WallPaperInfoCount, 0);
    for (int r = 0; r < count; ++r) {
        const std::u16string name = cfg::Numbered(cfg::key::WallPaperFileName, r);
        // Records are numbered without gaps: a count beyond the keys present ends at the first missing one.
        if (!doc.ValueExists(s, name)) break;
        TWallPaperInfo w;
        w.FileName = doc.ReadString(s, name, u"");
        w.FileDateTime = doc.ReadDateTime(s, cfg::Numbered(cfg::key::WallPaperFileDateTime, r), 0);
        // The file keeps the size's low 32 bits.
        w.FileSize =
            static_cast<std::uint32_t>(doc.ReadInteger(s, cfg::Numbered(cfg::key::WallPaperFileSize, r), 0));
        d.WallPaperInfo.push_back(std::move(w));
    }
    return d;
}

void WriteDeskTopBoardPlace(IniDocument& doc, int n, const TDeskTopBoardData& d) {
    const std::u16string s = Section(n);
    doc.WriteInteger(s, cfg::key::Left, d.Left);
    doc.WriteInteger(s, cfg::key::Top, d.Top);
    doc.WriteInteger(s, cfg::key::Width, d.Width);
    doc.WriteInteger(s, cfg::key::Height, d.Height);
    doc.WriteFloat(s, cfg::key::RotationAngle, d.RotationAngle);
}

void WriteWallPaperInfo(IniDocument& doc, int n, int r, const TWallPaperInfo& w) {
    const std::u16string s = Section(n);
    doc.WriteString(s, cfg::Numbered(cfg::key::WallPaperFileName, r), w.FileName);
    doc.WriteDateTime(s, cfg::Numbered(cfg::key::WallPaperFileDateTime, r), w.FileDateTime);
    doc.WriteInteger(s, cfg::Numbered(cfg::key::WallPaperFileSize, r),
                     static_cast<std::int32_t>(static_cast<std::uint32_t>(w.FileSize)));
}

void WriteWallPaperInfoList(IniDocument& doc, int n, const std::vector<TWallPaperInfo>& list) {
    const std::u16string s = Section(n);
    const int count = static_cast<int>(list.size());
    doc.WriteInteger(s, cfg::key::WallPaperInfoCount, count);
    for (int r = 0; r < count; ++r) WriteWallPaperInfo(doc, n, r, list[r]);
    // Only the record numbered at the count is removed: going from 3 records to 2 deletes record
    // 2's keys.
    for (const auto base : cfg::kWallPaperInfoKeys) doc.DeleteKey(s, cfg::Numbered(base, count));
}

Rect TurnedBoardWindow(const Rect& window, int pictureWidth, int pictureHeight, double angle) {
    const SizeI q = RotatedBounds(pictureWidth, pictureHeight, angle);
    // An empty turned picture leaves the window unchanged.
    if (q.width == 0 || q.height == 0) return window;
    // Integer division rounds toward zero, as the window's own arithmetic does.
    const int left = window.left - (q.width - window.width()) / 2;
    const int top = window.top - (q.height - window.height()) / 2;
    return {left, top, left + q.width, top + q.height};
}

double NextBoardAngle(double angle, int wheelDelta) {
    // The angle is folded first, so a stored value out of range still steps from its equivalent:
    // 357 + 5 gives 2, and 0 - 5 gives 355.
    return AngleInRange(AngleInRange(angle) + (wheelDelta > 0 ? 5.0 : -5.0));
}

WallPaperChoice ChooseBoardForWallPaper(const std::vector<TDeskTopBoardData>& boards, int shown,
                                        const TWallPaperInfo& current) {
    // A shown index outside the list skips straight to the other boards.
    if (shown >= 0 && shown < static_cast<int>(boards.size())) {
        const auto& list = boards[shown].WallPaperInfo;
        for (std::size_t r = 0; r < list.size(); ++r)
            if (SameWallPaperSize(list[r].FileSize, current.FileSize))
                return {WallPaperChoice::ShownMatches, shown, static_cast<int>(r)};
    }
    for (int b = 0; b < static_cast<int>(boards.size()); ++b) {
        // The shown board was already checked with SameWallPaperSize.
        if (b == shown) continue;
        const int r = FindMatchingWallPaper(boards[b].WallPaperInfo, current);
        if (r >= 0) return {WallPaperChoice::SwitchTo, b, r};
    }
    return {};
}

int FindTiedBoard(const std::vector<TDeskTopBoardData>& boards, const TWallPaperInfo& current, int except) {
    for (int b = 0; b < static_cast<int>(boards.size()); ++b)
        if (b != except && FindMatchingWallPaper(boards[b].WallPaperInfo, current) >= 0) return b;
    return -1;
}

void RemoveBoardBackground(ArgbBitmap& picture) {
    if (picture.width() == 0 || picture.height() == 0) return;
    // Pixels are compared as whole 32-bit numbers, not channel by channel: k = 100 clears every
    // pixel from 80 to 120.
    const double k = picture.at(0, 0);
    const auto lo = static_cast<std::uint64_t>(std::llround(0.8 * k));
    const auto hi = static_cast<std::uint64_t>(std::llround(1.2 * k));
    for (int y = 0; y < picture.height(); ++y) {
        std::uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] >= lo && row[x] <= hi) row[x] = 0;
    }
}

}  // namespace core
