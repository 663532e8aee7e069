// Decoding a 500 x 500, 30-frame animated GIF: our codec against giflib in the same run.
//
// Fair pairs, each side streaming rows through one buffer it keeps, as our decoder does:
//   indices:  our frame decoder over every frame        vs  giflib's DGifGetLine over every frame
//   composed: our player composing every ARGB frame     vs  DGifGetLine plus a plain composition loop
// Every iteration starts from the file's bytes in memory. (DGifSlurp would allocate and keep every frame's
// raster on each iteration, which our side never does.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/gif_codec.h"
#include "tests/unit/gif_test_encoder.h"

#if INKOVER_HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace {

constexpr int kSize = 500;
constexpr int kFrames = 30;

// A photo-like animation: a dithered radial gradient with a bright disc moving across it, so that LZW
// strings stay short as in real GIFs, plus every fifth frame a smaller patch with transparency.
const std::vector<std::uint8_t>& Animation() {
    static const std::vector<std::uint8_t> bytes = [] {
        giftest::Gif gif;
        gif.width = gif.height = kSize;
        gif.globalTable = giftest::Palette(256);
        gif.loopCount = 0;
        for (int f = 0; f < kFrames; ++f) {
            giftest::Frame frame = giftest::SolidFrame(0, 0, kSize, kSize, 0);
            const int cx = 50 + f * 13, cy = 250 + (f % 7) * 20;
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    const int dx = x - 250, dy = y - 250;
                    int value = (dx * dx + dy * dy) / 500 + ((x * 3 + y * 5 + f) & 7);
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 60 * 60) value = 250 + ((x ^ y) & 3);
                    frame.indices[static_cast<std::size_t>(y) * kSize + x] =
                        static_cast<std::uint8_t>(value % 256);
                }
            }
            frame.control = giftest::Control{1, 4, std::nullopt};
            if (f % 5 == 4) {
                frame.left = frame.top = 100;
                frame.width = frame.height = 200;
                frame.indices.resize(200 * 200);
                frame.control = giftest::Control{2, 4, std::uint8_t{0}};
            }
            gif.frames.push_back(std::move(frame));
        }
        return giftest::Encode(gif);
    }();
    return bytes;
}

void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Animation().size()));
}

void BM_Ours_Indices(benchmark::State& state) {
    const auto& bytes = Animation();
    core::GifFrameDecoder decoder;
    for (auto _ : state) {
        const core::GifFile file = core::GifFile::Parse(bytes);
        std::size_t sum = 0;
        for (const auto& frame : file.frames) {
            decoder.Start(bytes, frame);
            core::GifRow row;
            while (decoder.Next(row)) sum += row.indices[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    Report(state);
}
BENCHMARK(BM_Ours_Indices)->Unit(benchmark::kMillisecond);

void BM_Ours_Composed(benchmark::State& state) {
    const auto& bytes = Animation();
    core::GifPlayer player;
    for (auto _ : state) {
        player.Open(bytes);
        for (int f = 1; f < kFrames; ++f) player.Advance();
        benchmark::DoNotOptimize(player.canvas().data());
    }
    Report(state);
}
BENCHMARK(BM_Ours_Composed)->Unit(benchmark::kMillisecond);

#if INKOVER_HAVE_GIFLIB

struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int size) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(size, reader->bytes->size() - reader->pos);
    std::memcpy(out, reader->bytes->data() + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

// Walks the file's records with giflib and hands each image row, read into `row`, to
// onRow(gif, control, y), where gif.Image describes the frame and control is its graphic control; `row` is
// reused for every row of every frame.
template <typename OnRow>
void GiflibStream(Reader& reader, std::vector<GifByteType>& row, OnRow onRow) {
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadMemory, &error);
    if (!gif) std::abort();
    GraphicsControlBlock control = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    for (GifRecordType type = UNDEFINED_RECORD_TYPE; type != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(gif, &type) != GIF_OK) std::abort();
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_OK) std::abort();
            for (int y = 0; y < gif->Image.Height; ++y) {
                if (DGifGetLine(gif, row.data(), gif->Image.Width) != GIF_OK) std::abort();
                onRow(*gif, control, y);
            }
            control = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) std::abort();
            if (code == GRAPHICS_EXT_FUNC_CODE && block) DGifExtensionToGCB(block[0], block + 1, &control);
            while (block) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) std::abort();
            }
        }
    }
    DGifCloseFile(gif, nullptr);
}

void BM_Giflib_Indices(benchmark::State& state) {
    const auto& bytes = Animation();
    std::vector<GifByteType> row(kSize);
    for (auto _ : state) {
        Reader reader{&bytes, 0};
        std::size_t sum = 0;
        GiflibStream(reader, row,
                     [&](const GifFileType&, const GraphicsControlBlock&, int) { sum += row[0]; });
        benchmark::DoNotOptimize(sum);
    }
    Report(state);
}
BENCHMARK(BM_Giflib_Indices)->Unit(benchmark::kMillisecond);

// The same composition rules as our player for what this file uses: keep, clear to transparent, and
// transparent pixels.
void BM_Giflib_Composed(benchmark::State& state) {
    const auto& bytes = Animation();
    std::vector<std::uint32_t> canvas(std::size_t{kSize} * kSize);
    std::vector<GifByteType> row(kSize);
    for (auto _ : state) {
        Reader reader{&bytes, 0};
        std::fill(canvas.begin(), canvas.end(), 0u);
        std::uint32_t palette[256];
        bool first = true;
        GraphicsControlBlock previous = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        GifImageDesc previousDesc{};
        GiflibStream(reader, row, [&](const GifFileType& gif, const GraphicsControlBlock& control, int y) {
            const GifImageDesc& d = gif.Image;
            if (y == 0) {
                if (first) {
                    const ColorMapObject* map = gif.SColorMap;
                    for (int i = 0; i < 256; ++i) {
                        const GifColorType c = i < map->ColorCount ? map->Colors[i] : GifColorType{0, 0, 0};
                        palette[i] = 0xFF000000u | (std::uint32_t{c.Red} << 16) |
                                     (std::uint32_t{c.Green} << 8) | c.Blue;
                    }
                } else if (previous.DisposalMode == DISPOSE_BACKGROUND) {
                    for (int py = previousDesc.Top; py < previousDesc.Top + previousDesc.Height; ++py) {
                        std::fill_n(canvas.begin() + py * kSize + previousDesc.Left, previousDesc.Width, 0u);
                    }
                }
                first = false;
                previous = control;
                previousDesc = d;
            }
            std::uint32_t* dst = canvas.data() + static_cast<std::size_t>(d.Top + y) * kSize + d.Left;
            for (int x = 0; x < d.Width; ++x) {
                if (row[x] != control.TransparentColor) dst[x] = palette[row[x]];
            }
        });
        benchmark::DoNotOptimize(canvas.data());
    }
    Report(state);
}
BENCHMARK(BM_Giflib_Composed)->Unit(benchmark::kMillisecond);

#endif

// Playback as Loopster runs it: one frame composed when it is due.
void BM_Ours_OneFrameWhenDue(benchmark::State& state) {
    core::GifPlayer player;
    player.Open(Animation());
    for (auto _ : state) benchmark::DoNotOptimize(player.Advance());
    state.SetItemsProcessed(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(Animation().size());
    state.counters["working_bytes"] = static_cast<double>(player.workingBytes());
}
BENCHMARK(BM_Ours_OneFrameWhenDue)->Unit(benchmark::kMicrosecond);

}  // namespace
