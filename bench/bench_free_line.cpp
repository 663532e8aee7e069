// What one step of a free line costs while the pointer moves: drawing the segment into the memo layer and
// composing its dirty rectangle for presentation. The overlay's size must not matter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/free_line.h"
#include "core/layer_compose.h"

namespace {

// The pointer walks round a circle in the middle of the layer, one step apart.
std::vector<core::PointF> CirclePath(int w, int h, int lineWidth) {
    const double radius = 400, step = core::FreeLineStepSize(lineWidth);
    const int steps = static_cast<int>(2 * 3.14159265358979 * radius / step);
    std::vector<core::PointF> path(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * 3.14159265358979 * i / steps;
        path[static_cast<size_t>(i)] = {static_cast<float>(std::round(w / 2.0 + radius * std::cos(a))),
                                        static_cast<float>(std::round(h / 2.0 + radius * std::sin(a)))};
    }
    return path;
}

void BM_FreeLineStep(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int lineWidth = static_cast<int>(state.range(2));
    const std::uint32_t color = state.range(3) ? 0x304169E1 : 0xFF4169E1;  // marker or pen
    core::ArgbBitmap layer(w, h, 0x01FFFFFF);
    std::vector<std::uint32_t> surface(static_cast<size_t>(w) * h);
    const std::vector<core::PointF> path = CirclePath(w, h, lineWidth);
    const bool smooth = state.range(4) != 0;
    core::StrokeInk ink;
    size_t i = 0;
    for (auto _ : state) {
        const core::PointF from = path[i], to = path[(i + 1) % path.size()];
        i = (i + 1) % path.size();
        if (i == 0) ink.Reset();  // one stroke per round
        const core::Rect dirty = smooth ? ink.AddSegment(layer, from, to, lineWidth, color)
                                        : core::DrawFreeLineSegment(layer, from, to, lineWidth, color);
        benchmark::DoNotOptimize(core::ComposePremultiplied(layer, dirty, surface.data(), w));
        benchmark::ClobberMemory();
    }
}
// smooth: the stroke's segments with smooth edges (the overlay's way); 0: whole pixels, segment by segment.
BENCHMARK(BM_FreeLineStep)
    ->ArgNames({"w", "h", "width", "marker", "smooth"})
    ->ArgsProduct({{1920}, {1080}, {3, 20}, {0}, {0, 1}})
    ->ArgsProduct({{3840}, {2160}, {3, 20}, {0}, {0, 1}})
    ->Args({1920, 1080, 15, 1, 0})
    ->Args({1920, 1080, 15, 1, 1})
    ->Args({3840, 2160, 15, 1, 0})
    ->Args({3840, 2160, 15, 1, 1});

// The smooth step and the whole-pixel step taken in turn in each iteration, each on its own layer: a machine
// whose speed drifts sways both alike, so "vs_whole_pixel" (smooth over whole-pixel, summed) holds between
// runs where separate times do not. The time reported is the smooth step's.
void BM_FreeLineStepVsWholePixel(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int lineWidth = static_cast<int>(state.range(2));
    const std::uint32_t color = state.range(3) ? 0x304169E1 : 0xFF4169E1;
    core::ArgbBitmap smoothLayer(w, h, 0x01FFFFFF), wholeLayer(w, h, 0x01FFFFFF);
    std::vector<std::uint32_t> surface(static_cast<size_t>(w) * h);
    const std::vector<core::PointF> path = CirclePath(w, h, lineWidth);
    using Clock = std::chrono::steady_clock;
    core::StrokeInk ink;
    double smoothTotal = 0, wholeTotal = 0;
    size_t i = 0;
    for (auto _ : state) {
        const core::PointF from = path[i], to = path[(i + 1) % path.size()];
        i = (i + 1) % path.size();
        if (i == 0) ink.Reset();
        const auto t0 = Clock::now();
        const core::Rect a = ink.AddSegment(smoothLayer, from, to, lineWidth, color);
        benchmark::DoNotOptimize(core::ComposePremultiplied(smoothLayer, a, surface.data(), w));
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        const core::Rect b = core::DrawFreeLineSegment(wholeLayer, from, to, lineWidth, color);
        benchmark::DoNotOptimize(core::ComposePremultiplied(wholeLayer, b, surface.data(), w));
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double smooth = std::chrono::duration<double>(t1 - t0).count();
        smoothTotal += smooth;
        wholeTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(smooth);
    }
    state.counters["vs_whole_pixel"] = wholeTotal > 0 ? smoothTotal / wholeTotal : 0;
}
BENCHMARK(BM_FreeLineStepVsWholePixel)
    ->ArgNames({"w", "h", "width", "marker"})
    ->ArgsProduct({{1920}, {1080}, {3, 20}, {0}})
    ->ArgsProduct({{3840}, {2160}, {3, 20}, {0}})
    ->Args({1920, 1080, 15, 1})
    ->UseManualTime();

}  // namespace
