/*
 * Tests core::GifPlayer by encoding small animations, opening them, and turning the canvas after
 * each frame into a text picture. Picture maps each 32-bit canvas value to a letter and joins rows
 * with '|', so expected results read like the canvas itself. Helpers build 4x4 screens over a
 * four-colour table, and solid frames with a control extension. The tests cover disposal,
 * clipping, colour tables, interlacing, damaged data, seeking, delays, loop counts, failed opens
 * and memory use.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/gif_player.h"
#include "tests/unit/gif_test_encoder.h"

using core::GifError;
using core::GifPlayer;

namespace {

// Colours of the fixtures and their letters in expected pictures; '.' is a transparent pixel.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF,
                        kYellow = 0xFFFF00;
// Indices into kTable, named after the letters Picture prints for their colours.
const std::vector<std::uint32_t> kTable = {kRed, kGreen, kBlue, kWhite};
constexpr std::uint8_t R = 0, G = 1, B = 2, W = 3;

// Opaque colours carry 0xFF in the top byte, so each case ORs it onto the RGB constant. 0 is a
// transparent pixel and opaque black prints 'k'. Any other value prints '?', which no expected
// picture contains.
std::string Picture(std::span<const std::uint32_t> canvas, int width) {
    std::string out;
    for (std::size_t i = 0; i < canvas.size(); ++i) {
        if (i && i % width == 0) out += '|';
        switch (canvas[i]) {
            case 0:
                out += '.';
                break;
            case 0xFF000000u | kRed:
                out += 'R';
                break;
            case 0xFF000000u | kGreen:
                out += 'G';
                break;
            case 0xFF000000u | kBlue:
                out += 'B';
                break;
            case 0xFF000000u | kWhite:
                out += 'W';
                break;
            case 0xFF000000u | kYellow:
                out += 'Y';
                break;
            case 0xFF000000u:
                out += 'k';
                break;
            default:
                out += '?';
        }
    }
    return out;
}

giftest::Frame Solid(int left, int top, int width, int height, std::uint8_t index, int disposal,
                     std::optional<std::uint8_t> transparent = std::nullopt) {
    auto frame =
        giftest::SolidFrame(static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                            static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), index);
    // Every frame made here has a control extension with delay 10 and the given disposal;
    // transparent, when given, sets the frame's transparent index.
    frame.control = giftest::Control{disposal, 10, transparent};
    return frame;
}

giftest::Gif Screen4x4(std::vector<giftest::Frame> frames) {
    giftest::Gif gif;
    gif.width = gif.height = 4;
    gif.globalTable = kTable;
    gif.background = W;  // never painted: disposal 2 clears to transparent
    gif.frames = std::move(frames);
    return gif;
}

std::vector<std::string> PlayAll(const giftest::Gif& gif) {
    GifPlayer player;
    // EXPECT_EQ rather than ASSERT_EQ, as ASSERT_* can only return from void functions. After a
    // failed Open the loop still runs over whatever frameCount reports.
    EXPECT_EQ(player.Open(giftest::Encode(gif)), GifError::None);
    std::vector<std::string> pictures;
    for (std::size_t i = 0; i < player.frameCount(); ++i)
        pictures.push_back(Picture(player.Frame(i), gif.width));
    return pictures;
}

TEST(GifPlayer, DisposalMethods) {
    struct Case {
        const char* name;
        std::vector<giftest::Frame> frames;
        std::vector<std::string> expected;
    };
    // In "3 after 2", frame one's white row is cleared by disposal 2, and frame two's blue pair is
    // undone by disposal 3 back to that cleared row. Only frame three's G at x = 3 remains. Frames
    // using G as their transparent index draw nothing, yet disposal 2 still clears their
    // rectangle.
    const Case cases[] = {
        {"0 and 1 keep the frame",
         {Solid(0, 0, 4, 4, R, 0), Solid(1, 1, 2, 2, G, 1), Solid(0, 0, 1, 1, B, 0)},
         {"RRRR|RRRR|RRRR|RRRR", "RRRR|RGGR|RGGR|RRRR", "BRRR|RGGR|RGGR|RRRR"}},
        {"2 clears the frame's rectangle to transparent",
         {Solid(0, 0, 4, 4, R, 0), Solid(1, 1, 2, 2, G, 2), Solid(3, 3, 1, 1, B, 0)},
         {"RRRR|RRRR|RRRR|RRRR", "RRRR|RGGR|RGGR|RRRR", "RRRR|R..R|R..R|RRRB"}},
        {"3 restores what was under the frame",
         {Solid(0, 0, 4, 4, R, 0), Solid(1, 1, 2, 2, G, 3), Solid(3, 3, 1, 1, B, 0)},
         {"RRRR|RRRR|RRRR|RRRR", "RRRR|RGGR|RGGR|RRRR", "RRRR|RRRR|RRRR|RRRB"}},
        {"3 on the first frame restores the empty canvas",
         {Solid(0, 0, 2, 2, G, 3), Solid(2, 2, 2, 2, B, 1)},
         {"GG..|GG..|....|....", "....|....|..BB|..BB"}},
        {"3 after 2: both undone in turn",
         {Solid(0, 0, 4, 1, W, 2), Solid(0, 0, 2, 1, B, 3), Solid(3, 0, 1, 1, G, 0)},
         {"WWWW|....|....|....", "BB..|....|....|....", "...G|....|....|...."}},
        {"transparent pixels show what lies below",
         {Solid(0, 0, 4, 4, R, 0), Solid(0, 0, 2, 4, G, 1, G), Solid(2, 0, 2, 2, B, 1, W)},
         {"RRRR|RRRR|RRRR|RRRR", "RRRR|RRRR|RRRR|RRRR", "RRBB|RRBB|RRRR|RRRR"}},
        {"a transparent frame with disposal 2 clears what was below",
         {Solid(0, 0, 4, 4, R, 0), Solid(0, 0, 2, 2, G, 2, G), Solid(3, 3, 1, 1, B, 0)},
         {"RRRR|RRRR|RRRR|RRRR", "RRRR|RRRR|RRRR|RRRR", "..RR|..RR|RRRR|RRRB"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayAll(Screen4x4(c.frames)), c.expected) << c.name;
}

TEST(GifPlayer, FramesAreClippedToTheScreen) {
    auto big = giftest::PatternFrame(6, 3, 4);  // wider than the screen
    big.left = 2;
    big.top = 2;
    // The 6x3 pattern at (2,2) keeps only its top-left 2x2. The frame at (9,9) lies wholly
    // outside. The 70-wide row at (3,0) keeps only its first pixel.
    const auto pictures = PlayAll(Screen4x4({big, Solid(9, 9, 3, 3, B, 0), Solid(3, 0, 70, 1, G, 0)}));
    // Pattern index (7x + 13y + xy/5) mod 4: row 0 starts R W, row 1 starts G R.
    EXPECT_EQ(pictures[0], "....|....|..RW|..GR");
    EXPECT_EQ(pictures[1], pictures[0]) << "a frame wholly outside draws nothing";
    EXPECT_EQ(pictures[2], "...G|....|..RW|..GR");
}

TEST(GifPlayer, LocalTablesApplyToTheirFrameOnly) {
    auto local = Solid(0, 0, 2, 2, 1, 0);
    local.localTable = {kWhite, kYellow};
    // Index 1 is green in the global table and yellow in the local one. The third frame's index 1
    // is green again, so it leaves the green corner as it was.
    const auto pictures = PlayAll(Screen4x4({Solid(0, 0, 4, 4, 1, 0), local, Solid(2, 2, 2, 2, 1, 0)}));
    EXPECT_EQ(pictures[0], "GGGG|GGGG|GGGG|GGGG");
    EXPECT_EQ(pictures[1], "YYGG|YYGG|GGGG|GGGG");
    EXPECT_EQ(pictures[2], "YYGG|YYGG|GGGG|GGGG");
}

TEST(GifPlayer, IndicesOutsideTheTableAreOpaqueBlack) {
    giftest::Gif gif = Screen4x4({Solid(0, 0, 4, 1, 1, 0)});
    gif.globalTable = {kRed, kGreen};  // 2 entries; index 6 lies beyond
    // The encoder derives the code size from the table: put in a stream for 8 colours instead.
    auto bytes = giftest::Encode(gif);
    auto file = core::GifFile::Parse(bytes);
    ASSERT_TRUE(file.usable());
    auto& frame = file.frames[0];
    // The minimum code size byte sits at dataOffset - 1. The copy stops before it, 3 is written in
    // its place, a stream for {6, 1, 6, 0} is framed, and 0x3B ends the file. Index 6 lies past
    // both table entries and shows as 'k', 1 as G and 0 as R.
    std::vector<std::uint8_t> patched(bytes.begin(),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(frame.dataOffset) - 1);
    patched.push_back(3);
    giftest::PutSubBlocks(patched, giftest::LzwEncode({6, 1, 6, 0}, 3), 255);
    patched.push_back(0x3B);
    GifPlayer player;
    ASSERT_EQ(player.Open(patched), GifError::None);
    EXPECT_EQ(Picture(player.canvas(), 4), "kGkR|....|....|....");
}

TEST(GifPlayer, InterlacedFramesComposeLikeProgressiveOnes) {
    // Heights 1 to 17 include frames where some interlace passes have no rows, and, at 17, row 16
    // in the first pass. The screen is 17 tall so nothing is clipped, and both files must give
    // identical pictures.
    for (int height = 1; height <= 17; ++height) {
        auto progressive = giftest::PatternFrame(3, static_cast<std::uint16_t>(height), 4, height);
        auto interlaced = progressive;
        interlaced.interlaced = true;
        giftest::Gif a = Screen4x4({progressive});
        a.height = 17;
        giftest::Gif b = a;
        b.frames = {interlaced};
        EXPECT_EQ(PlayAll(a), PlayAll(b)) << "height " << height;
    }
}

TEST(GifPlayer, DamagedDataLeavesTheRestAsItWas) {
    giftest::Gif gif = Screen4x4({Solid(0, 0, 4, 4, R, 0), giftest::PatternFrame(4, 4, 3, 1)});
    // This control makes the second frame opaque with disposal 0, so every decoded pixel replaces
    // red.
    gif.frames[1].control = giftest::Control{0, 10, std::nullopt};
    auto bytes = giftest::Encode(gif);
    const auto file = core::GifFile::Parse(bytes);
    // Cut the second frame's data after its first sub-block's first bytes: the early rows survive.
    bytes.resize(file.frames[1].dataOffset + 1 + 2);
    GifPlayer player;
    ASSERT_EQ(player.Open(bytes), GifError::None);
    ASSERT_EQ(player.frameCount(), 2u);
    const std::string before = Picture(player.Frame(0), 4);
    const std::string after = Picture(player.Frame(1), 4);
    EXPECT_EQ(player.frameError(), GifError::Truncated);
    EXPECT_NE(after, before) << "the decodable start of the frame is drawn";
    // Index 10 of a picture starts row 2 (four letters, '|', four letters, '|'), so rows 2 and 3
    // must match the first frame.
    EXPECT_EQ(after.substr(10), before.substr(10)) << "rows 2 and 3 are not in the data and stay red";
}

TEST(GifPlayer, SeekingBackwardsRestartsAndAdvanceWraps) {
    // All three frames use disposal 1, so each picture adds to the one before. The references come
    // from a separate player run in order.
    giftest::Gif gif = Screen4x4({Solid(0, 0, 2, 2, R, 1), Solid(2, 0, 2, 2, G, 1), Solid(0, 2, 2, 2, B, 1)});
    const auto bytes = giftest::Encode(gif);
    const auto reference = PlayAll(gif);
    GifPlayer player;
    ASSERT_EQ(player.Open(bytes), GifError::None);
    EXPECT_EQ(player.currentFrame(), 0u);
    EXPECT_EQ(Picture(player.canvas(), 4), reference[0]) << "opening shows the first frame";
    EXPECT_EQ(Picture(player.Frame(2), 4), reference[2]);
    // Frame 2 already drew over the canvas, so frame 1 can only come from replaying from the
    // start.
    EXPECT_EQ(Picture(player.Frame(1), 4), reference[1]) << "backwards";
    EXPECT_EQ(player.Advance(), 2u);
    EXPECT_EQ(Picture(player.canvas(), 4), reference[2]);
    // Advance from frame 2 wraps to 0. The canvas then shows frame 0's red alone, so the wrap
    // clears what frames 1 and 2 drew.
    EXPECT_EQ(player.Advance(), 0u);
    EXPECT_EQ(Picture(player.canvas(), 4), reference[0]) << "each loop starts from an empty canvas";
    // Index 3 is past the last frame and yields an empty span.
    EXPECT_TRUE(player.Frame(3).empty());
}

TEST(GifPlayer, DelaysAndLoopCount) {
    giftest::Gif gif = Screen4x4({Solid(0, 0, 1, 1, R, 0), Solid(0, 0, 1, 1, R, 0), Solid(0, 0, 1, 1, R, 0),
                                  Solid(0, 0, 1, 1, R, 0), giftest::SolidFrame(0, 0, 1, 1, G)});
    const std::uint16_t delays[] = {0, 1, 2, 25};
    // Only the first four frames come from Solid and have a control; the fifth uses SolidFrame and
    // has none.
    for (int i = 0; i < 4; ++i) gif.frames[i].control->delayCs = delays[i];
    GifPlayer player;
    ASSERT_EQ(player.Open(giftest::Encode(gif)), GifError::None);
    // Delays of 0 and 1 centiseconds show as 100 ms, and other values scale by 10 (2 gives 20, 25
    // gives 250). A frame without a control extension gets the 100 ms default.
    EXPECT_EQ(player.delayMs(0), 100);
    EXPECT_EQ(player.delayMs(1), 100);
    EXPECT_EQ(player.delayMs(2), 20);
    EXPECT_EQ(player.delayMs(3), 250);
    EXPECT_EQ(player.delayMs(4), 100) << "no control extension";
    EXPECT_FALSE(player.loopCount());

    // Reopening the same player replaces the earlier file's empty loop count with 4.
    gif.loopCount = 4;
    ASSERT_EQ(player.Open(giftest::Encode(gif)), GifError::None);
    EXPECT_EQ(player.loopCount(), 4);
}

TEST(GifPlayer, FailedOpenKeepsThePreviousFile) {
    GifPlayer player;
    ASSERT_EQ(player.Open(giftest::Encode(Screen4x4({Solid(0, 0, 4, 4, B, 0)}))), GifError::None);
    // Six signature bytes and two more are shorter than the 13-byte header and screen descriptor.
    // Open reports Truncated, and the player keeps the blue file it had.
    std::vector<std::uint8_t> notGif = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    EXPECT_EQ(player.Open(notGif), GifError::Truncated);
    EXPECT_EQ(player.frameCount(), 1u);
    EXPECT_EQ(Picture(player.Frame(0), 4), "BBBB|BBBB|BBBB|BBBB");
}

giftest::Gif Animation(int frames) {
    giftest::Gif gif;
    gif.width = 40;
    gif.height = 30;
    gif.globalTable = giftest::Palette(64);
    for (int i = 0; i < frames; ++i) {
        auto frame = giftest::PatternFrame(40, 30, 64, i);
        // Disposal cycles 0, 1, 2, 3 through i % 4, so every fourth frame uses disposal 3. The
        // last PatternFrame argument varies with i, which changes each frame's pixels.
        frame.control = giftest::Control{i % 4, 5, std::nullopt};
        gif.frames.push_back(frame);
    }
    return gif;
}

TEST(GifPlayer, MemoryDoesNotGrowWithFramesOrPlaying) {
    GifPlayer few, many;
    ASSERT_EQ(few.Open(giftest::Encode(Animation(4))), GifError::None);
    ASSERT_EQ(many.Open(giftest::Encode(Animation(80))), GifError::None);
    for (std::size_t i = 0; i < few.frameCount(); ++i) few.Advance();
    for (std::size_t i = 0; i < many.frameCount(); ++i) many.Advance();
    // After one lap, the 4-frame and the 80-frame player must hold the same number of working
    // bytes.
    const std::size_t held = many.workingBytes();
    EXPECT_EQ(held, few.workingBytes());
    // Canvas, restore-previous backup, one row and the decoder's tables: nothing per frame.
    EXPECT_LE(held, 2 * 40 * 30 * sizeof(std::uint32_t) + 64 * 1024);
    // Three more laps over the 80 frames must leave the figure unchanged, so nothing builds up
    // while playing.
    for (int loop = 0; loop < 3; ++loop) {
        for (std::size_t i = 0; i < many.frameCount(); ++i) many.Advance();
    }
    EXPECT_EQ(many.workingBytes(), held);
}

}  // namespace
