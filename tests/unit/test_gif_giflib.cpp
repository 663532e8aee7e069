// Cross-checks against giflib, a decoder and encoder nobody here wrote.
#include <gtest/gtest.h>

#if INKOVER_HAVE_GIFLIB

#include <gif_lib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <cstdio>
#include <vector>

#include "core/gif_codec.h"
#include "tests/unit/gif_test_encoder.h"
#include "tests/unit/gif_test_support.h"

using core::GifError;
using core::GifFile;

namespace {

// Cursor over a byte vector that giflib's read callback consumes; the vector must outlive any
// GifFileType opened on it.
struct MemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

// Read callback for DGifOpen: copies up to size bytes from the current position and returns how
// many it copied, so a short count at the end of the vector marks the end of input.
int ReadMemory(GifFileType* gif, GifByteType* out, int size) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(size, reader->bytes->size() - reader->pos);
    std::memcpy(out, reader->bytes->data() + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

// Deleter so that a unique_ptr releases the giflib handle through DGifCloseFile.
struct GiflibCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GiflibFile = std::unique_ptr<GifFileType, GiflibCloser>;

// giflib's whole-file read (DGifSlurp), which de-interlaces into display order.
GiflibFile Slurp(const std::vector<std::uint8_t>& bytes, MemoryReader& reader) {
    // The reader is reset and passed by reference because giflib keeps its address as UserData and
    // calls ReadMemory with it throughout the read.
    reader = MemoryReader{&bytes, 0};
    int error = 0;
    GiflibFile gif(DGifOpen(&reader, ReadMemory, &error));
    // Both failures return an empty pointer; a handle that was opened is closed by the deleter on
    // the way out.
    if (!gif) return nullptr;
    if (DGifSlurp(gif.get()) != GIF_OK) return nullptr;
    return gif;
}

// Finds the loop count in a NETSCAPE2.0 application extension: the block after the 11-byte
// identifier holds the data, and when its first byte is 1 a little-endian count follows, e.g.
// bytes 1, 2, 0 give 2. Extensions attached to each image are searched before those giflib keeps
// at file level.
std::optional<std::uint16_t> GiflibLoopCount(const GifFileType* gif) {
    auto scan = [](const ExtensionBlock* blocks, int count) -> std::optional<std::uint16_t> {
        // Stops one block short so that the data block after a match is always in range.
        for (int i = 0; i + 1 < count; ++i) {
            const auto& b = blocks[i];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0) {
                const auto& data = blocks[i + 1];
                if (data.ByteCount >= 3 && data.Bytes[0] == 1) {
                    return static_cast<std::uint16_t>(data.Bytes[1] | (data.Bytes[2] << 8));
                }
            }
        }
        return std::nullopt;
    };
    for (int i = 0; i < gif->ImageCount; ++i) {
        if (auto loop = scan(gif->SavedImages[i].ExtensionBlocks, gif->SavedImages[i].ExtensionBlockCount))
            return loop;
    }
    return scan(gif->ExtensionBlocks, gif->ExtensionBlockCount);
}

// Our index, decoded frames and control fields against giflib's reading of the same bytes.
void ExpectSameAsGiflib(const std::vector<std::uint8_t>& bytes, const char* name) {
    // Screen size, loop count, frame geometry, interlace flag, local table size, decoded indices
    // and graphics control fields must all match.
    MemoryReader reader;
    GiflibFile theirs = Slurp(bytes, reader);
    ASSERT_TRUE(theirs) << name;
    const GifFile ours = GifFile::Parse(bytes);
    ASSERT_EQ(ours.error, GifError::None) << name;
    EXPECT_EQ(ours.width, theirs->SWidth) << name;
    EXPECT_EQ(ours.height, theirs->SHeight) << name;
    EXPECT_EQ(ours.loopCount, GiflibLoopCount(theirs.get())) << name;
    ASSERT_EQ(static_cast<int>(ours.frames.size()), theirs->ImageCount) << name;
    for (int i = 0; i < theirs->ImageCount; ++i) {
        const SavedImage& image = theirs->SavedImages[i];
        const core::GifFrame& frame = ours.frames[i];
        EXPECT_EQ(frame.left, image.ImageDesc.Left) << name << " frame " << i;
        EXPECT_EQ(frame.top, image.ImageDesc.Top) << name << " frame " << i;
        ASSERT_EQ(frame.width, image.ImageDesc.Width) << name << " frame " << i;
        ASSERT_EQ(frame.height, image.ImageDesc.Height) << name << " frame " << i;
        EXPECT_EQ(frame.interlaced, static_cast<bool>(image.ImageDesc.Interlace)) << name << " frame " << i;
        EXPECT_EQ(frame.localTable.size, image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap->ColorCount : 0);
        GifError error;
        // The indices come back in display order, as the comparison with giflib's de-interlaced
        // RasterBits requires.
        const auto indices = giftest::DecodeIndices(bytes, frame, &error);
        EXPECT_EQ(error, GifError::None) << name << " frame " << i;
        const std::size_t size = std::size_t{frame.width} * frame.height;
        EXPECT_TRUE(std::equal(indices.begin(), indices.end(), image.RasterBits, image.RasterBits + size))
            << name << " frame " << i;

        GraphicsControlBlock control;
        // When giflib finds no control block for the frame, or ours has none, ours is expected to
        // have none.
        if (DGifSavedExtensionToGCB(theirs.get(), i, &control) == GIF_OK && frame.control) {
            EXPECT_EQ(frame.control->delayCs, control.DelayTime) << name << " frame " << i;
            EXPECT_EQ(static_cast<int>(frame.control->disposal), control.DisposalMode)
                << name << " frame " << i;
            // A frame without a transparent index is mapped to giflib's NO_TRANSPARENT_COLOR so
            // the two values compare directly.
            const int transparent =
                frame.hasTransparency() ? frame.control->transparentIndex : NO_TRANSPARENT_COLOR;
            EXPECT_EQ(transparent, control.TransparentColor) << name << " frame " << i;
        } else {
            EXPECT_FALSE(frame.control) << name << " frame " << i;
        }
    }
}

// Seeded Mersenne Twister values taken modulo colours give indices from 0 to colours - 1, and the
// same seed always gives the same frame.
std::vector<std::uint8_t> Noise(std::size_t size, int colours, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> out(size);
    for (auto& v : out) v = static_cast<std::uint8_t>(rng() % colours);
    return out;
}

// Four frames for the decoder. One is full-screen noise over 256 colours that compresses poorly.
// One is an interlaced 45x29 frame with a local table at 50,40, so 50 + 45 = 95 runs past the
// 90-pixel width. One is a small frame with a 4-colour table and 65535 in its control fields. The
// last is a plain pattern frame with no control set here. Mode and subBlockSize change only how
// the encoder writes the data.
giftest::Gif Varied(giftest::LzwMode mode, std::size_t blockSize) {
    giftest::Gif gif;
    gif.width = 90;
    gif.height = 70;
    gif.globalTable = giftest::Palette(256);
    gif.loopCount = 2;
    gif.mode = mode;
    gif.subBlockSize = blockSize;
    auto noise = giftest::SolidFrame(0, 0, 90, 70, 0);
    noise.indices = Noise(90 * 70, 256, 7);
    noise.control = giftest::Control{1, 4, std::nullopt};
    auto interlaced = giftest::PatternFrame(45, 29, 16, 5);
    interlaced.left = 50;
    interlaced.top = 40;  // reaches past the screen
    interlaced.interlaced = true;
    interlaced.localTable = giftest::Palette(16);
    interlaced.control = giftest::Control{2, 0, std::uint8_t{3}};
    auto small = giftest::PatternFrame(7, 3, 4, 9);
    small.localTable = giftest::Palette(4);
    small.control = giftest::Control{3, 65535, std::nullopt};
    auto plain = giftest::PatternFrame(90, 70, 200, 2);
    gif.frames = {noise, interlaced, small, plain};
    return gif;
}

TEST(GifGiflib, DecodesOurFixturesAlike) {
    // The same frames go through each writer option: deferred clear codes, one-byte sub-blocks
    // that split codes across blocks, and a file without a loop extension, where both readers must
    // report no loop count.
    ExpectSameAsGiflib(giftest::Encode(Varied(giftest::LzwMode::Normal, 255)), "normal");
    ExpectSameAsGiflib(giftest::Encode(Varied(giftest::LzwMode::DeferredClear, 255)), "deferred clear");
    ExpectSameAsGiflib(giftest::Encode(Varied(giftest::LzwMode::Normal, 1)), "one-byte sub-blocks");
    giftest::Gif noLoop = Varied(giftest::LzwMode::Normal, 100);
    noLoop.loopCount.reset();
    ExpectSameAsGiflib(giftest::Encode(noLoop), "no loop count");
}

struct MemoryWriter {
    std::vector<std::uint8_t> bytes;
};

// Write callback for EGifOpen: appends every byte and reports all of them written.
int WriteMemory(GifFileType* gif, const GifByteType* data, int size) {
    auto* writer = static_cast<MemoryWriter*>(gif->UserData);
    writer->bytes.insert(writer->bytes.end(), data, data + size);
    return size;
}

// A file written by giflib's own encoder (EGifSpew).
std::vector<std::uint8_t> GiflibEncode(int width, int height, int frames, int colours) {
    MemoryWriter writer;
    int error = 0;
    GifFileType* gif = EGifOpen(&writer, WriteMemory, &error);
    EXPECT_TRUE(gif);
    if (!gif) return {};
    gif->SWidth = width;
    gif->SHeight = height;
    gif->SColorResolution = 8;
    gif->SBackGroundColor = 0;
    // The map is made without a colour list and filled in below: colour i is i, 3i and 255 - i,
    // each truncated to a byte.
    gif->SColorMap = GifMakeMapObject(colours, nullptr);
    for (int i = 0; i < colours; ++i)
        gif->SColorMap->Colors[i] = {GifByteType(i), GifByteType(i * 3), GifByteType(255 - i)};
    std::mt19937 rng(42);
    for (int f = 0; f < frames; ++f) {
        SavedImage* image = GifMakeSavedImage(gif, nullptr);
        // Frame f is inset by f pixels on every side, so frame 5 of a 64x48 screen is 54x38 at
        // 5,5.
        image->ImageDesc = {f, f, width - 2 * f, height - 2 * f, false, nullptr};
        const std::size_t size = std::size_t(width - 2 * f) * (height - 2 * f);
        image->RasterBits = static_cast<GifByteType*>(malloc(size));
        for (std::size_t p = 0; p < size; ++p) {
            // Indices step up every 9 pixels, with a random jump on roughly one pixel in five,
            // mixing runs that compress well with noise.
            image->RasterBits[p] =
                static_cast<GifByteType>((p / 9 + f + (rng() % 5 == 0 ? rng() : 0)) % colours);
        }
        // Disposal cycles through 0 to 3, the delay is 3f hundredths of a second, and odd frames
        // make index f transparent while even frames have none.
        GraphicsControlBlock control = {f % 4, false, f * 3, f % 2 ? f : NO_TRANSPARENT_COLOR};
        EGifGCBToSavedExtension(&control, gif, f);
    }
    // EGifSpew closes the file but leaves the saved images, and the colour map it copied, to the caller.
    SavedImage* images = gif->SavedImages;
    const int count = gif->ImageCount;
    ColorMapObject* map = gif->SColorMap;
    EXPECT_EQ(EGifSpew(gif), GIF_OK);
    GifFreeMapObject(map);
    for (int i = 0; i < count; ++i) {
        free(images[i].RasterBits);
        GifFreeExtensions(&images[i].ExtensionBlockCount, &images[i].ExtensionBlocks);
    }
    free(images);
    return writer.bytes;
}

TEST(GifGiflib, DecodesGiflibsFilesAlike) {
    ExpectSameAsGiflib(GiflibEncode(64, 48, 6, 256), "giflib, 256 colours");
    ExpectSameAsGiflib(GiflibEncode(31, 17, 3, 2), "giflib, 2 colours");
    ExpectSameAsGiflib(GiflibEncode(300, 200, 2, 64), "giflib, 64 colours");
}

// GIFs as ImageMagick writes them: disposal modes, interlacing, transparency and a loop count.
std::vector<std::uint8_t> ImageMagickGif(const std::string& args, const std::string& name) {
    // Writes into gtest's temporary directory, reads the file back byte by byte and removes it; a
    // failing convert or fopen gives an empty vector, which the caller asserts against.
    const std::string path = ::testing::TempDir() + "im_" + name + ".gif";
    const std::string command = "/usr/bin/convert " + args + " '" + path + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::vector<std::uint8_t> bytes;
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    std::remove(path.c_str());
    return bytes;
}

TEST(GifGiflib, DecodesImageMagicksFilesAlike) {
    // The test is skipped rather than failed where /usr/bin/convert is absent.
    if (std::system("test -x /usr/bin/convert") != 0) GTEST_SKIP() << "ImageMagick is not installed";
    const struct {
        const char* name;
        const char* args;
    } cases[] = {
        {"dispose_background",
         "-size 60x40 -delay 20 -dispose Background xc:red -page +10+5 -size 20x10 xc:blue "
         "-page +30+20 -size 20x10 xc:lime -loop 0"},
        {"dispose_previous",
         "-size 60x40 -delay 0 -dispose Previous xc:white -page +5+5 -size 30x20 xc:navy "
         "-page +20+10 -size 30x20 xc:orange -loop 3"},
        {"interlaced", "-size 97x61 gradient:red-blue -interlace GIF"},
        {"transparent",
         "-size 50x30 xc:none -fill red -draw 'circle 25,15 25,3' -delay 10 "
         "-size 50x30 xc:none -fill green -draw 'rectangle 5,5 40,20'"},
        {"plasma_256", "-size 120x80 plasma:fractal -seed 4 -colors 256"},
    };
    for (const auto& c : cases) {
        const auto bytes = ImageMagickGif(c.args, c.name);
        ASSERT_FALSE(bytes.empty()) << c.name;
        ExpectSameAsGiflib(bytes, c.name);
        // The file rewritten by MakeBackgroundTransparent must also read alike in giflib and in
        // ours.
        const auto rewritten = core::MakeBackgroundTransparent(bytes);
        ASSERT_EQ(rewritten.error, GifError::None) << c.name;
        ExpectSameAsGiflib(rewritten.bytes, c.name);
    }
}

// MakeBackgroundTransparent must keep every frame's pixels, delay, disposal and the loop count. It
// must keep an existing transparent index, and otherwise make the index of the frame's bottom-left
// pixel transparent.
TEST(GifGiflib, ReadsTheRewrittenFileWithTheNewTransparentIndex) {
    for (const auto& [name, input] :
         {std::pair{"ours", giftest::Encode(Varied(giftest::LzwMode::Normal, 255))},
          std::pair{"giflib", GiflibEncode(64, 48, 6, 256)}}) {
        const auto result = core::MakeBackgroundTransparent(input);
        ASSERT_EQ(result.error, GifError::None) << name;
        ExpectSameAsGiflib(result.bytes, name);

        MemoryReader beforeReader, afterReader;
        GiflibFile before = Slurp(input, beforeReader);
        GiflibFile after = Slurp(result.bytes, afterReader);
        ASSERT_TRUE(before && after) << name;
        ASSERT_EQ(before->ImageCount, after->ImageCount);
        EXPECT_EQ(GiflibLoopCount(before.get()), GiflibLoopCount(after.get())) << name;
        for (int i = 0; i < after->ImageCount; ++i) {
            const SavedImage& was = before->SavedImages[i];
            const SavedImage& now = after->SavedImages[i];
            const std::size_t size = std::size_t(now.ImageDesc.Width) * now.ImageDesc.Height;
            EXPECT_EQ(std::memcmp(was.RasterBits, now.RasterBits, size), 0) << name << " frame " << i;
            // a starts out as an unspecified-disposal, zero-delay, non-transparent block, which is
            // what an input frame without a control block is compared as.
            GraphicsControlBlock a = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
            GraphicsControlBlock b;
            DGifSavedExtensionToGCB(before.get(), i, &a);
            ASSERT_EQ(DGifSavedExtensionToGCB(after.get(), i, &b), GIF_OK) << name << " frame " << i;
            EXPECT_EQ(b.DelayTime, a.DelayTime) << name << " frame " << i;
            EXPECT_EQ(b.DisposalMode, a.DisposalMode) << name << " frame " << i;
            // The bottom-left pixel is the first pixel of the last row, at offset width * (height
            // - 1); for a 64x48 frame that is 3008.
            const int bottomLeft =
                now.RasterBits[std::size_t(now.ImageDesc.Width) * (now.ImageDesc.Height - 1)];
            const int expected = a.TransparentColor != NO_TRANSPARENT_COLOR ? a.TransparentColor : bottomLeft;
            EXPECT_EQ(b.TransparentColor, expected) << name << " frame " << i;
        }
    }
}

}  // namespace

#endif
