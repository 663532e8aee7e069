// The memo layer's undo history: the time to record a stroke as a step and to undo it on a full-HD and a
// 4K layer (both should depend on the tiles the stroke touched, not on the layer), the time to undo a clear
// of a whole 4K layer, and the memory 100 typical steps keep next to 100 full-layer snapshots.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "core/argb_bitmap.h"
#include "core/fill_region.h"
#include "core/free_line.h"
#include "core/memo_history.h"

namespace {

constexpr std::uint32_t kBackground = 0x01FFFFFF;
constexpr std::uint32_t kBlue = 0xFF4169E1, kRed = 0xFFFF0000;

// A hand-drawn stroke: a gentle wave of 60 pointer steps across about 900 x 200 pixels, from (x, y).
void Stroke(core::ArgbBitmap& layer, core::MemoHistory& history, int x, int y, int width,
            std::uint32_t color) {
    core::PointF from{static_cast<float>(x), static_cast<float>(y)};
    for (int i = 1; i <= 60; ++i) {
        const core::PointF to{static_cast<float>(x + 15 * i),
                              static_cast<float>(y + 100 * std::sin(i * 0.15) + 2 * i)};
        history.Touch(core::DrawFreeLineSegment(layer, from, to, width, color));
        from = to;
    }
}

// A committed text of two lines: letter-like marks of width 2 in a 420 x 70 box at (x, y).
void Text(core::ArgbBitmap& layer, core::MemoHistory& history, int x, int y) {
    for (int line = 0; line < 2; ++line) {
        for (int c = 0; c < 20; ++c) {
            const float l = static_cast<float>(x + c * 21), t = static_cast<float>(y + line * 36);
            const core::PointF a{l, t}, b{l + 16, t + 8}, d{l + 4, t + 28}, e{l + 16, t + 28};
            history.Touch(core::DrawFreeLineSegment(layer, a, b, 2, kBlue));
            history.Touch(core::DrawFreeLineSegment(layer, b, d, 2, kBlue));
            history.Touch(core::DrawFreeLineSegment(layer, d, e, 2, kBlue));
        }
    }
}

// A closed rectangle outline, then (as a step of its own) the bucket inside it; the steps it made.
int FilledRectangle(core::ArgbBitmap& layer, core::MemoHistory& history, int x, int y, int w, int h) {
    const core::PointF corners[] = {{float(x), float(y)},
                                    {float(x + w), float(y)},
                                    {float(x + w), float(y + h)},
                                    {float(x), float(y + h)}};
    for (int i = 0; i < 4; ++i)
        history.Touch(core::DrawFreeLineSegment(layer, corners[i], corners[(i + 1) % 4], 3, kBlue));
    int steps = history.Commit(layer) ? 1 : 0;
    history.Touch(core::FillRegion(layer, x + w / 2, y + h / 2, (x / 7) % 2 ? kRed : 0xFF20A040));
    return steps + (history.Commit(layer) ? 1 : 0);
}

// 100 steps as a memo session makes them: strokes of width 3 and 15, filled rectangles (outline and fill,
// two steps each) and committed texts, spread over the layer.
void TypicalSession(core::ArgbBitmap& layer, core::MemoHistory& history) {
    int steps = 0;
    for (int i = 0; steps < 100 && i < 1000; ++i) {
        const int x = 40 + (i * 397) % (layer.width() - 1000), y = 150 + (i * 211) % (layer.height() - 400);
        switch (i % 5) {
            case 0:
            case 1:
                Stroke(layer, history, x, y, 3, kBlue);
                steps += history.Commit(layer) ? 1 : 0;
                break;
            case 2:
                Stroke(layer, history, x, y, 15, kRed);
                steps += history.Commit(layer) ? 1 : 0;
                break;
            case 3:
                steps += FilledRectangle(layer, history, x, y, 300, 180);
                break;
            default:
                Text(layer, history, x, y);
                steps += history.Commit(layer) ? 1 : 0;
                break;
        }
    }
}

void BM_RecordStroke(benchmark::State& state) {
    core::ArgbBitmap layer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kBackground);
    core::MemoHistory history;
    history.Reset(layer);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Stroke(layer, history, 100, 400, (n & 2) ? 15 : 3, (n & 1) ? kBlue : kRed);
        ++n;
        state.ResumeTiming();
        benchmark::DoNotOptimize(history.Commit(layer));
    }
}
BENCHMARK(BM_RecordStroke)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

void BM_UndoStroke(benchmark::State& state) {
    core::ArgbBitmap layer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), kBackground);
    core::MemoHistory history;
    history.Reset(layer);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Stroke(layer, history, 100, 400, (n & 2) ? 15 : 3, (n & 1) ? kBlue : kRed);
        ++n;
        history.Commit(layer);
        state.ResumeTiming();
        benchmark::DoNotOptimize(history.Undo(layer));
    }
}
BENCHMARK(BM_UndoStroke)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// A clear of the whole 4K layer over a session's memos: recording it, and undoing it.
void BM_ClearAll4K(benchmark::State& state, bool undo) {
    core::ArgbBitmap layer(3840, 2160, kBackground);
    core::MemoHistory history;
    history.Reset(layer);
    TypicalSession(layer, history);
    for (auto _ : state) {
        state.PauseTiming();
        if (undo) {
            for (int y = 0; y < layer.height(); ++y)
                std::fill(layer.row(y), layer.row(y) + layer.width(), kBackground);
            history.TouchAll();
            history.Commit(layer);
            state.ResumeTiming();
            benchmark::DoNotOptimize(history.Undo(layer));
        } else {
            history.Undo(layer);  // the memos back, then cleared again
            for (int y = 0; y < layer.height(); ++y)
                std::fill(layer.row(y), layer.row(y) + layer.width(), kBackground);
            history.TouchAll();
            state.ResumeTiming();
            benchmark::DoNotOptimize(history.Commit(layer));
        }
    }
}
BENCHMARK_CAPTURE(BM_ClearAll4K, undo, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClearAll4K, record, false)->Unit(benchmark::kMillisecond);

// The memory of 100 typical steps on a 4K layer, beside 100 snapshots of the whole layer.
void BM_HundredStepsMemory4K(benchmark::State& state) {
    std::size_t bytes = 0, steps = 0;
    for (auto _ : state) {
        core::ArgbBitmap layer(3840, 2160, kBackground);
        core::MemoHistory history;
        history.Reset(layer);
        TypicalSession(layer, history);
        bytes = history.Bytes();
        steps = history.StepCount();
    }
    const double snapshot = 3840.0 * 2160.0 * 4.0;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["history_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["snapshots_MB"] = 100 * snapshot / (1 << 20);
    state.counters["per_step_KB"] = static_cast<double>(bytes) / static_cast<double>(steps) / 1024;
}
BENCHMARK(BM_HundredStepsMemory4K)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
