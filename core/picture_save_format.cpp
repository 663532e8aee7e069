/*
 * Turns save-dialog choices into a path and format, and the compression slider into encoder
 * settings. Extensions are taken from the last path component and compared by ASCII letter case
 * only. The slider value is clamped to 0..99 before both encoder mappings.
 */
#include "core/picture_save_format.h"

#include <cmath>

#include "core/round_half_even.h"

namespace core {

namespace {
double ClampCompression(double c) {
    // NaN fails every comparison, so it must be caught before the clamp.
    if (std::isnan(c)) return 50.0;
    return c < 0.0 ? 0.0 : (c > 99.0 ? 99.0 : c);
}

bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

// For example, "a|b" becomes "a", NUL, "b", NUL, NUL.
std::u16string NulSeparatedFilter(std::u16string_view filter) {
    std::u16string s(filter);
    for (char16_t& c : s)
        if (c == u'|') c = u'\0';
    s.push_back(u'\0');
    s.push_back(u'\0');
    return s;
}

std::u16string_view FileExtension(std::u16string_view path) {
    const size_t pos = path.find_last_of(u".\\/:");
    // A dot in a folder name does not count: for "dir.x\name" the last match is the backslash,
    // which gives "".
    if (pos == std::u16string_view::npos || path[pos] != u'.') return {};
    return path.substr(pos);
}

std::u16string SaveDialogPath(std::u16string_view chosen, int filterIndex) {
    std::u16string path(chosen);
    // A chosen name that already has any extension, even an unknown one, is kept as typed.
    if (!FileExtension(path).empty()) return path;
    switch (filterIndex) {
        case 2:
            return path + u".bmp";
        case 3:
            return path + u".png";
        default:
            return path + u".jpg";
    }
}

PictureFormat PictureFormatForPath(std::u16string_view path) {
    const std::u16string_view ext = FileExtension(path);
    if (EqualsAsciiNoCase(ext, u".jpg")) return PictureFormat::Jpeg;
    if (EqualsAsciiNoCase(ext, u".png")) return PictureFormat::Png;
    if (EqualsAsciiNoCase(ext, u".bmp")) return PictureFormat::Bmp;
    return PictureFormat::None;
}

std::u16string_view SaveFileExtension(int saveFileExt) {
    switch (saveFileExt) {
        case 1:
            return u".jpg";
        case 2:
            return u".bmp";
        default:
            return u".png";
    }
}

int JpegQuality(double compression) {
    // For example, 45.5 rounds to 46 (half to even), giving quality 54.
    return 100 - static_cast<int>(RoundHalfEven(ClampCompression(compression)));
}

int PngCompressionLevel(double compression) {
    // For example, 85 gives 8.5, which rounds to 8; 99 gives 9.9, which rounds to 10 and is capped
    // at 9.
    const int level = static_cast<int>(RoundHalfEven(ClampCompression(compression) / 10.0));
    return level > 9 ? 9 : level;
}

}  // namespace core
