/*
 * Checks CheckGif's verdict on whole GIF files. A file passes when its first frame decodes, even
 * if a later frame is cut short or the trailer is missing. It fails with a specific GifError when
 * the first frame is cut, holds an invalid LZW code, lacks the signature, is empty or declares an
 * oversized screen. Fixtures come from the test encoder, and GifFile::Parse supplies the frame
 * data offsets used to damage them; IsGif is expected to agree with CheckGif's pass or fail.
 */
#include <gtest/gtest.h>

#include "core/gif_codec.h"
#include "tests/unit/gif_test_encoder.h"

using core::CheckGif;
using core::GifError;

namespace {

giftest::Gif TwoFrames() {
    giftest::Gif gif;
    gif.width = 16;
    gif.height = 8;
    gif.globalTable = giftest::Palette(32);
    gif.frames = {giftest::PatternFrame(16, 8, 32, 0), giftest::PatternFrame(16, 8, 32, 1)};
    return gif;
}

TEST(GifCheck, AcceptsFilesWhoseFirstFrameDecodes) {
    const auto good = giftest::Encode(TwoFrames());
    EXPECT_TRUE(core::IsGif(good));
    const auto file = core::GifFile::Parse(good);

    auto damagedSecond = good;
    // Keeps only 5 bytes past the second frame's data offset, so the file ends inside that frame's
    // image data while the first frame stays whole.
    damagedSecond.resize(file.frames[1].dataOffset + 5);
    EXPECT_EQ(CheckGif(damagedSecond), GifError::None) << "later damage is played as far as it goes";

    auto noTrailer = good;
    // Drops only the final byte, so every frame's data is intact but the file ends without its
    // closing byte.
    noTrailer.pop_back();
    EXPECT_EQ(CheckGif(noTrailer), GifError::None);
}

TEST(GifCheck, RejectsFilesWhoseFirstFrameDoesNotDecode) {
    const auto good = giftest::Encode(TwoFrames());
    const auto file = core::GifFile::Parse(good);
    const std::size_t data = file.frames[0].dataOffset;

    auto cutFirst = good;
    cutFirst.resize(data + 10);
    auto badCode = good;
    // Clear code (32) then a code far beyond the table, in 6-bit codes: 32 | 63 << 6.
    badCode[data + 1] = 32 | (63 << 6 & 0xC0);
    // Codes are packed from the least significant bit, so the low two bits of 63 fill the top of
    // the first byte and the other four, 63 >> 2 = 15, start the next one.
    badCode[data + 2] = 63 >> 2;
    std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};

    const std::pair<std::vector<std::uint8_t>, GifError> cases[] = {
        {cutFirst, GifError::Truncated},
        {badCode, GifError::LzwInvalidCode},
        {text, GifError::BadSignature},
        {{}, GifError::Truncated},
    };
    for (const auto& [bytes, error] : cases) {
        EXPECT_EQ(CheckGif(bytes), error) << core::GifErrorMessage(error);
        EXPECT_FALSE(core::IsGif(bytes));
    }
}

TEST(GifCheck, RejectsScreensBeyondTheLimit) {
    giftest::Gif gif = TwoFrames();
    gif.width = 5000;
    gif.height = 5000;
    // The frames stay 16 by 8, so the rejection comes from the 5000 by 5000 logical screen alone.
    EXPECT_EQ(CheckGif(giftest::Encode(gif)), GifError::TooLarge);
}

}  // namespace
