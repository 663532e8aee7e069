// How a saved memo picture is written: the save dialog's filter, the extension a bare name gets, the
// format an extension selects, and the encoder settings from the compression slider.
#pragma once
#include <string>
#include <string_view>

namespace core {

enum class PictureFormat { None, Bmp, Png, Jpeg };

// The save dialog's filter, "|"-separated as display text and pattern pairs.
inline constexpr std::u16string_view kPictureSaveFilter =
    u"ピクチャファイル(*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg|ビットマップ(*.bmp)|*.bmp|PNGファイル(*.png)|*."
    u"png|"
    u"JPEGファイル(*.jpg)|*.jpg";

// A "|"-separated filter as the system's file dialogs take it: NUL-separated, ending in two NULs.
std::u16string NulSeparatedFilter(std::u16string_view filter);

// The extension of the last path component, from its last "." on ("" when it has none).
std::u16string_view FileExtension(std::u16string_view path);

// The dialog's chosen path, with an extension appended by the 1-based filter index when it has none:
// 1 ".jpg", 2 ".bmp", 3 ".png", any other ".jpg".
std::u16string SaveDialogPath(std::u16string_view chosen, int filterIndex);

// The format an extension selects: ".bmp", ".png" and ".jpg" in any letter case (Windows file names ignore
// case); every other extension, ".jpeg" included, writes nothing.
PictureFormat PictureFormatForPath(std::u16string_view path);

// The extension for the designated folder from the ticked file type (0 png, 1 jpg, 2 bmp; others png).
std::u16string_view SaveFileExtension(int saveFileExt);

// Encoder settings from the compression slider (0..99; values outside are clamped, NaN counts as 50):
// JPEG quality 100 - R(compression), PNG level R(compression / 10) at most 9, R rounding half to even.
int JpegQuality(double compression);
int PngCompressionLevel(double compression);

}  // namespace core
