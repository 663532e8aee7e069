/*
 * Tests GifFrameDecoder's row-by-row output: the interlaced row mapping GifInterlacedRow, rows
 * delivered in stored order with their display y, frames with no rows, and image data that ends
 * early. Each test encodes a fixture with the test encoder and indexes it with GifFile::Parse. It
 * then calls Start on one frame, calls Next until it returns false, and reads error() last.
 */
#include <gtest/gtest.h>

#include "core/gif_frame_decoder.h"
#include "tests/unit/gif_test_encoder.h"
#include "tests/unit/gif_test_support.h"

using core::GifError;

namespace {

TEST(GifFrameDecoder, InterlacedPassOrder) {
    // Interlaced rows are stored as every 8th from 0, every 8th from 4, every 4th from 2, then
    // every 2nd from 1; for height 12 that gives 0, 8, then 4, then 2, 6, 10, then the odd rows.
    const std::pair<int, std::vector<int>> cases[] = {
        {1, {0}},
        {2, {0, 1}},
        {3, {0, 2, 1}},
        {5, {0, 4, 2, 1, 3}},
        {9, {0, 8, 4, 2, 6, 1, 3, 5, 7}},
        {12, {0, 8, 4, 2, 6, 10, 1, 3, 5, 7, 9, 11}},
    };
    for (const auto& [height, rows] : cases) {
        std::vector<int> got;
        for (int r = 0; r < height; ++r) got.push_back(core::GifInterlacedRow(r, height));
        EXPECT_EQ(got, rows) << "height " << height;
    }
}

giftest::Gif OneFrame(giftest::Frame frame) {
    giftest::Gif gif;
    gif.width = frame.width ? frame.width : 1;
    gif.height = frame.height ? frame.height : 1;
    gif.globalTable = giftest::Palette(16);
    gif.frames = {std::move(frame)};
    return gif;
}

TEST(GifFrameDecoder, RowsComeInStoredOrderWithTheirPlace) {
    auto frame = giftest::PatternFrame(5, 11, 16);
    frame.interlaced = true;
    const auto bytes = giftest::Encode(OneFrame(frame));
    const auto file = core::GifFile::Parse(bytes);
    core::GifFrameDecoder decoder;
    decoder.Start(bytes, file.frames[0]);
    core::GifRow row;
    int count = 0;
    while (decoder.Next(row)) {
        // The count-th stored row must carry the display row that the interlace mapping gives for
        // height 11, so rows arrive in file order, not screen order.
        EXPECT_EQ(row.y, core::GifInterlacedRow(count, 11));
        ASSERT_EQ(row.indices.size(), 5u);
        // Each row must match the source pattern starting at offset y * 5, the frame being 5
        // pixels wide.
        EXPECT_TRUE(std::equal(row.indices.begin(), row.indices.end(), frame.indices.begin() + row.y * 5));
        ++count;
    }
    EXPECT_EQ(count, 11);
    EXPECT_EQ(decoder.error(), GifError::None);
}

TEST(GifFrameDecoder, EmptyFrameHasNoRows) {
    for (auto [w, h] : {std::pair{0, 3}, std::pair{3, 0}}) {
        const auto bytes = giftest::Encode(OneFrame(giftest::SolidFrame(0, 0, w, h, 1)));
        const auto file = core::GifFile::Parse(bytes);
        ASSERT_EQ(file.frames.size(), 1u);
        core::GifFrameDecoder decoder;
        decoder.Start(bytes, file.frames[0]);
        core::GifRow row;
        EXPECT_FALSE(decoder.Next(row));
        EXPECT_EQ(decoder.error(), GifError::None);
    }
}

TEST(GifFrameDecoder, DataEndingEarlyGivesAShortLastRow) {
    // The end code arrives after 7 of 12 pixels.
    auto gif = OneFrame(giftest::SolidFrame(0, 0, 4, 3, 0));
    auto bytes = giftest::Encode(gif);
    const auto file = core::GifFile::Parse(bytes);
    std::vector<std::uint8_t> cut(bytes.begin(),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(file.frames[0].dataOffset));
    // Replaces the frame's data with LZW codes for only 7 indices, split into sub-blocks of at
    // most 255 bytes and followed by the trailer, so the end code arrives before the 12 pixels of
    // the 4 by 3 frame.
    giftest::PutSubBlocks(cut, giftest::LzwEncode({1, 2, 3, 4, 5, 6, 7}, 4), 255);
    cut.push_back(0x3B);
    GifError error;
    // Pixels the decoder never reached keep the 0xEE fill, so the five trailing entries show where
    // the data ran out.
    const auto indices = giftest::DecodeIndices(cut, core::GifFile::Parse(cut).frames[0], &error, 0xEE);
    EXPECT_EQ(error, GifError::Truncated);
    EXPECT_EQ(indices, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

}  // namespace
