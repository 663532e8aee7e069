// The settings dialog's list of desktop boards: which picture stands for a tied wallpaper, untying one of a
// board's wallpapers, and taking a renumbered board list over into the settings file as it is now.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ini_document.h"
#include "core/wallpaper_identity.h"

namespace core {

// What a tied wallpaper's thumbnail shows.
enum class WallPaperPreview {
    NoFile,    // the placeholder picture: the file is gone or is no longer the picture that was tied
    Load,      // the file itself
    LoadCopy,  // a copy with a picture extension (the system's "TranscodedWallpaper" has none)
};
// `currentSize` is the file's size now, or nothing when it does not exist.
WallPaperPreview ChooseWallPaperPreview(std::u16string_view path, std::optional<std::int64_t> currentSize,
                                        std::int64_t recordedSize);

// Removes record k of board n's tied wallpapers (the later ones move down by one) and rewrites the board's
// WallPaperInfoCount and numbered keys in `doc`, the keys left over at the end deleted. False (nothing
// changed) when there is no record k.
bool UntieWallPaper(IniDocument& doc, int n, std::vector<TWallPaperInfo>& list, int k);

// Takes the board keys of `from` ([DeskTopBoard] IsExist, Count and ShowBoardNo, and the sections
// DeskTopBoard0 .. DeskTopBoard<sections - 1> whole, erased where `from` has none) into `to`, leaving
// every other key of `to` as it is.
void CopyBoardSections(const IniDocument& from, IniDocument& to, int sections);

// The top of the hovered wallpaper's name box: level with the pointer, but kept `margin` above `bottom`.
int WallPaperNameTop(int pointerY, int boxHeight, int bottom, int margin);

}  // namespace core
