/*
 * Tests core::GifLzwDecoder on code streams that come either from the test encoder or from codes
 * written bit by bit, always wrapped in GIF sub-blocks. Each test decodes a byte range into a
 * fixed-size index buffer and checks two things: the indices, and the final State. That state is
 * Full when the buffer filled, Ended at an end code, and InvalidCode or OutOfData on bad or
 * missing data. The helpers build the inputs (random or run-length pixel patterns, framed code
 * bytes) and trim the output to the count the decoder reports. A failure therefore shows the
 * decodable prefix rather than trailing zeros.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/gif_lzw.h"
#include "tests/unit/gif_test_encoder.h"

using core::GifLzwDecoder;
using State = core::GifLzwDecoder::State;

namespace {

// Splits the code bytes into sub-blocks of at most blockSize bytes. Tests that drop the final byte
// of the result treat it as the block terminator.
std::vector<std::uint8_t> Framed(const std::vector<std::uint8_t>& codes, std::size_t blockSize = 255) {
    std::vector<std::uint8_t> out;
    giftest::PutSubBlocks(out, codes, blockSize);
    return out;
}

// Decodes into a buffer of `capacity` indices.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& file, int minCodeSize, std::size_t capacity,
                                 State* state = nullptr) {
    // Decodes the whole file from offset 0 to its size. The zero-filled buffer is cut back to
    // result.count, so the returned vector holds only indices the decoder wrote; the state is
    // passed out only when asked for.
    GifLzwDecoder decoder;
    std::vector<std::uint8_t> out(capacity);
    const auto result = decoder.Decode(file, 0, file.size(), minCodeSize, out);
    out.resize(result.count);
    if (state) *state = result.state;
    return out;
}

// A fixed seed makes each case reproducible, and rng() % colours keeps every value in
// 0..colours-1, so it fits the minimum code size chosen for the case.
std::vector<std::uint8_t> Random(std::size_t size, int colours, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> out(size);
    for (auto& v : out) v = static_cast<std::uint8_t>(rng() % colours);
    return out;
}

// Runs of 37 equal pixels cycling through the colours. With 4 colours, indices 0..36 are 0 and
// 37..73 are 1, and the pattern repeats every 148 pixels.
std::vector<std::uint8_t> Runs(std::size_t size, int colours) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>((i / 37) % colours);
    return out;
}

TEST(GifLzw, RoundTripsEncoderStreams) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> pixels;
        int minCodeSize;
        giftest::LzwMode mode;
        std::size_t blockSize;
    };
    // With minimum code size 6, every code is at least 7 bits wide, so in the one-byte sub-block
    // case each code crosses a sub-block boundary.
    const Case cases[] = {
        {"one pixel", {1}, 2, giftest::LzwMode::Normal, 255},
        {"solid run (KwKwK codes)", std::vector<std::uint8_t>(100000, 3), 2, giftest::LzwMode::Normal, 255},
        {"runs, 4 colours", Runs(50000, 4), 2, giftest::LzwMode::Normal, 255},
        {"noise, 256 colours, clears", Random(200000, 256, 1), 8, giftest::LzwMode::Normal, 255},
        {"noise, 16 colours", Random(60000, 16, 2), 4, giftest::LzwMode::Normal, 255},
        {"deferred clear, 256 colours", Random(100000, 256, 3), 8, giftest::LzwMode::DeferredClear, 255},
        {"deferred clear, 2 colours", Random(300000, 2, 4), 2, giftest::LzwMode::DeferredClear, 255},
        {"one-byte sub-blocks", Random(5000, 64, 5), 6, giftest::LzwMode::Normal, 1},
        {"seven-byte sub-blocks", Runs(20000, 200), 8, giftest::LzwMode::Normal, 7},
    };
    for (const Case& c : cases) {
        const auto file = Framed(giftest::LzwEncode(c.pixels, c.minCodeSize, c.mode), c.blockSize);
        State state;
        // An exact-size buffer must stop Full once its last index is written, before the end code
        // is read. For "one pixel" the later half-size decode gets capacity 0, which must still
        // report Full with nothing written.
        auto out = Decode(file, c.minCodeSize, c.pixels.size(), &state);
        EXPECT_EQ(state, State::Full) << c.name;
        EXPECT_TRUE(out == c.pixels) << c.name;
        // With room to spare the end code is met after the last index.
        out = Decode(file, c.minCodeSize, c.pixels.size() + 1, &state);
        EXPECT_EQ(state, State::Ended) << c.name;
        EXPECT_TRUE(out == c.pixels) << c.name;
        // A smaller output takes the start and ignores the rest.
        out = Decode(file, c.minCodeSize, c.pixels.size() / 2, &state);
        EXPECT_EQ(state, State::Full) << c.name;
        // Only the returned prefix is compared, since out holds just result.count indices.
        EXPECT_TRUE(std::equal(out.begin(), out.end(), c.pixels.begin())) << c.name;
    }
}

// A code stream written by hand: each code with its width.
std::vector<std::uint8_t> Codes(std::initializer_list<std::pair<int, int>> codes) {
    // Flush runs before framing so the final code's bits reach writer.bytes. The result is framed
    // in sub-blocks of up to 255 bytes.
    giftest::BitWriter writer;
    for (const auto& [code, size] : codes) writer.Write(code, size);
    writer.Flush();
    return Framed(writer.bytes);
}

TEST(GifLzw, InvalidCodesStopWithWhatCameBefore) {
    // Minimum code size 2: clear 4, end 5, first free code 6, codes of 3 bits.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        std::vector<std::uint8_t> before;
    };
    const Case cases[] = {
        {"code beyond the table", Codes({{4, 3}, {1, 3}, {7, 3}}), {1}},
        {"first code not a literal", Codes({{4, 3}, {6, 3}}), {}},
        {"table code right after a clear", Codes({{4, 3}, {0, 3}, {4, 3}, {7, 3}}), {0}},
    };
    for (const Case& c : cases) {
        State state;
        // After a clear and the literal 1, the only new code allowed is 6, so 7 is rejected and
        // {1} is kept. A table code straight after a clear has no previous string to build on, so
        // it yields nothing. In the last case the second clear resets the table, so 7 is undefined
        // again and only the first 0 survives.
        const auto out = Decode(c.file, 2, 100, &state);
        EXPECT_EQ(state, State::InvalidCode) << c.name;
        EXPECT_EQ(out, c.before) << c.name;
    }
}

TEST(GifLzw, NextCodeRepeatsPreviousStringPlusItsFirstByte) {
    // clear, 1, then code 6 before it exists: string "1" + "1".
    State state;
    const auto out = Decode(Codes({{4, 3}, {1, 3}, {6, 3}, {5, 3}}), 2, 100, &state);
    // Ended rather than Full, because the buffer of 100 still has room when code 5 arrives.
    EXPECT_EQ(state, State::Ended);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST(GifLzw, TruncatedDataGivesItsDecodablePrefix) {
    const auto pixels = Random(20000, 256, 9);
    const auto codes = giftest::LzwEncode(pixels, 8);
    // Cutting the raw code bytes before framing, down to all but two bytes, means the end code is
    // never complete.
    for (std::size_t keep : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{100},
                             codes.size() / 2, codes.size() - 2}) {
        const std::vector<std::uint8_t> cut(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(keep));
        auto file = Framed(cut);
        file.pop_back();  // no terminator either
        State state;
        const auto out = Decode(file, 8, pixels.size(), &state);
        // With neither end code nor terminator, the decoder runs out of bytes before the buffer
        // fills. The state is OutOfData and the count stays below the pixel count.
        EXPECT_EQ(state, State::OutOfData) << keep;
        EXPECT_LT(out.size(), pixels.size()) << keep;
        EXPECT_TRUE(std::equal(out.begin(), out.end(), pixels.begin())) << keep;
        // Each 9..12-bit code gives at least one pixel: the prefix is not lost.
        if (keep > 4) {
            // keep > 4 guards the size_t arithmetic: for keep 2 the bound 16/12 - 0 - 2 would wrap
            // to a huge number. For keep 100 the bound is 800/12 - 0 - 2 = 64 pixels.
            EXPECT_GE(out.size(), keep * 8 / 12 - keep / 256 - 2) << keep;
        }
    }
}

TEST(GifLzw, SubBlockClaimingMoreThanTheFileHolds) {
    const auto pixels = Runs(3000, 16);
    auto file = Framed(giftest::LzwEncode(pixels, 4));
    // A framed stream begins with the first sub-block's length. Keeping that byte plus half the
    // announced bytes leaves 1 + 127 bytes when the length is 255.
    const std::size_t firstLength = file[0];
    file.resize(1 + firstLength / 2);  // the length byte promises more than follows
    State state;
    const auto out = Decode(file, 4, pixels.size(), &state);
    // The decoder must still use the bytes that are present: the prefix is non-empty and matches
    // the pixels.
    EXPECT_EQ(state, State::OutOfData);
    EXPECT_FALSE(out.empty());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), pixels.begin()));
}

TEST(GifLzw, ReadsStopAtTheDataEndGiven) {
    // Decoding must not run into the bytes after the frame's data, even without a terminator.
    const auto pixels = Runs(3000, 16);
    auto codes = giftest::LzwEncode(pixels, 4);
    codes.resize(codes.size() - 10);  // lose the tail and the end code
    auto file = Framed(codes);
    file.pop_back();
    // dataEnd marks the end of the cut-off stream. A complete second stream, with its own end
    // code, is appended after it.
    const std::size_t dataEnd = file.size();
    const auto more = Framed(giftest::LzwEncode(Runs(3000, 16), 4));
    file.insert(file.end(), more.begin(), more.end());
    GifLzwDecoder decoder;
    std::vector<std::uint8_t> out(pixels.size());
    // Decoding is limited to 0..dataEnd. Reading past it would reach the appended stream's indices
    // and end code, and the state would no longer be OutOfData with fewer pixels.
    const auto result = decoder.Decode(file, 0, dataEnd, 4, out);
    EXPECT_LT(result.count, pixels.size());
    EXPECT_EQ(result.state, State::OutOfData);
}

TEST(GifLzw, ClearCodesMidStreamAndDataAfterTheEnd) {
    const std::vector<std::uint8_t> pixels = {3, 3, 2, 1, 0, 0};
    // clear 3 3 | clear 2 1 0, which fills code 7 and widens codes to 4 bits, 0 end, then stray codes.
    const auto file = Codes({{4, 3}, {3, 3}, {3, 3}, {4, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 4}, {5, 4}, {7, 4}});
    State state;
    // By the end code, code 7 is defined as 1,0, so reading the stray 7 would add indices. The
    // exact six-index output with Ended shows decoding stops at code 5.
    const auto out = Decode(file, 2, 100, &state);
    EXPECT_EQ(state, State::Ended);
    EXPECT_EQ(out, pixels);
}

}  // namespace
