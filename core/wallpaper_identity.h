// Which wallpaper is on the desktop: its path, last-write time and size. Boards (and Loopster's GIF
// sets) are tied to wallpapers by this identity, so that a picture reached through the system's shared
// "TranscodedWallpaper" copy still tells one wallpaper from another by its size.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct TWallPaperInfo {
    std::u16string FileName;  // the full path
    double FileDateTime = 0;  // last-write time as a date-time (days since 1899-12-30)
    std::int64_t FileSize = 0;
    friend bool operator==(const TWallPaperInfo&, const TWallPaperInfo&) = default;
};

// A path the file system could open as a file: not empty, shorter than 260 characters, no control
// characters and none of < > " | ? *, and a colon only as a drive letter's.
bool IsUsableWallPaperPath(std::u16string_view path);

// The identity counts only with a usable path, a date-time after 0 and a size after 0. This is the rule for
// following the wallpaper (applying what is tied to it).
bool IsValidWallPaper(const TWallPaperInfo& current);

// The looser rule for tying and untying: a usable path, and a date-time and a size other than 0.
bool IsValidWallPaperForTying(const TWallPaperInfo& current);

// The settings file keeps a wallpaper's size as its low 32 bits (read back signed by one reader, unsigned
// by another), so sizes are compared by those bits alone: a wallpaper over 2 GiB still matches its record.
bool SameWallPaperSize(std::int64_t stored, std::int64_t current);

// A tied record is the current wallpaper when its path is the same (exactly, case included) and its size
// is the same (SameWallPaperSize); the date-time is never compared.
bool WallPaperMatches(const TWallPaperInfo& record, const TWallPaperInfo& current);

// The first record of `records` matching `current`, or -1.
int FindMatchingWallPaper(const std::vector<TWallPaperInfo>& records, const TWallPaperInfo& current);

}  // namespace core
