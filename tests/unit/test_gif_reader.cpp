/*
 * Tests core::GifFile::Parse, which turns a GIF byte buffer into screen size, colour table offsets
 * and sizes, frames with their control extensions and data ranges, loop count and an error code.
 * Fixtures come from the test encoder and are then patched, cut or extended byte by byte to reach
 * each branch. Those branches include unusual extension sizes, unknown application ids, broken
 * headers, limits and every possible truncation point. The last two tests check the delay and
 * play-count conversions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/gif_reader.h"
#include "tests/unit/gif_test_encoder.h"

using core::GifDisposal;
using core::GifError;
using core::GifFile;

namespace {

// The first frame is a global-table pattern with disposal 1. The second is an interlaced solid
// frame whose index 5 needs its own 8-entry table, with disposal 3, transparent index 5 and a
// comment block. Setting loopCount to 0 still writes the NETSCAPE2.0 extension, which the
// loop-count test patches.
giftest::Gif TwoFrameGif() {
    giftest::Gif gif;
    gif.width = 8;
    gif.height = 6;
    gif.globalTable = giftest::Palette(4);
    gif.loopCount = 0;
    giftest::Frame first = giftest::PatternFrame(8, 6, 4);
    first.control = giftest::Control{1, 20, std::nullopt};
    giftest::Frame second = giftest::SolidFrame(2, 1, 3, 4, 5);
    second.localTable = giftest::Palette(8);
    second.interlaced = true;
    second.control = giftest::Control{3, 7, std::uint8_t{5}};
    second.comments = {"between"};
    gif.frames = {first, second};
    return gif;
}

TEST(GifReader, IndexesFramesTablesAndControls) {
    const auto bytes = giftest::Encode(TwoFrameGif());
    const GifFile file = GifFile::Parse(bytes);
    ASSERT_EQ(file.error, GifError::None);
    EXPECT_TRUE(file.version89a);
    EXPECT_EQ(file.width, 8);
    EXPECT_EQ(file.height, 6);
    // 13 is the 6-byte signature plus the 7-byte logical screen descriptor, where the GIF layout
    // puts the global table.
    EXPECT_EQ(file.globalTable.offset, 13u);
    EXPECT_EQ(file.globalTable.size, 4);
    ASSERT_EQ(file.frames.size(), 2u);

    const auto& a = file.frames[0];
    // 0x2C is the image separator, and 0x21 0xF9 the extension introducer and graphic control
    // label. The offsets point at these first bytes.
    EXPECT_EQ(bytes[a.descriptorOffset], 0x2C);
    ASSERT_TRUE(a.control);
    EXPECT_EQ(bytes[a.control->offset], 0x21);
    EXPECT_EQ(bytes[a.control->offset + 1], 0xF9);
    EXPECT_EQ(a.control->disposal, GifDisposal::Keep);
    EXPECT_EQ(a.control->delayCs, 20);
    EXPECT_FALSE(a.hasTransparency());
    EXPECT_EQ(a.localTable.size, 0);
    // With no local table, tableOf returns the global one.
    EXPECT_EQ(file.tableOf(a).offset, file.globalTable.offset);
    EXPECT_TRUE(a.complete);
    // dataEnd is one past the zero-length terminator sub-block.
    EXPECT_EQ(bytes[a.dataEnd - 1], 0) << "data ends after the block terminator";

    const auto& b = file.frames[1];
    EXPECT_EQ(b.left, 2);
    EXPECT_EQ(b.top, 1);
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(b.height, 4);
    EXPECT_TRUE(b.interlaced);
    EXPECT_EQ(b.localTable.size, 8);
    // The image descriptor is 10 bytes, so a local table starts right after it.
    EXPECT_EQ(b.localTable.offset, b.descriptorOffset + 10);
    EXPECT_EQ(file.tableOf(b).offset, b.localTable.offset);
    ASSERT_TRUE(b.control);
    EXPECT_EQ(b.control->disposal, GifDisposal::RestorePrevious);
    EXPECT_TRUE(b.hasTransparency());
    EXPECT_EQ(b.control->transparentIndex, 5);
    // The last byte is the 0x3B trailer, so the second frame's data ends just before it.
    EXPECT_EQ(b.dataEnd, bytes.size() - 1) << "only the trailer follows";
}

TEST(GifReader, ControlAppliesOnlyToTheNextImage) {
    giftest::Gif gif = TwoFrameGif();
    gif.frames.push_back(giftest::SolidFrame(0, 0, 2, 2, 1));
    const auto bytes = giftest::Encode(gif);
    const GifFile file = GifFile::Parse(bytes);
    ASSERT_EQ(file.frames.size(), 3u);
    // Without a control, the control field is empty and disposal() falls back to None.
    EXPECT_FALSE(file.frames[2].control);
    EXPECT_EQ(file.frames[2].disposal(), GifDisposal::None);
}

// Replaces the first occurrence of `from` in `bytes` by `to` (same length).
void Patch(std::vector<std::uint8_t>& bytes, std::string_view from, std::string_view to) {
    // std::copy writes to.size() bytes from the match, so `to` must be no longer than `from`;
    // every id used here is 11 bytes. ASSERT_NE returns from Patch only, not from the calling
    // test.
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(it, bytes.end());
    std::copy(to.begin(), to.end(), it);
}

TEST(GifReader, LoopCountFromApplicationExtension) {
    struct Case {
        std::optional<std::uint16_t> written;
        const char* id;
    };
    // nullopt writes no loop extension, so nothing is patched and no loop count may be read back.
    // 0 to 65535 cover the 16-bit range, and the ANIMEXTS1.0 id must yield its count too.
    for (const Case& c : {Case{std::nullopt, "NETSCAPE2.0"}, Case{0, "NETSCAPE2.0"}, Case{3, "NETSCAPE2.0"},
                          Case{65535, "NETSCAPE2.0"}, Case{7, "ANIMEXTS1.0"}}) {
        giftest::Gif gif = TwoFrameGif();
        gif.loopCount = c.written;
        auto bytes = giftest::Encode(gif);
        if (c.written) Patch(bytes, "NETSCAPE2.0", c.id);
        const GifFile file = GifFile::Parse(bytes);
        EXPECT_EQ(file.error, GifError::None);
        EXPECT_EQ(file.loopCount, c.written) << c.id;
    }
}

TEST(GifReader, OtherApplicationExtensionsCarryNoLoopCount) {
    giftest::Gif gif = TwoFrameGif();
    gif.loopCount = 9;
    auto bytes = giftest::Encode(gif);
    // An 11-byte id the reader does not know: the extension is skipped, the loop count stays empty
    // and both frames are still found.
    Patch(bytes, "NETSCAPE2.0", "XMP DataXMP");
    const GifFile file = GifFile::Parse(bytes);
    EXPECT_EQ(file.error, GifError::None);
    EXPECT_FALSE(file.loopCount);
    EXPECT_EQ(file.frames.size(), 2u);
}

TEST(GifReader, ControlExtensionOfUnusualSize) {
    // A longer first sub-block still carries the fields; a shorter one carries none.
    for (std::uint8_t size : {2, 3, 4, 5, 9}) {
        giftest::Gif gif;
        gif.width = gif.height = 2;
        gif.globalTable = giftest::Palette(2);
        gif.frames = {giftest::SolidFrame(0, 0, 2, 2, 1)};
        auto bytes = giftest::Encode(gif);
        const std::size_t at = GifFile::Parse(bytes).frames[0].descriptorOffset;
        // The block is built by hand with length `size` and inserted before the image descriptor.
        // Byte 0 is 0x09: disposal 2 in bits 2-4, plus the transparency flag in bit 0. Byte 3 is
        // transparent index 1, the rest are 0x05, and a zero terminator follows. Sizes below 4
        // cannot reach the transparent index and must yield no control, while the frame is still
        // read.
        std::vector<std::uint8_t> control = {0x21, 0xF9, size};
        for (int i = 0; i < size; ++i) control.push_back(i == 0 ? 0x09 : (i == 3 ? 1 : 0x05));
        control.push_back(0);
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), control.begin(), control.end());
        const GifFile file = GifFile::Parse(bytes);
        ASSERT_EQ(file.error, GifError::None) << int(size);
        ASSERT_EQ(file.frames.size(), 1u);
        if (size >= 4) {
            ASSERT_TRUE(file.frames[0].control) << int(size);
            EXPECT_EQ(file.frames[0].control->disposal, GifDisposal::RestoreBackground);
            EXPECT_TRUE(file.frames[0].hasTransparency());
            EXPECT_EQ(file.frames[0].control->transparentIndex, 1);
            EXPECT_EQ(file.frames[0].control->blockSize, size);
        } else {
            EXPECT_FALSE(file.frames[0].control) << int(size);
        }
    }
}

TEST(GifReader, BrokenFilesGiveClearErrors) {
    const auto good = giftest::Encode(TwoFrameGif());
    // Each case copies the good bytes and applies one change.
    auto with = [&](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    // Both offsets come from the intact file. firstData - 1 is the first frame's minimum code size
    // byte.
    const std::size_t firstData = GifFile::Parse(good).frames[0].dataOffset;
    const std::size_t secondDescriptor = GifFile::Parse(good).frames[1].descriptorOffset;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        GifError error;
        std::size_t frames;
    };
    // b[4] turns "GIF89a" into "GIF88a". Width and height are little-endian at bytes 6-7 and 8-9.
    // 13 + 12 keeps the header, screen descriptor and 4-colour global table at 3 bytes each, then
    // places the trailer before any frame. An unknown byte at the second descriptor stops parsing
    // with the first frame kept.
    const Case cases[] = {
        {"empty", {}, GifError::Truncated, 0},
        {"png", with([](auto& b) { std::memcpy(b.data(), "\x89PNG\r\n", 6); }), GifError::BadSignature, 0},
        {"GIF88a", with([](auto& b) { b[4] = '8'; }), GifError::BadSignature, 0},
        {"zero width", with([](auto& b) { b[6] = b[7] = 0; }), GifError::ZeroSizeScreen, 0},
        {"zero height", with([](auto& b) { b[8] = b[9] = 0; }), GifError::ZeroSizeScreen, 0},
        {"trailer first", with([](auto& b) {
             b.resize(13 + 12);
             b.push_back(0x3B);
         }),
         GifError::NoFrames, 0},
        {"code size 1", with([&](auto& b) { b[firstData - 1] = 1; }), GifError::BadCodeSize, 0},
        {"code size 9", with([&](auto& b) { b[firstData - 1] = 9; }), GifError::BadCodeSize, 0},
        {"unknown block", with([&](auto& b) { b[secondDescriptor] = 0x99; }), GifError::BadBlock, 1},
        {"no trailer", with([](auto& b) { b.pop_back(); }), GifError::MissingTrailer, 2},
    };
    for (const Case& c : cases) {
        const GifFile file = GifFile::Parse(c.bytes);
        EXPECT_EQ(file.error, c.error) << c.name << ": " << core::GifErrorMessage(file.error);
        EXPECT_EQ(file.frames.size(), c.frames) << c.name;
        // A file is usable whenever at least one frame was listed, whatever the error.
        EXPECT_EQ(file.usable(), c.frames > 0) << c.name;
    }
}

// With the frame limit, the first frame is one pixel over and is not listed. Nor is the 12-pixel
// second frame, so parsing stops at the first frame that exceeds the limit.
TEST(GifReader, LimitsBoundScreenAndFrames) {
    giftest::Gif gif = TwoFrameGif();
    core::GifLimits tight;
    tight.maxCanvasPixels = 47;  // the screen is 8 x 6 = 48
    EXPECT_EQ(GifFile::Parse(giftest::Encode(gif), tight).error, GifError::TooLarge);

    core::GifLimits frames;
    frames.maxFramePixels = 47;  // the first frame is 8 x 6 = 48
    const GifFile file = GifFile::Parse(giftest::Encode(gif), frames);
    EXPECT_EQ(file.error, GifError::TooLarge);
    EXPECT_TRUE(file.frames.empty());
}

TEST(GifReader, EveryTruncationKeepsWhatWasComplete) {
    const auto good = giftest::Encode(TwoFrameGif());
    const GifFile whole = GifFile::Parse(good);
    ASSERT_EQ(whole.error, GifError::None);
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        const GifFile file = GifFile::Parse(cut);
        // Cut between blocks the file only lacks its trailer; cut inside a block it is truncated.
        const bool inFrameData = std::any_of(whole.frames.begin(), whole.frames.end(), [&](const auto& f) {
            return n > f.dataOffset && n < f.dataEnd;
        });
        // n == good.size() - 1 drops only the trailer, and the first frame's dataEnd falls right
        // after its terminator. Cuts at other block edges, such as inside the second frame's
        // control or comment, only need to give one of the two errors.
        const bool betweenBlocks = n == good.size() - 1 || n == whole.frames[0].dataEnd;
        if (inFrameData || n < 13) {
            EXPECT_EQ(file.error, GifError::Truncated) << "cut at " << n;
        }
        if (betweenBlocks) {
            EXPECT_EQ(file.error, GifError::MissingTrailer) << "cut at " << n;
        }
        EXPECT_TRUE(file.error == GifError::Truncated || file.error == GifError::MissingTrailer)
            << "cut at " << n;
        // A frame is listed once its data begins; it is complete only with its terminator.
        std::size_t frames = 0;
        // A cut exactly at dataOffset lists the frame with no data read and complete false.
        // dataEnd never passes the cut.
        for (const auto& frame : whole.frames) frames += n >= frame.dataOffset ? 1 : 0;
        ASSERT_EQ(file.frames.size(), frames) << "cut at " << n;
        for (std::size_t i = 0; i < frames; ++i) {
            EXPECT_EQ(file.frames[i].complete, n >= whole.frames[i].dataEnd) << "cut at " << n;
            EXPECT_LE(file.frames[i].dataEnd, n);
        }
    }
}

TEST(GifReader, DelaysOfZeroAndTenMillisecondsShowAsOneHundred) {
    // 0 and 1 centiseconds map to 100 ms; the other values are multiplied by 10.
    const std::pair<std::uint16_t, int> cases[] = {{0, 100}, {1, 100}, {2, 20}, {5, 50}, {100, 1000}};
    for (const auto& [cs, ms] : cases) EXPECT_EQ(core::GifDelayMs(cs), ms) << cs;
}

TEST(GifReader, PlayCountFollowsBrowsers) {
    // The stored count is the number of repeats: absent gives one play, 0 plays forever, and n
    // gives n + 1 plays. For 65535 that total needs more than 16 bits.
    EXPECT_EQ(core::GifPlayCount(std::nullopt), 1);
    EXPECT_EQ(core::GifPlayCount(0), 0) << "forever";
    EXPECT_EQ(core::GifPlayCount(1), 2);
    EXPECT_EQ(core::GifPlayCount(65535), 65536);
}

}  // namespace
