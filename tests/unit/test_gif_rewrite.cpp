/*
 * Checks MakeBackgroundTransparent, which takes GIF bytes and returns rewritten bytes together
 * with an error code, counts of changed and skipped frames, and an optional colour. Each test
 * encodes a GIF with the giftest encoder and rewrites it. The result is then checked in one of
 * three ways: byte for byte against the input spliced by hand, by parsing it again with
 * GifFile::Parse, or by playing it with GifPlayer. MixedGif supplies the frame layouts, and
 * BottomLeft names the pixel index that each frame is expected to give up as background.
 */
#include <gtest/gtest.h>

#include "core/gif_codec.h"
#include "tests/unit/gif_test_encoder.h"
#include "tests/unit/gif_test_support.h"

using core::GifError;
using core::GifFile;
using core::MakeBackgroundTransparent;

namespace {

// Reads the row-major index buffer at column 0 of the last row. For a 12x10 frame that is element
// 12 * 9 = 108. The frame needs at least one row.
std::uint8_t BottomLeft(const giftest::Frame& frame) {
    return frame.indices[std::size_t{frame.width} * (frame.height - 1)];
}

// Four frames: no control extension; a control extension without transparency; one with transparency; an
// interlaced frame with a local table, a comment and no control extension, placed inside the screen.
giftest::Gif MixedGif() {
    // The screen is 12x10 with a 16-colour global table. Frames 0 to 2 fill the whole screen, and
    // frame 3 is a 5x4 patch at (3, 2).
    giftest::Gif gif;
    gif.width = 12;
    gif.height = 10;
    gif.globalTable = giftest::Palette(16);
    gif.loopCount = 3;
    gif.frames.push_back(giftest::PatternFrame(12, 10, 16, 1));
    auto second = giftest::PatternFrame(12, 10, 16, 2);
    second.control = giftest::Control{2, 7, std::nullopt};
    gif.frames.push_back(second);
    auto third = giftest::PatternFrame(12, 10, 16, 3);
    // The third frame already names index 9 as transparent, so the rewrite must leave it alone;
    // the check on the index expects 9 for frame 2.
    third.control = giftest::Control{1, 30, std::uint8_t{9}};
    gif.frames.push_back(third);
    auto fourth = giftest::PatternFrame(5, 4, 8, 4);
    fourth.left = 3;
    fourth.top = 2;
    fourth.interlaced = true;
    fourth.localTable = giftest::Palette(8);
    // Gives the local palette entry under the bottom-left pixel a colour of its own, so the
    // reported colour 0x123456 can only come from this frame's local table and not from the global
    // one.
    fourth.localTable[BottomLeft(fourth)] = 0x123456;
    fourth.comments = {"kept"};
    gif.frames.push_back(fourth);
    return gif;
}

std::vector<std::uint8_t> InsertedControl(std::uint8_t index) {
    // A GIF Graphic Control Extension of 8 bytes: introducer 0x21, label 0xF9, block size 4,
    // packed fields with only the transparency flag set, a delay of 0, the transparent index, and
    // the block terminator.
    return {0x21, 0xF9, 4, 1, 0, 0, index, 0};
}

TEST(GifRewrite, EditsOnlyTheControlExtensions) {
    const giftest::Gif gif = MixedGif();
    const auto input = giftest::Encode(gif);
    const GifFile before = GifFile::Parse(input);
    ASSERT_EQ(before.error, GifError::None);
    // If two frames shared a bottom-left index, a value written for the wrong frame could still
    // match.
    ASSERT_NE(BottomLeft(gif.frames[0]), BottomLeft(gif.frames[1])) << "the fixture must tell frames apart";
    ASSERT_NE(BottomLeft(gif.frames[1]), BottomLeft(gif.frames[3]));

    const auto result = MakeBackgroundTransparent(input);
    ASSERT_EQ(result.error, GifError::None);
    // Frames 0, 1 and 3 are changed. Frame 2 already has transparency, and it counts as neither
    // changed nor skipped.
    EXPECT_EQ(result.framesChanged, 3u);
    EXPECT_EQ(result.framesSkipped, 0u);

    // Expected: the input with a control extension before frames 0 and 3, and frame 1's amended in place.
    const std::size_t d0 = before.frames[0].descriptorOffset;
    // descriptorOffset marks where a frame's image descriptor starts. An inserted extension goes
    // directly in front of it.
    const std::size_t d3 = before.frames[3].descriptorOffset;
    // The expected bytes are built in order: the input up to frame 0, the new extension, the input
    // up to frame 3, the second new extension, then the rest of the input.
    std::vector<std::uint8_t> expected(input.begin(), input.begin() + d0);
    const auto first = InsertedControl(BottomLeft(gif.frames[0]));
    expected.insert(expected.end(), first.begin(), first.end());
    expected.insert(expected.end(), input.begin() + d0, input.begin() + d3);
    const auto fourth = InsertedControl(BottomLeft(gif.frames[3]));
    expected.insert(expected.end(), fourth.begin(), fourth.end());
    expected.insert(expected.end(), input.begin() + d3, input.end());
    // Frame 1's existing extension lies after d0, so the 8 bytes inserted before frame 0 shift it
    // by 8. From that start, +3 is the packed-fields byte and +6 is the transparent index.
    const std::size_t c1 = before.frames[1].control->offset + 8;
    // Bit 0 of the packed fields is the transparency flag. The disposal and input bits around it
    // must stay as they were.
    expected[c1 + 3] |= 0x01;
    expected[c1 + 6] = BottomLeft(gif.frames[1]);
    // The sizes are compared first, so the loop below cannot index past the end of result.bytes.
    ASSERT_EQ(result.bytes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(result.bytes[i], expected[i]) << "byte " << i;
    EXPECT_EQ(result.transparentColor, 0x123456u) << "colour of the last changed frame's index";
}

// Checks that the rewrite changes only transparency, by parsing the input and the output and
// comparing them frame by frame.
TEST(GifRewrite, KeepsFramesDelaysDisposalAndLoopCount) {
    const giftest::Gif gif = MixedGif();
    const auto input = giftest::Encode(gif);
    const auto result = MakeBackgroundTransparent(input);
    ASSERT_EQ(result.error, GifError::None);
    const GifFile before = GifFile::Parse(input);
    const GifFile after = GifFile::Parse(result.bytes);
    ASSERT_EQ(after.error, GifError::None);
    EXPECT_EQ(after.loopCount, std::optional<std::uint16_t>(3));
    ASSERT_EQ(after.frames.size(), before.frames.size());
    for (std::size_t i = 0; i < after.frames.size(); ++i) {
        const auto& a = before.frames[i];
        const auto& b = after.frames[i];
        EXPECT_EQ(giftest::DecodeIndices(result.bytes, b), gif.frames[i].indices) << "frame " << i;
        EXPECT_EQ(b.disposal(), a.disposal()) << i;
        // A frame that had no control extension must get a delay of 0 in its new one.
        EXPECT_EQ(b.control->delayCs, a.control ? a.control->delayCs : 0) << i;
        EXPECT_EQ(std::tie(b.left, b.top, b.width, b.height, b.interlaced),
                  std::tie(a.left, a.top, a.width, a.height, a.interlaced));
        ASSERT_TRUE(b.hasTransparency()) << i;
        // Frame 2 keeps the index 9 it already had. Every other frame gets the index of its own
        // bottom-left pixel.
        const std::uint8_t expected = i == 2 ? 9 : BottomLeft(gif.frames[i]);
        EXPECT_EQ(b.control->transparentIndex, expected) << "frame " << i;
    }
}

TEST(GifRewrite, PlayedBackgroundBecomesTransparent) {
    const giftest::Gif gif = MixedGif();
    const auto result = MakeBackgroundTransparent(giftest::Encode(gif));
    core::GifPlayer player;
    ASSERT_EQ(player.Open(result.bytes), GifError::None);
    // Frame 0 covers the whole screen, so canvas pixel i corresponds to frame.indices[i]. The
    // alpha is read from the top byte of each canvas value.
    const auto canvas = player.Frame(0);
    const auto& frame = gif.frames[0];
    const std::uint8_t background = BottomLeft(frame);
    for (std::size_t i = 0; i < canvas.size(); ++i) {
        EXPECT_EQ(canvas[i] >> 24, frame.indices[i] == background ? 0u : 0xFFu) << "pixel " << i;
    }
}

TEST(GifRewrite, FramesThatAlreadyHaveTransparencyAreUntouched) {
    giftest::Gif gif = MixedGif();
    // With every frame already transparent there is nothing to insert. Even the 87a signature must
    // stay, which shows the signature changes only when bytes are added.
    gif.gif89a = false;
    for (auto& frame : gif.frames) frame.control = giftest::Control{1, 4, std::uint8_t{0}};
    const auto input = giftest::Encode(gif);
    const auto result = MakeBackgroundTransparent(input);
    ASSERT_EQ(result.error, GifError::None);
    EXPECT_EQ(result.framesChanged, 0u);
    EXPECT_EQ(result.bytes, input) << "nothing to change: same bytes, even the 87a signature";
    EXPECT_FALSE(result.transparentColor);
}

TEST(GifRewrite, Gif87aBecomes89aWhenAnExtensionIsAdded) {
    giftest::Gif gif = MixedGif();
    gif.gif89a = false;
    // Without a loop count and without control extensions, the only bytes added are the four
    // inserted extensions, so the size grows by exactly 4 * 8.
    gif.loopCount.reset();
    for (auto& frame : gif.frames) frame.control.reset();
    const auto input = giftest::Encode(gif);
    const auto result = MakeBackgroundTransparent(input);
    ASSERT_EQ(result.error, GifError::None);
    // The signature is upgraded to 89a. Bytes 6 to 12, the logical screen descriptor, must come
    // through unchanged.
    EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.begin() + 6), "GIF89a");
    EXPECT_EQ(result.bytes.size(), input.size() + 4 * 8);
    EXPECT_TRUE(std::equal(input.begin() + 6, input.begin() + 13, result.bytes.begin() + 6));
}

TEST(GifRewrite, SecondRewriteChangesNothing) {
    const auto once = MakeBackgroundTransparent(giftest::Encode(MixedGif()));
    // Running the rewrite again must find every frame already transparent and return the same
    // bytes.
    const auto twice = MakeBackgroundTransparent(once.bytes);
    EXPECT_EQ(twice.framesChanged, 0u);
    EXPECT_EQ(twice.bytes, once.bytes);
}

TEST(GifRewrite, FrameWhoseBottomLeftIsMissingIsSkipped) {
    const giftest::Gif gif = MixedGif();
    auto input = giftest::Encode(gif);
    const GifFile file = GifFile::Parse(input);
    // Cut the last frame's data short: its bottom row (the last stored row, being interlaced) is lost.
    input.resize(file.frames[3].dataOffset + 4);
    const auto result = MakeBackgroundTransparent(input);
    ASSERT_EQ(result.error, GifError::None);
    // Frames 0 and 1 are changed, frame 2 is already transparent, and frame 3 is skipped. Only
    // frame 0 gains bytes, because frame 1's extension is amended in place.
    EXPECT_EQ(result.framesChanged, 2u);
    EXPECT_EQ(result.framesSkipped, 1u);
    EXPECT_EQ(result.bytes.size(), input.size() + 8);
    EXPECT_TRUE(std::equal(
        input.begin() + static_cast<std::ptrdiff_t>(file.frames[2].descriptorOffset), input.end(),
        result.bytes.end() - static_cast<std::ptrdiff_t>(input.size() - file.frames[2].descriptorOffset)))
        << "the damaged tail is kept byte for byte";
    // Frame 1 is the last frame changed. It has no local table, so its colour comes from the
    // global table.
    EXPECT_EQ(result.transparentColor, gif.globalTable[BottomLeft(gif.frames[1])])
        << "the last frame changed";
}

TEST(GifRewrite, IndexBeyondTheTableStillBecomesTransparent) {
    giftest::Gif gif;
    gif.width = gif.height = 2;
    // The solid frame uses index 3, and there is no table anywhere to give that index a colour.
    gif.frames = {giftest::SolidFrame(0, 0, 2, 2, 3)};  // no colour table at all
    const auto result = MakeBackgroundTransparent(giftest::Encode(gif));
    ASSERT_EQ(result.error, GifError::None);
    EXPECT_EQ(result.framesChanged, 1u);
    EXPECT_FALSE(result.transparentColor) << "no colour to report";
    const GifFile after = GifFile::Parse(result.bytes);
    ASSERT_TRUE(after.frames[0].hasTransparency());
    // The index is written even though no palette entry exists for it.
    EXPECT_EQ(after.frames[0].control->transparentIndex, 3);
}

TEST(GifRewrite, RefusesWhatIsNotAGif) {
    // A PNG signature padded to 14 bytes. The rewrite must refuse it with BadSignature and return
    // no bytes at all.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0, 0, 0};
    const auto result = MakeBackgroundTransparent(png);
    EXPECT_EQ(result.error, GifError::BadSignature);
    EXPECT_TRUE(result.bytes.empty());
}

}  // namespace
