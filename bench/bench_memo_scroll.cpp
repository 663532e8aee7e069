// One wheel notch with memos on the overlay: the view's band written into the off-screen store, the view
// moved, the band at its new place read back into the memo layer, and the whole layer composed for the
// screen (what the overlay presents). It should cost in proportion to the pixels moved.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/layer_compose.h"
#include "core/memo_scroll.h"

namespace {

void BM_WheelNotch(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    core::ArgbBitmap layer(w, h, 0x01FFFFFF);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 3) layer.at(x, y) = 0xFF4169E1;
    core::MemoScrollStore store;
    core::ResetScrollStore(store, w, h);
    std::vector<std::uint32_t> surface(static_cast<size_t>(w) * h);
    int i = 0;
    for (auto _ : state) {
        // Forward and back in turn, so the view stays within the store; 0.83 rows per unit.
        const int delta = (i++ % 2) ? -120 : 120;
        benchmark::DoNotOptimize(core::ScrollMemos(layer, store, delta, 0.83f, 0x01FFFFFF));
        benchmark::DoNotOptimize(core::ComposePremultiplied(layer, layer.bounds(), surface.data(), w));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w) * h);
}
BENCHMARK(BM_WheelNotch)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
