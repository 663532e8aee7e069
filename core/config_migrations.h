// Older layouts of "Config.ini" brought up to date at start, and the start-up clean-up of the shown-GIF
// history. Each step changes only what it finds; running it again changes nothing.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/ini_document.h"

namespace core {

// The file operations the settings steps need; the programs pass the real file system, tests a fake.
class SettingsFiles {
public:
    virtual ~SettingsFiles() = default;
    virtual bool Exists(const std::u16string& path) const = 0;
    // Moves a file, creating the target's folder when it is missing; false when nothing moved.
    virtual bool Move(const std::u16string& from, const std::u16string& to) = 0;
};

// Inkover: the single board of [DeskTopBoardForm] becomes a board of the numbered layout ([DeskTopBoard]
// Count, section DeskTopBoard<n>), with its picture "\DeskTopBoard.png" moved to
// "\DeskTopBoard\DeskTopBoard<n>.png"; its Show and IsExist go to [DeskTopBoard]; the old section is
// erased. n is 0 unless boards of the numbered layout exist already, which are kept. An old section that
// had no board (IsExist false and no picture) adds none. True when the old section was found.
bool MigrateDeskTopBoardForm(IniDocument& doc, SettingsFiles& files, std::u16string_view dataFolda);

// [GIFAni]: window 1's keys kept without a number by older files get the number 1 (Left -> Left1); each
// program passes the keys it reads (common::cfg::kInkoverWindowOneKeys, kLoopsterWindowOneKeys).
bool MigrateGIFAniWindowOneKeys(IniDocument& doc, std::span<const std::u16string_view> keys);

// Loopster: an older ToEdgeMode becomes ToEdgeModeX and ToEdgeModeY (sections MoveAnimeData1-5, the
// older per-window layout, and every listed entry), then every unnumbered pattern key of a listed entry
// becomes the key of pattern 0.
bool MigrateMoveAnimeData(IniDocument& doc);

// Inkover: removes history entries whose GIF file no longer exists (or that name none), keeping the others
// in order and renumbered without gaps, and writes ShowedCount. True when an entry was removed.
bool CleanShowedGIFAniHistory(IniDocument& doc, const SettingsFiles& files);

// Everything Inkover does to the file at start, and everything Loopster does.
bool MigrateInkoverSettings(IniDocument& doc, SettingsFiles& files, std::u16string_view dataFolda);
bool MigrateLoopsterSettings(IniDocument& doc);

}  // namespace core
