// One wheel notch on a full-screen desktop board: the window's new box, the picture turned and laid into
// it, and the premultiplied picture the layered window is handed. Must stay well under a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/desktop_board_data.h"
#include "core/rotate_blend.h"

namespace {

core::ArgbBitmap BoardPicture(int w, int h) {
    // Strokes on a transparent board: a grid of opaque lines, the rest alpha 0.
    core::ArgbBitmap p(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x % 40 < 3 || y % 40 < 3) p.at(x, y) = 0xFF4169E1;
    return p;
}

void BM_BoardWheelNotch(benchmark::State& state) {
    const core::ArgbBitmap picture = BoardPicture(1920, 1080);
    core::Rect window{0, 0, 1920, 1080};
    double angle = 0;
    std::vector<std::uint32_t> surface;
    for (auto _ : state) {
        angle = core::NextBoardAngle(angle, 120);
        window = core::TurnedBoardWindow(window, picture.width(), picture.height(), angle);
        surface.resize(static_cast<std::size_t>(window.width()) * window.height());
        core::TurnIntoPremultiplied(picture, angle, window.width(), window.height(), surface.data(),
                                    window.width());
        benchmark::DoNotOptimize(surface.data());
    }
    state.SetLabel("1920x1080, one 5-degree notch");
}
BENCHMARK(BM_BoardWheelNotch)->Unit(benchmark::kMillisecond);

// The floor on this machine in the same run: clearing and copying as many pixels as a notch writes.
void BM_CopyFloor(benchmark::State& state) {
    const core::ArgbBitmap picture = BoardPicture(1920, 1080);
    const core::Rect window = core::TurnedBoardWindow({0, 0, 1920, 1080}, 1920, 1080, 5.0);
    std::vector<std::uint32_t> surface(static_cast<std::size_t>(window.width()) * window.height());
    for (auto _ : state) {
        std::fill(surface.begin(), surface.end(), 0u);
        std::copy(picture.row(0), picture.row(0) + static_cast<std::size_t>(picture.width()) * picture.height(),
                  surface.begin());
        benchmark::DoNotOptimize(surface.data());
    }
    state.SetLabel("clear and copy of the same size");
}
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond);

}  // namespace
