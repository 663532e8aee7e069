// Wallpaper sets of Loopster: what the five GIF windows show (files, places, sizes, topmost, colour keys and
// whether and how the GIFs move), tied to one wallpaper and shown again whenever that wallpaper returns.
// Stored as [WPGIFAniData] Count and ShowNo, and one section WPGIFAniData<s> per set holding the wallpaper's
// identity, the stage's colour and, per window i, IsShow<i> and only for shown windows their other keys.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry.h"
#include "core/ini_document.h"
#include "core/move_anime_data.h"
#include "core/wallpaper_identity.h"

namespace core {

// Loopster's default colour key, also the stage's (0x00BBGGRR blue).
inline constexpr std::uint32_t kWPGIFAniDefaultColor = 16711680;

// What one GIF window shows in a set.
struct TWPGIFAniWindow {
    std::u16string FileName;
    bool IsShow = false;                           // shown, in its window or moving
    bool IsMoveAnime = false;                      // its GIF moves on the stage
    int MoveAnimeDataNo = 0;                       // the pattern 0..4 of its file's moving-animation record
    int Left = 0, Top = 0, Width = 0, Height = 0;  // outer bounds (a moving GIF's window before it moved)
    bool IsTopMost = false;
    std::uint32_t FormColor = kWPGIFAniDefaultColor;
    friend bool operator==(const TWPGIFAniWindow&, const TWPGIFAniWindow&) = default;
};

struct TWPGIFAniData {
    TWallPaperInfo WallPaperInfo;
    std::array<TWPGIFAniWindow, 6> Windows{};  // by window number 1..5; element 0 unused
    std::uint32_t MoveAnimeFormColor = kWPGIFAniDefaultColor;
    friend bool operator==(const TWPGIFAniData&, const TWPGIFAniData&) = default;
};

// The name of set s's section.
std::u16string WPGIFAniDataSection(int s);

// A window's keys as an edited file may leave them, brought into range: the pattern number into 0..4, the
// size into 1..kGifWindowMaxClient, and the place so that part of the window lies on `desktop`; colours
// keep their 24 colour bits.
TWPGIFAniWindow InRange(TWPGIFAniWindow w, const Rect& desktop);

// Every set listed by [WPGIFAniData] Count, in range for `desktop`. Sets are numbered without gaps: a count
// beyond the sections present ends at the first missing one; a negative count reads as none.
std::vector<TWPGIFAniData> ReadWPGIFAniData(const IniDocument& doc, const Rect& desktop);
// [WPGIFAniData] ShowNo, -1 when missing or not the number of one of `count` sets.
int ReadWPGIFAniShowNo(const IniDocument& doc, int count);

// Set s's section: the wallpaper's keys (its size as the low 32 bits), the stage's colour, IsShow<i> of
// every window and the other keys of shown windows only; the keys of windows not shown stay as they are.
void WriteWPGIFAniDataRecord(IniDocument& doc, int s, const TWPGIFAniData& set);
void WriteWPGIFAniCount(IniDocument& doc, int count);
void WriteWPGIFAniShowNo(IniDocument& doc, int showNo);
// The refreshed date-time of set s's wallpaper.
void WriteWPGIFAniDateTime(IniDocument& doc, int s, double dateTime);

// The first set tied to `current` (path and size, WallPaperMatches), or -1.
int FindWPGIFAniData(const std::vector<TWPGIFAniData>& sets, const TWallPaperInfo& current);

// A GIF window as it stands when a set is captured.
struct WPGIFAniWindowNow {
    bool windowVisible = false;
    bool pictureVisible = false;  // its GIF moves on the stage
    std::u16string file;
    int currentMoveAnimeDataNo = 0;
    Rect bounds;  // outer bounds of the window (unchanged while its GIF moves)
    bool isTopMost = false;
    std::uint32_t color = kWPGIFAniDefaultColor;
};

// Fills `set` from the windows (1..5) and the stage's colour. Windows not shown keep their old values
// apart from IsShow.
void CaptureWPGIFAniData(TWPGIFAniData& set, const std::array<WPGIFAniWindowNow, 6>& windows,
                         std::uint32_t stageColor);

// What applying a set does with window i.
enum class WPGIFAniAction {
    Hide,         // not shown in the set: hidden with its picture
    Load,         // its file is loaded into it at the set's bounds and shown
    FileMissing,  // shown in the set but its file is gone: the window is left as it is
};
std::array<WPGIFAniAction, 6> PlanWPGIFAniApply(const TWPGIFAniData& set,
                                                const std::function<bool(const std::u16string&)>& fileExists);

// The gone files of an application (windows planned FileMissing, a window without a file name has nothing
// to tell) that were not told of before, each once;
// they join `told`, so that a set applied again does not tell of them again.
std::vector<std::u16string> GoneFilesToTell(const TWPGIFAniData& set,
                                            const std::array<WPGIFAniAction, 6>& plan,
                                            std::vector<std::u16string>& told);

// A loaded window of the set moves again when the set says so and its file has a moving-animation record.
bool WPGIFAniWindowMoves(const TWPGIFAniWindow& w, const std::vector<TMoveAnimeData>& moveAnimeData);

// The notification that a set put a GIF into window n: "WPChangeShow", the file in double quotes, the
// colour, the stage's colour when the GIF moves (else empty), "TopMostON" or "TopMostOFF", and n.
std::u16string WPChangeShowText(std::u16string_view file, std::uint32_t color, bool moving,
                                std::uint32_t stageColor, bool topMost, int n);

}  // namespace core
