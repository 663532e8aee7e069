// A GIF window's cost per displayed frame: the animation clock composing the frame that is due and the
// frame turned into the keyed DIB pixels that are painted, for a 480 x 360, 200-frame GIF.
//
// Two files: every frame a full 480 x 360 picture (the worst case), and a full first frame followed by
// 120 x 120 patches (how most animated GIFs are stored). Counters give what one window holds in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/gif_animation.h"
#include "core/gif_key_image.h"
#include "tests/unit/gif_test_encoder.h"

namespace {

constexpr int kWidth = 480, kHeight = 360, kFrames = 200, kPatch = 120;
constexpr std::uint16_t kDelayCs = 5;
constexpr std::uint32_t kBlueKey = 16711680;

// A dithered gradient with a bright disc moving across it, so that LZW strings stay as short as in real
// pictures. Index 0 is transparent in the patches' frames.
std::uint8_t Pixel(int x, int y, int f) {
    const int cx = 40 + (f * 2) % (kWidth - 80), cy = 180 + (f % 9) * 10 - 40;
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 40 * 40)
        return static_cast<std::uint8_t>(250 + ((x ^ y) & 3));
    return static_cast<std::uint8_t>(1 + ((x + y) / 4 + ((x * 3 + y * 5 + f) & 7)) % 240);
}

std::vector<std::uint8_t> MakeAnimation(bool patches) {
    giftest::Gif gif;
    gif.width = kWidth;
    gif.height = kHeight;
    gif.globalTable = giftest::Palette(256);
    gif.loopCount = 0;
    for (int f = 0; f < kFrames; ++f) {
        const bool full = !patches || f == 0;
        const int left = full ? 0 : (f * 37) % (kWidth - kPatch);
        const int top = full ? 0 : (f * 23) % (kHeight - kPatch);
        const int w = full ? kWidth : kPatch, h = full ? kHeight : kPatch;
        giftest::Frame frame =
            giftest::SolidFrame(static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                                static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A quarter of every patch is left transparent, so the frame below shows through.
                const bool hole = !full && x < w / 2 && y < h / 2;
                frame.indices[static_cast<std::size_t>(y) * w + x] = hole ? 0 : Pixel(left + x, top + y, f);
            }
        }
        frame.control = giftest::Control{1, kDelayCs, full ? std::nullopt : std::optional<std::uint8_t>{0}};
        gif.frames.push_back(std::move(frame));
    }
    return giftest::Encode(gif);
}

const std::vector<std::uint8_t>& Animation(bool patches) {
    static const std::vector<std::uint8_t> full = MakeAnimation(false);
    static const std::vector<std::uint8_t> patched = MakeAnimation(true);
    return patches ? patched : full;
}

// One displayed frame: the clock reaches the due time, the frame is composed and converted to DIB pixels.
void BM_DisplayedFrame(benchmark::State& state) {
    const bool patches = state.range(0) != 0;
    core::GifAnimation animation;
    std::uint32_t now = 0;
    if (animation.Open(Animation(patches), now) != core::GifError::None) {
        state.SkipWithError("the benchmark GIF does not open");
        return;
    }
    std::vector<std::uint32_t> dib(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        now += kDelayCs * 10;
        if (!animation.Update(now)) state.SkipWithError("no frame was due");
        core::ToKeyedDibPixels(animation.canvas(), kBlueKey, dib);
        benchmark::DoNotOptimize(dib.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(patches ? "120x120 patches" : "full frames");
    state.counters["file_bytes"] = static_cast<double>(Animation(patches).size());
    // A window holds the file and the player's canvas; the paint buffer is one for all windows.
    state.counters["window_bytes"] =
        static_cast<double>(Animation(patches).size() + animation.player().workingBytes());
}
BENCHMARK(BM_DisplayedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The conversion alone, the part repeated when only the key colour changes.
void BM_KeyedDibPixels(benchmark::State& state) {
    core::GifAnimation animation;
    animation.Open(Animation(true), 0);
    std::vector<std::uint32_t> dib(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        core::ToKeyedDibPixels(animation.canvas(), kBlueKey, dib);
        benchmark::DoNotOptimize(dib.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(dib.size() * sizeof(std::uint32_t)));
}
BENCHMARK(BM_KeyedDibPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
