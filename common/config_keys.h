// Section and key names of "Config.ini", shared by Inkover and Loopster.
//
// One-value settings have a section of their own with the single key `Value`. Lists are a count plus
// keys or sections numbered without gaps: the number follows the name in decimal (Numbered).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace common::cfg {

using NameView = std::u16string_view;

// Every reader and writer of "Config.ini", in both programs, holds this mutex for the whole of its access.
inline constexpr NameView kConfigMutexName = u"Local\\QuillhavenInkoverConfig";

// Loopster's default colour key and history colour (0x00BBGGRR blue).
inline constexpr std::int32_t kDefaultLoopsterColor = 16711680;

// "Showed" + 3 -> "Showed3".
inline std::u16string Numbered(NameView base, int n) {
    std::u16string digits;
    std::uint32_t v = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v != 0);
    if (n < 0) digits.insert(digits.begin(), u'-');
    return std::u16string(base) + digits;
}

namespace sec {
// Inkover.
inline constexpr NameView IsSavedOnEnd = u"IsSavedOnEnd";
inline constexpr NameView Memo = u"Memo";
inline constexpr NameView AWIconFormPosX = u"AWIconFormPosX";
inline constexpr NameView NoMoveWindow = u"NoMoveWindow";
inline constexpr NameView AWIconNoShow = u"AWIconNoShow";
inline constexpr NameView EnableScrooll = u"EnableScrooll";
inline constexpr NameView NoMemoClear = u"NoMemoClear";
inline constexpr NameView MainKey = u"MainKey";
inline constexpr NameView SubKey = u"SubKey";
inline constexpr NameView Stanp = u"Stanp";
inline constexpr NameView DeskTopBoard = u"DeskTopBoard";          // also the base of the per-board sections
inline constexpr NameView DeskTopBoardForm = u"DeskTopBoardForm";  // older single-board layout
// Both programs.
inline constexpr NameView GIFAni = u"GIFAni";
// Loopster.
inline constexpr NameView MoveAnimeData = u"MoveAnimeData";  // also the base of the per-entry sections
inline constexpr NameView WPGIFAniData = u"WPGIFAniData";    // also the base of the per-set sections
inline constexpr NameView NoShowChangeFullScreenFormColorByClickPointMsg =
    u"NoShowChangeFullScreenFormColorByClickPointMsg";
inline constexpr NameView NoShowChangeGIFFormColorByClickPointMsg =
    u"NoShowChangeGIFFormColorByClickPointMsg";
inline constexpr NameView IsHideSosaPanelByMouse = u"IsHideSosaPanelByMouse";
}  // namespace sec

namespace key {
inline constexpr NameView Value = u"Value";
// [Memo]
inline constexpr NameView Color = u"Color";
inline constexpr NameView Width = u"Width";
inline constexpr NameView IsMarker = u"IsMarker";
inline constexpr NameView SaveFolda = u"SaveFolda";
inline constexpr NameView SaveFileExt = u"SaveFileExt";
inline constexpr NameView CompressionValue = u"CompressionValue";
inline constexpr NameView SaveFileNameMode = u"SaveFileNameMode";
// [MainKey], [SubKey]
inline constexpr NameView Key = u"Key";
inline constexpr NameView Name = u"Name";
// Counts: [Stanp], [DeskTopBoard], [MoveAnimeData], [WPGIFAniData]
inline constexpr NameView Count = u"Count";
// [DeskTopBoard] (and the older [DeskTopBoardForm])
inline constexpr NameView IsExist = u"IsExist";
inline constexpr NameView ShowBoardNo = u"ShowBoardNo";
inline constexpr NameView Show = u"Show";  // also numbered in [GIFAni]
inline constexpr NameView ChangeByWallPaper = u"ChangeByWallPaper";
inline constexpr NameView HideOnNoConection = u"HideOnNoConection";
// [DeskTopBoard<n>], and numbered per GIF window in [GIFAni] and [WPGIFAniData<s>]
inline constexpr NameView Left = u"Left";
inline constexpr NameView Top = u"Top";
inline constexpr NameView Height = u"Height";
inline constexpr NameView RotationAngle = u"RotationAngle";
inline constexpr NameView WallPaperInfoCount = u"WallPaperInfoCount";
inline constexpr NameView WallPaperFileName = u"WallPaperFileName";
inline constexpr NameView WallPaperFileDateTime = u"WallPaperFileDateTime";
inline constexpr NameView WallPaperFileSize = u"WallPaperFileSize";
// [GIFAni]
inline constexpr NameView TopMost = u"TopMost";
inline constexpr NameView FileName = u"FileName";  // also in [MoveAnimeData<a>] and [WPGIFAniData<s>]
inline constexpr NameView IsMove = u"IsMove";
inline constexpr NameView PanelSosaX = u"PanelSosaX";
inline constexpr NameView PanelSosaY = u"PanelSosaY";
inline constexpr NameView ShowedCount = u"ShowedCount";
inline constexpr NameView Showed = u"Showed";
inline constexpr NameView ShowedTransparentColor = u"ShowedTransparentColor";
inline constexpr NameView IsAllGIFTransparent = u"IsAllGIFTransparent";
inline constexpr NameView NoTopMostOnConection = u"NoTopMostOnConection";
// [MoveAnimeData<a>], numbered per pattern 0-4
inline constexpr NameView dx = u"dx";
inline constexpr NameView dy = u"dy";
inline constexpr NameView ToEdgeMode = u"ToEdgeMode";  // older: one mode for both axes
inline constexpr NameView ToEdgeModeX = u"ToEdgeModeX";
inline constexpr NameView ToEdgeModeY = u"ToEdgeModeY";
inline constexpr NameView RandomX = u"RandomX";
inline constexpr NameView RandomY = u"RandomY";
inline constexpr NameView RandomXMini = u"RandomXMini";
inline constexpr NameView RandomXMax = u"RandomXMax";
inline constexpr NameView RandomYMini = u"RandomYMini";
inline constexpr NameView RandomYMax = u"RandomYMax";
inline constexpr NameView IsMoveRect = u"IsMoveRect";
inline constexpr NameView MoveRect_Left = u"MoveRect_Left";
inline constexpr NameView MoveRect_Top = u"MoveRect_Top";
inline constexpr NameView MoveRect_Right = u"MoveRect_Right";
inline constexpr NameView MoveRect_Bottom = u"MoveRect_Bottom";
// [WPGIFAniData] and [WPGIFAniData<s>]
inline constexpr NameView ShowNo = u"ShowNo";
inline constexpr NameView WPFileName = u"WPFileName";
inline constexpr NameView WPFileDateTime = u"WPFileDateTime";
inline constexpr NameView WPFileSize = u"WPFileSize";
inline constexpr NameView MoveAnimeFormColor = u"MoveAnimeFormColor";
inline constexpr NameView IsShow = u"IsShow";
inline constexpr NameView IsMoveAnime = u"IsMoveAnime";
inline constexpr NameView MoveAnimeDataNo = u"MoveAnimeDataNo";
inline constexpr NameView IsTopMost = u"IsTopMost";
inline constexpr NameView FormColor = u"FormColor";
}  // namespace key

// The keys of one shown-GIF history entry, numbered by entry.
inline constexpr std::array<NameView, 2> kShowedEntryKeys = {key::Showed, key::ShowedTransparentColor};
// The keys of one wallpaper tied to a board, numbered by record.
inline constexpr std::array<NameView, 3> kWallPaperInfoKeys = {
    key::WallPaperFileName, key::WallPaperFileDateTime, key::WallPaperFileSize};
// The fifteen keys of one moving-animation pattern, numbered by pattern 0-4.
inline constexpr std::array<NameView, 15> kMoveAnimePatternKeys = {key::dx,
                                                                   key::dy,
                                                                   key::ToEdgeModeX,
                                                                   key::ToEdgeModeY,
                                                                   key::RandomX,
                                                                   key::RandomY,
                                                                   key::RandomXMini,
                                                                   key::RandomXMax,
                                                                   key::RandomYMini,
                                                                   key::RandomYMax,
                                                                   key::IsMoveRect,
                                                                   key::MoveRect_Left,
                                                                   key::MoveRect_Top,
                                                                   key::MoveRect_Right,
                                                                   key::MoveRect_Bottom};
// GIF window 1's keys as older files kept them, without the window number: Loopster's full set and the
// part Inkover itself reads.
inline constexpr std::array<NameView, 7> kLoopsterWindowOneKeys = {
    key::Left, key::Top, key::Width, key::Height, key::FileName, key::Show, key::TopMost};
inline constexpr std::array<NameView, 3> kInkoverWindowOneKeys = {key::FileName, key::Show, key::TopMost};

}  // namespace common::cfg
