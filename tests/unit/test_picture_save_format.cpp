/*
 * Tests for saving a picture: the extension a dialog path gets from the chosen filter, which
 * extensions map to a writable format, the extension for the ticked file type, how the compression
 * slider becomes a JPEG quality and a PNG level, and how the filter text is NUL-separated.
 */
#include "core/picture_save_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using core::PictureFormat;

// Each UTF-16 code unit is cast to char, so the ASCII paths used here keep their values for both
// the comparison and the trace text.
std::string Narrow(std::u16string_view s) {
    return std::string(s.begin(), s.end());
}

TEST(SaveDialogPath, BareNameGetsTheExtensionOfTheChosenFilter) {
    struct Case {
        std::u16string chosen;
        int filterIndex;
        std::u16string expected;
    };
    // Index 2 gives .bmp, index 3 gives .png, and 1, 4 and 0 give .jpg. A dot after the last
    // backslash, even a trailing one, counts as an extension and blocks the addition.
    const Case cases[] = {
        {u"C:\\m\\note", 1, u"C:\\m\\note.jpg"},  // all pictures
        {u"C:\\m\\note", 2, u"C:\\m\\note.bmp"},
        {u"C:\\m\\note", 3, u"C:\\m\\note.png"},
        {u"C:\\m\\note", 4, u"C:\\m\\note.jpg"},
        {u"C:\\m\\note", 0, u"C:\\m\\note.jpg"},
        {u"C:\\m\\note.png", 2, u"C:\\m\\note.png"},  // an extension is kept, whatever the filter
        {u"C:\\m\\note.gif", 3, u"C:\\m\\note.gif"},
        {u"C:\\m.d\\note", 3, u"C:\\m.d\\note.png"},  // a dot in a folder is no extension
        {u"C:\\m\\note.", 3, u"C:\\m\\note."},        // a trailing dot is an (empty) extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.chosen) + " #" + std::to_string(c.filterIndex));
        EXPECT_EQ(Narrow(core::SaveDialogPath(c.chosen, c.filterIndex)), Narrow(c.expected));
    }
}

TEST(PictureFormatForPath, OnlyTheThreeExtensionsWriteAFile) {
    struct Case {
        std::u16string path;
        PictureFormat expected;
    };
    // Case is ignored, but only jpg, png and bmp match. jpeg, a bare dot, a dot before the last
    // backslash and a second extension all give None.
    const Case cases[] = {
        {u"a.jpg", PictureFormat::Jpeg},    {u"a.png", PictureFormat::Png},
        {u"a.bmp", PictureFormat::Bmp},     {u"a.JPG", PictureFormat::Jpeg},
        {u"a.Png", PictureFormat::Png},     {u"a.BMP", PictureFormat::Bmp},
        {u"a.jpeg", PictureFormat::None},   {u"a.gif", PictureFormat::None},
        {u"a.", PictureFormat::None},       {u"a", PictureFormat::None},
        {u"x.jpg\\a", PictureFormat::None}, {u"a.jpg.txt", PictureFormat::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.path));
        EXPECT_EQ(core::PictureFormatForPath(c.path), c.expected);
    }
}

TEST(SaveFileExtension, FollowsTheTickedFileTypeWithPngForUnknownValues) {
    EXPECT_EQ(core::SaveFileExtension(0), u".png");
    EXPECT_EQ(core::SaveFileExtension(1), u".jpg");
    EXPECT_EQ(core::SaveFileExtension(2), u".bmp");
    EXPECT_EQ(core::SaveFileExtension(7), u".png");
}

TEST(Compression, JpegQualityAndPngLevelFromTheSlider) {
    struct Case {
        double compression;
        int quality, level;
    };
    // Quality is 100 minus the slider value, clamped to 1..100. The level is a tenth of the slider
    // value, rounded half to even and clamped to 0..9. So 49.5 gives quality 50.5, rounded to 50,
    // and level 4.95, rounded to 5.
    const Case cases[] = {
        {50, 50, 5},   {99, 1, 9},  {0, 100, 0}, {94, 6, 9},  // 9.4 -> 9
        {95, 5, 9},                                           // 9.5 -> 10, capped
        {45, 55, 4},                                          // 4.5 rounds to even
        {55, 45, 6},                                          // 5.5 rounds to even
        {49.5, 50, 5},                                        // 49.5 -> 50 (even)
        {50.5, 50, 5},                                        // 50.5 -> 50 (even)
        {-20, 100, 0}, {250, 1, 9},                           // a damaged setting is clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compression);
        EXPECT_EQ(core::JpegQuality(c.compression), c.quality);
        EXPECT_EQ(core::PngCompressionLevel(c.compression), c.level);
    }
}

}  // namespace

namespace {

TEST(NulSeparatedFilter, PairsSeparatedByNulAndDoublyTerminated) {
    const std::u16string f = core::NulSeparatedFilter(core::kPictureSaveFilter);
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[f.size() - 1], u'\0');
    EXPECT_EQ(f[f.size() - 2], u'\0');
    // Eight strings: four display texts and four patterns, the last pattern "*.jpg".
    std::vector<std::u16string> parts;
    size_t start = 0;
    // The loop stops one short of the end, so the empty string between the two closing NULs is not
    // counted as a ninth part.
    for (size_t i = 0; i + 1 < f.size(); ++i) {
        if (f[i] != u'\0') continue;
        parts.push_back(f.substr(start, i - start));
        start = i + 1;
    }
    ASSERT_EQ(parts.size(), 8u);
    EXPECT_EQ(parts[2], u"ビットマップ(*.bmp)");
    EXPECT_EQ(parts[5], u"*.png");
    EXPECT_EQ(parts[7], u"*.jpg");
}

}  // namespace
