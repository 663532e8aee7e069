// The texts of the channel between Inkover and Loopster, in both directions.
#pragma once
#include <string_view>

namespace common::channel {

// Inkover -> Loopster (WM_SETTEXT to the edit with control id 1000 in the "TLoopsterForm" window).
inline constexpr std::u16string_view Show = u"Show";
// These are the very texts sent, so spellings such as "Conection" and the mixed
// "WallPaper"/"Wallpaper" stay as written; changing one changes what goes over the channel.
inline constexpr std::u16string_view Hide = u"Hide";
inline constexpr std::u16string_view Close = u"Close";
inline constexpr std::u16string_view TopMostON = u"TopMostON";
inline constexpr std::u16string_view TopMostOFF = u"TopMostOFF";
// On and off are two separate texts, not one text with an argument.
inline constexpr std::u16string_view AllGIFTransparentON = u"AllGIFTransparentON";
inline constexpr std::u16string_view AllGIFTransparentOFF = u"AllGIFTransparentOFF";
inline constexpr std::u16string_view Delete = u"Delete";
inline constexpr std::u16string_view PopupMenuShow = u"PopupMenuShow";
inline constexpr std::u16string_view InkoveringStart = u"InkoveringStart";
inline constexpr std::u16string_view InkoveringStop = u"InkoveringStop";
inline constexpr std::u16string_view MenuChangeGIFAniByWallPaper_Changed = u"MenuChangeGIFAniByWallPaper_Changed";
inline constexpr std::u16string_view MenuHideGIFAniOnNoConection_Changed = u"MenuHideGIFAniOnNoConection_Changed";
inline constexpr std::u16string_view ConectGIFAniToWallPaper = u"ConectGIFAniToWallPaper";
inline constexpr std::u16string_view NotConectGIFAniToWallpaper = u"NotConectGIFAniToWallpaper";
inline constexpr std::u16string_view StopMoveAnime = u"StopMoveAnime";
inline constexpr std::u16string_view MenuNoTopMostOnConection_Changed = u"MenuNoTopMostOnConection_Changed";
inline constexpr std::u16string_view PanelSosaShow = u"PanelSosaShow";
inline constexpr std::u16string_view PanelSosaClose = u"PanelSosaClose";
inline constexpr std::u16string_view MovingAnimeTopMostChange = u"MovingAnimeTopMostChange";
inline constexpr std::u16string_view DownloadPrefix = u"DL";

// Loopster -> Inkover (WM_COPYDATA, dwData 1234, to the window titled "設定-Inkover").
inline constexpr unsigned long kCopyDataId = 1234;
// The target is identified by this exact title, so it has to match that window's caption character
// for character.
inline constexpr std::u16string_view ReceiverTitle = u"設定-Inkover";
// The 1000 named in the Inkover -> Loopster comment above.
inline constexpr int kCommandEditId = 1000;
// 16711680 is 0x00FF0000: in 0x00BBGGRR order only the blue byte is set; the same value as
// cfg::kDefaultLoopsterColor.
inline constexpr unsigned kDefaultColorKey = 16711680;  // blue, 0x00BBGGRR

}  // namespace common::channel
