/*
 * Reads, writes and applies wallpaper sets for five GIF windows stored in an INI document. Reading
 * turns each numbered section into a TWPGIFAniData and passes every shown window through InRange.
 * CaptureWPGIFAniData fills a set from the live windows and WriteWPGIFAniDataRecord stores it;
 * Count and ShowNo are written separately. GoneFilesToTell reads the plan that PlanWPGIFAniApply
 * makes for a set. Every window array has six elements, and every loop covers 1..5 only.
 */
#include "core/wp_gif_ani_data.h"

#include <algorithm>

#include "common/config_keys.h"
#include "core/gif_window_size.h"
#include "core/ini_values.h"

namespace core {
namespace {
namespace cfg = common::cfg;
namespace key = common::cfg::key;
using cfg::Numbered;

// How much of a window must stay on the desktop after a repair, so that it can still be grabbed.
constexpr int kOnDesktopMin = 32;
// The 24 colour bits. Every colour that is read, captured or brought into range is masked with
// them.
constexpr std::uint32_t kColorBits = 0x00FFFFFF;

// Keeps `keep` pixels of the window between lo and hi. For a desktop of 0..1920 and a width of
// 200, keep is 32, so a position of 1900 becomes 1888 and -500 becomes -168. Capping keep at hi -
// lo keeps the clamp's lower bound at or below its upper bound. A window narrower than 32 stays
// wholly inside when it fits.
int PlaceInRange(int pos, int size, int lo, int hi) {
    if (hi <= lo) return pos;
    const int keep = std::min({size, kOnDesktopMin, hi - lo});
    return std::clamp(pos, lo - size + keep, hi - keep);
}

// A missing key reads as the default colour. The value is read signed, so a stored -1 becomes
// 0x00FFFFFF after masking.
std::uint32_t ReadColorKey(const IniDocument& doc, std::u16string_view s, std::u16string_view k) {
    return static_cast<std::uint32_t>(
               doc.ReadInteger(s, k, static_cast<std::int32_t>(kWPGIFAniDefaultColor))) &
           kColorBits;
}
}  // namespace

std::u16string WPGIFAniDataSection(int s) {
    return Numbered(cfg::sec::WPGIFAniData, s);
}

TWPGIFAniWindow InRange(TWPGIFAniWindow w, const Rect& desktop) {
    w.MoveAnimeDataNo = std::clamp(w.MoveAnimeDataNo, 0, kMoveAnimePatternCount - 1);
    w.Width = std::clamp(w.Width, 1, kGifWindowMaxClient);
    w.Height = std::clamp(w.Height, 1, kGifWindowMaxClient);
    // Placement comes after the size clamps, since the kept margin depends on the final Width and
    // Height.
    w.Left = PlaceInRange(w.Left, w.Width, desktop.left, desktop.right);
    w.Top = PlaceInRange(w.Top, w.Height, desktop.top, desktop.bottom);
    w.FormColor &= kColorBits;
    return w;
}

std::vector<TWPGIFAniData> ReadWPGIFAniData(const IniDocument& doc, const Rect& desktop) {
    std::vector<TWPGIFAniData> sets;
    const int count = doc.ReadInteger(cfg::sec::WPGIFAniData, key::Count, 0);
    for (int s = 0; s < count; ++s) {
        const std::u16string sec = WPGIFAniDataSection(s);
        // A count of zero or less reads no sets. A section missing before Count is reached ends
        // the list there, so later sections are never read.
        if (!doc.SectionExists(sec)) break;
        TWPGIFAniData set;
        set.WallPaperInfo.FileName = doc.ReadString(sec, key::WPFileName, u"");
        set.WallPaperInfo.FileDateTime = doc.ReadDateTime(sec, key::WPFileDateTime, 0);
        // Only the low 32 bits are stored; they are read back as a signed number and compared as such.
        set.WallPaperInfo.FileSize = doc.ReadInteger(sec, key::WPFileSize, 0);
        set.MoveAnimeFormColor = ReadColorKey(doc, sec, key::MoveAnimeFormColor);
        for (int i = 1; i <= 5; ++i) {
            TWPGIFAniWindow& w = set.Windows[i];
            w.IsShow = doc.ReadBool(sec, Numbered(key::IsShow, i), false);
            // A window that is not shown keeps the struct's defaults for everything but IsShow,
            // and skips InRange.
            if (!w.IsShow) continue;
            w.FileName = doc.ReadString(sec, Numbered(key::FileName, i), u"");
            w.IsMoveAnime = doc.ReadBool(sec, Numbered(key::IsMoveAnime, i), false);
            w.MoveAnimeDataNo = doc.ReadInteger(sec, Numbered(key::MoveAnimeDataNo, i), 0);
            w.Left = doc.ReadInteger(sec, Numbered(key::Left, i), 0);
            w.Top = doc.ReadInteger(sec, Numbered(key::Top, i), 0);
            w.Width = doc.ReadInteger(sec, Numbered(key::Width, i), 0);
            w.Height = doc.ReadInteger(sec, Numbered(key::Height, i), 0);
            w.IsTopMost = doc.ReadBool(sec, Numbered(key::IsTopMost, i), false);
            w.FormColor = ReadColorKey(doc, sec, Numbered(key::FormColor, i));
            w = InRange(w, desktop);
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

int ReadWPGIFAniShowNo(const IniDocument& doc, int count) {
    const int no = doc.ReadInteger(cfg::sec::WPGIFAniData, key::ShowNo, -1);
    return no >= 0 && no < count ? no : -1;
}

void WriteWPGIFAniDataRecord(IniDocument& doc, int s, const TWPGIFAniData& set) {
    const std::u16string sec = WPGIFAniDataSection(s);
    doc.WriteString(sec, key::WPFileName, set.WallPaperInfo.FileName);
    doc.WriteDateTime(sec, key::WPFileDateTime, set.WallPaperInfo.FileDateTime);
    // The size is stored as its low 32 bits read as signed. For example, 3,000,000,000 is written
    // as -1,294,967,296 and still matches through SameWallPaperSize.
    doc.WriteInteger(sec, key::WPFileSize,
                     static_cast<std::int32_t>(static_cast<std::uint32_t>(set.WallPaperInfo.FileSize)));
    doc.WriteInteger(sec, key::MoveAnimeFormColor, static_cast<std::int32_t>(set.MoveAnimeFormColor));
    for (int i = 1; i <= 5; ++i) {
        const TWPGIFAniWindow& w = set.Windows[i];
        doc.WriteBool(sec, Numbered(key::IsShow, i), w.IsShow);
        if (!w.IsShow) continue;
        doc.WriteString(sec, Numbered(key::FileName, i), w.FileName);
        doc.WriteBool(sec, Numbered(key::IsMoveAnime, i), w.IsMoveAnime);
        doc.WriteInteger(sec, Numbered(key::MoveAnimeDataNo, i), w.MoveAnimeDataNo);
        doc.WriteInteger(sec, Numbered(key::Left, i), w.Left);
        doc.WriteInteger(sec, Numbered(key::Top, i), w.Top);
        doc.WriteInteger(sec, Numbered(key::Width, i), w.Width);
        doc.WriteInteger(sec, Numbered(key::Height, i), w.Height);
        doc.WriteBool(sec, Numbered(key::IsTopMost, i), w.IsTopMost);
        doc.WriteInteger(sec, Numbered(key::FormColor, i), static_cast<std::int32_t>(w.FormColor));
    }
}

void WriteWPGIFAniCount(IniDocument& doc, int count) {
    doc.WriteInteger(cfg::sec::WPGIFAniData, key::Count, count);
}

void WriteWPGIFAniShowNo(IniDocument& doc, int showNo) {
    doc.WriteInteger(cfg::sec::WPGIFAniData, key::ShowNo, showNo);
}

void WriteWPGIFAniDateTime(IniDocument& doc, int s, double dateTime) {
    // Only the date-time key is rewritten; the rest of the section stays as it is.
    doc.WriteDateTime(WPGIFAniDataSection(s), key::WPFileDateTime, dateTime);
}

int FindWPGIFAniData(const std::vector<TWPGIFAniData>& sets, const TWallPaperInfo& current) {
    for (std::size_t s = 0; s < sets.size(); ++s)
        if (WallPaperMatches(sets[s].WallPaperInfo, current)) return static_cast<int>(s);
    return -1;
}

void CaptureWPGIFAniData(TWPGIFAniData& set, const std::array<WPGIFAniWindowNow, 6>& windows,
                         std::uint32_t stageColor) {
    set.MoveAnimeFormColor = stageColor & kColorBits;
    for (int i = 1; i <= 5; ++i) {
        const WPGIFAniWindowNow& now = windows[i];
        TWPGIFAniWindow& w = set.Windows[i];
        // A window counts as shown when either the window or its moving picture is visible. A
        // window that is not shown keeps its previous file, bounds and colour.
        w.IsShow = now.windowVisible || now.pictureVisible;
        if (!w.IsShow) continue;
        w.FileName = now.file;
        // A shown window whose own window is hidden can only be visible through its moving
        // picture, so its GIF is recorded as moving.
        w.IsMoveAnime = !now.windowVisible;
        w.MoveAnimeDataNo = now.currentMoveAnimeDataNo;
        w.Left = now.bounds.left;
        w.Top = now.bounds.top;
        w.Width = now.bounds.width();
        w.Height = now.bounds.height();
        w.IsTopMost = now.isTopMost;
        w.FormColor = now.color & kColorBits;
    }
}

std::array<WPGIFAniAction, 6> PlanWPGIFAniApply(
    const TWPGIFAniData& set, const std::function<bool(const std::u16string&)>& fileExists) {
    // The array is value-initialised, so element 0 holds Hide, the first enumerator, and is never
    // changed.
    std::array<WPGIFAniAction, 6> plan{};
    for (int i = 1; i <= 5; ++i) {
        const TWPGIFAniWindow& w = set.Windows[i];
        if (!w.IsShow) {
            plan[i] = WPGIFAniAction::Hide;
        } else {
            // An empty file name counts as missing without calling fileExists. The callback runs
            // at most once per shown window.
            plan[i] = !w.FileName.empty() && fileExists(w.FileName) ? WPGIFAniAction::Load
                                                                    : WPGIFAniAction::FileMissing;
        }
    }
    return plan;
}

std::vector<std::u16string> GoneFilesToTell(const TWPGIFAniData& set,
                                            const std::array<WPGIFAniAction, 6>& plan,
                                            std::vector<std::u16string>& told) {
    std::vector<std::u16string> tell;
    for (int i = 1; i <= 5; ++i) {
        if (plan[i] != WPGIFAniAction::FileMissing) continue;
        const std::u16string& file = set.Windows[i].FileName;
        // `told` is updated before the next window is checked, so two windows missing the same
        // file tell of it only once.
        if (file.empty() || std::find(told.begin(), told.end(), file) != told.end()) continue;
        told.push_back(file);
        tell.push_back(file);
    }
    return tell;
}

bool WPGIFAniWindowMoves(const TWPGIFAniWindow& w, const std::vector<TMoveAnimeData>& moveAnimeData) {
    return w.IsMoveAnime && FindMoveAnimeData(moveAnimeData, w.FileName) >= 0;
}

std::u16string WPChangeShowText(std::u16string_view file, std::uint32_t color, bool moving,
                                std::uint32_t stageColor, bool topMost, int n) {
    std::u16string t = u"WPChangeShow,\"";
    t += file;
    t += u"\",";
    t += FormatIniInteger(static_cast<std::int32_t>(color));
    t += u',';
    // When moving is false the stage-colour field stays empty, leaving two commas in a row. For
    // topmost window 3 the text ends ",,TopMostON,3" after the colour.
    if (moving) t += FormatIniInteger(static_cast<std::int32_t>(stageColor));
    t += u',';
    t += topMost ? u"TopMostON" : u"TopMostOFF";
    t += u',';
    t += FormatIniInteger(n);
    return t;
}

}  // namespace core
