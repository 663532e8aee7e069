// Inkover's remote control of Loopster: the state of the "アニメーションGIF" submenu when the main menu
// opens, and the shown-GIF history's bookkeeping when a file is shown.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/showed_gif_history.h"

namespace core {

// What the submenu's state depends on; index 0 of the arrays is unused.
struct GIFAniMenuInput {
    std::array<bool, 6> showChecked{};    // "表示" No1..No5
    std::array<bool, 6> windowVisible{};  // Loopster's GIF window No n is on screen
    bool fullScreenVisible = false;       // the moving-animation stage
    bool panelVisible = false;            // the moving-animation control panel
    bool panelIconic = false;
    bool changeByWallPaperChecked = false;
    std::u16string_view clipboardText;
    std::u16string_view downLoadedGIFFile;
};

struct GIFAniMenuState {
    bool showCopyGIF = false;
    std::array<bool, 6> topMostEnabled{};  // 0: "すべて", enabled when any of 1..5 is
    bool hideOnNoConection = false;
    bool conectWallPaper = false;  // both link items
    bool panelSosaEnabled = false;
    bool panelSosaChecked = false;
    bool topMostMoveAnime = false;
    std::array<bool, 6> stopMoveAnime{};  // 0: the submenu and its "すべて"
    // Items that show the first frame of window n's file (when that file exists).
    std::array<bool, 6> changePicture{};    // "エクスプローラから表示"
    std::array<bool, 6> showCopyPicture{};  // "コピーされたリンク先アニメーションGIFを表示"
    std::array<bool, 6> stopMovePicture{};  // "移動アニメーションの停止"
};

GIFAniMenuState GIFAniMenuStateOf(const GIFAniMenuInput& in);

// A file shown in a window joins the history once: an entry with exactly this name keeps its place and
// its colour, which the window adopts; a new entry starts with the default colour.
struct ShowedGIFAniAdd {
    std::size_t index = 0;    // the entry of the file
    bool added = false;       // a new entry was appended (its keys are to be written)
    std::uint32_t color = 0;  // the colour the window takes
};
ShowedGIFAniAdd AddShowedGIFAni(std::vector<ShowedGIFAniData>& history, std::u16string_view file);

}  // namespace core
