// Decoding a 500 x 500, 30-frame animated GIF: our codec against giflib in the same run.
//
// Fair pairs:
//   indices:  our frame decoder over every frame        vs  giflib's DGifSlurp (index rasters only)
//   composed: our player composing every ARGB frame     vs  DGifSlurp plus a plain composition loop
// Every iteration starts from the file's bytes in memory.
#include <benchmark/benchmark.h>

#include <cstring>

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

GifFileType* GiflibSlurp(Reader& reader) {
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadMemory, &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) std::abort();
    return gif;
}

void BM_Giflib_Indices(benchmark::State& state) {
    const auto& bytes = Animation();
    for (auto _ : state) {
        Reader reader{&bytes, 0};
        GifFileType* gif = GiflibSlurp(reader);
        benchmark::DoNotOptimize(gif->SavedImages[gif->ImageCount - 1].RasterBits[0]);
        DGifCloseFile(gif, nullptr);
    }
    Report(state);
}
BENCHMARK(BM_Giflib_Indices)->Unit(benchmark::kMillisecond);

// The same composition rules as our player for what this file uses: keep, clear to transparent, and
// transparent pixels.
void BM_Giflib_Composed(benchmark::State& state) {
    const auto& bytes = Animation();
    std::vector<std::uint32_t> canvas(std::size_t{kSize} * kSize);
    for (auto _ : state) {
        Reader reader{&bytes, 0};
        GifFileType* gif = GiflibSlurp(reader);
        std::fill(canvas.begin(), canvas.end(), 0u);
        std::uint32_t palette[256];
        const ColorMapObject* map = gif->SColorMap;
        for (int i = 0; i < 256; ++i) {
            const GifColorType c = i < map->ColorCount ? map->Colors[i] : GifColorType{0, 0, 0};
            palette[i] = 0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
        }
        GraphicsControlBlock previous = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        const GifImageDesc* previousDesc = nullptr;
        for (int f = 0; f < gif->ImageCount; ++f) {
            if (previousDesc && previous.DisposalMode == DISPOSE_BACKGROUND) {
                for (int y = previousDesc->Top; y < previousDesc->Top + previousDesc->Height; ++y) {
                    std::fill_n(canvas.begin() + y * kSize + previousDesc->Left, previousDesc->Width, 0u);
                }
            }
            const SavedImage& image = gif->SavedImages[f];
            GraphicsControlBlock control;
            DGifSavedExtensionToGCB(gif, f, &control);
            const GifImageDesc& d = image.ImageDesc;
            for (int y = 0; y < d.Height; ++y) {
                const GifByteType* src = image.RasterBits + static_cast<std::size_t>(y) * d.Width;
                std::uint32_t* dst = canvas.data() + static_cast<std::size_t>(d.Top + y) * kSize + d.Left;
                for (int x = 0; x < d.Width; ++x) {
                    if (src[x] != control.TransparentColor) dst[x] = palette[src[x]];
                }
            }
            previous = control;
            previousDesc = &d;
        }
        benchmark::DoNotOptimize(canvas.data());
        DGifCloseFile(gif, nullptr);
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
