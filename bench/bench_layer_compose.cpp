// What one presented change of the memo layer costs: composing and converting a small dirty rectangle.
// The overlay's size must not matter.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/layer_compose.h"

namespace {

void BM_ComposeDirty64(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    core::ArgbBitmap layer(w, h, 0x01FFFFFF);
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 5) layer.at(x, y) = 0x304169E1;
    std::vector<std::uint32_t> surface(static_cast<size_t>(w) * h);
    int i = 0;
    for (auto _ : state) {
        // A pointer move: a 64 x 64 rectangle somewhere in the middle.
        const int x = w / 2 + (i % 7) * 9, y = h / 2 + (i % 5) * 7;
        ++i;
        benchmark::DoNotOptimize(
            core::ComposePremultiplied(layer, {x, y, x + 64, y + 64}, surface.data(), w));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 64 * 64);
}
BENCHMARK(BM_ComposeDirty64)->Args({1920, 1080})->Args({3840, 2160});

}  // namespace
