// Loopster's reading of one command text sent by Inkover: which command it is and its arguments.
#pragma once
#include <string>
#include <string_view>

namespace core {

enum class LoopsterCommandKind {
    None,  // empty text
    Show,
    Hide,
    Close,
    TopMostON,
    TopMostOFF,
    AllGIFTransparentON,
    AllGIFTransparentOFF,
    Delete,
    PopupMenuShow,
    InkoveringStart,
    InkoveringStop,
    MenuChangeGIFAniByWallPaper_Changed,
    MenuHideGIFAniOnNoConection_Changed,
    ConectGIFAniToWallPaper,
    NotConectGIFAniToWallpaper,
    StopMoveAnime,
    MenuNoTopMostOnConection_Changed,
    PanelSosaShow,
    PanelSosaClose,
    MovingAnimeTopMostChange,
    File,  // file + "," + colour + "," + N, or "DL" + the same
};

struct LoopsterCommand {
    LoopsterCommandKind kind = LoopsterCommandKind::None;
    // The window number from the text's last character, or the command's default when it is no digit.
    int n = 0;
    // File commands only.
    std::u16string file;
    bool isDownload = false;
    bool hasComma = false;  // without a comma a file command does nothing
    unsigned color = 0;
};

// Tests the text against the command table in order; the first match decides.
LoopsterCommand ParseLoopsterCommand(std::u16string_view text);

// The integer the text holds (optional minus sign, decimal digits, nothing else), or the default.
long long ParseDecimalOr(std::u16string_view text, long long fallback);

}  // namespace core
