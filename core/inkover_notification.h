// Inkover's reading of the notifications Loopster sends to the settings window by WM_COPYDATA, and what
// each one does to Inkover's mirror of Loopster's windows. The text comes from another process: it is read
// within the message's byte count and every number in it is checked before use.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/showed_gif_history.h"

namespace core {

// The text of a WM_COPYDATA block of `size` bytes: UTF-16LE code units up to the first NUL or the end of
// the block, never past it (an odd last byte is dropped).
std::u16string CopyDataText(const void* data, std::size_t size);

// The table rows, in the order they are tested; the first match decides.
enum class InkoverNotificationKind {
    None,  // empty text
    TopMost,
    Hide,
    ShowShowedGIFAni,
    TransparentColor,  // "CL"
    MenuChangeGIFAniByWallPaper_Changed,
    MenuHideGIFAniOnNoConection_Changed,
    MenuNoTopMostOnConection_Changed,
    StartSetMoveAnime,
    StopSetMoveAnime,
    FullScreenFormColor,
    MovingAnimeTopMostChange,
    WPChangeShow,
    Downloaded,  // "DL"
    FileShown,   // any other text
};

struct InkoverNotification {
    InkoverNotificationKind kind = InkoverNotificationKind::None;
    // False when the row matched but its window number is out of range: the text then changes nothing.
    bool accepted = false;
    // The window number: the text's last character as a digit, else the row's default (0; -1 for "Hide").
    int n = 0;
    std::u16string file;      // WPChangeShow, Downloaded, FileShown
    std::uint32_t color = 0;  // TransparentColor, WPChangeShow (0x00BBGGRR)
    bool moving = false;      // WPChangeShow: the GIF moves on the full-screen form
    bool topMost = false;     // WPChangeShow: the window is topmost
};

InkoverNotification ParseInkoverNotification(std::u16string_view text);

// Fields of a comma-separated text; a field that begins with a double quote runs to its closing quote
// (commas and spaces inside are kept, a doubled quote stands for one) and loses the quotes.
std::vector<std::u16string> SplitQuotedCommaText(std::u16string_view text);

// The part of `TIconForm` that mirrors Loopster's windows; index 0 of the check arrays is "すべて" (all).
struct LoopsterMirror {
    std::array<std::u16string, 6> gifAniFile;  // 1..5
    std::array<std::uint32_t, 6> gifAniTransparentColor{0, 16711680, 16711680, 16711680, 16711680, 16711680};
    std::array<bool, 6> showChecked{};
    std::array<bool, 6> topMostChecked{};
    std::vector<ShowedGIFAniData> history;
};

// Item 0 checked exactly when items 1..5 all are.
void RestoreAllItemRule(std::array<bool, 6>& items);

// Menu toggles a notification asks for, run as internal calls (nothing is sent back to Loopster).
enum class MirrorToggle {
    None,
    ChangeGIFAniByWallPaper,
    HideGIFAniOnNoConection,
    NoTopMostOnConection,
    TopMostMoveAnime,
};

// What the form does after the mirror has been updated.
struct NotificationActions {
    int clickTopMostItem = 0;  // act as a click on topmost item No n (toggles it and answers Loopster)
    bool openShowedGIFAniPage = false;
    int writeShowedTransparentColor = -1;  // history index whose colour goes to the settings file
    MirrorToggle toggle = MirrorToggle::None;
    int aniFormTopMost = 0;  // apply the z-order of window n
    bool processMessages = false;
    bool takeDownloadedFromClipboard = false;  // record the clipboard text and disable the copied-link item
    int addShowedGIFAni = 0;                   // add gifAniFile[n] to the history for window n
};

// Applies one notification to the mirror and says what else the form has to do.
NotificationActions ApplyInkoverNotification(const InkoverNotification& c, LoopsterMirror& m);

}  // namespace core
