// The paint bucket on a full 4K memo layer: one large enclosed region, the same inside smooth outlines
// (whose soft inner edges the fill takes over as well), and a maze of narrow passages (many short runs, many
// queued seeds). OpenCV's flood fill (4-connected, exact values) runs on the same pixels from the same seed
// as the reference when it is available; it fills the region only, not the soft edge beside it. The
// FillVsOpenCv runs take both in turn and report their ratio, the figure to compare between versions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/coverage_raster.h"
#include "core/fill_region.h"

#ifdef INKOVER_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kWidth = 3840, kHeight = 2160;
constexpr std::uint32_t kBackground = 0x01FFFFFF;
constexpr std::uint32_t kInk = 0xFF4169E1;
// Fills alternate between two colours so every round fills the same region without a fresh copy.
constexpr std::uint32_t kFills[2] = {0xFFFF0000, 0x300000FF};

struct Scene {
    core::ArgbBitmap layer;
    core::Point seed;
};

// A closed frame drawn 3 pixels inside the layer's edge with a few closed rings inside it.
Scene LargeRegion() {
    Scene s{core::ArgbBitmap(kWidth, kHeight, kBackground), {kWidth / 2, kHeight / 2 + 300}};
    auto frame = [&](int l, int t, int r, int b, int thick) {
        for (int k = 0; k < thick; ++k) {
            for (int x = l; x <= r; ++x) s.layer.at(x, t + k) = s.layer.at(x, b - k) = kInk;
            for (int y = t; y <= b; ++y) s.layer.at(l + k, y) = s.layer.at(r - k, y) = kInk;
        }
    };
    frame(3, 3, kWidth - 4, kHeight - 4, 3);
    for (int i = 0; i < 6; ++i) frame(300 + i * 550, 400, 600 + i * 550, 900, 3);
    return s;
}

// The large region's frame and rings drawn smooth, 3 pixels wide at fractional places, as the pen draws
// them: every pixel along their inner sides is a blend of the ink and the background.
Scene SmoothRings() {
    Scene s{core::ArgbBitmap(kWidth, kHeight, kBackground), {kWidth / 2, kHeight / 2 + 300}};
    core::Coverage c(s.layer.bounds());
    const std::vector<core::PointD> frame = core::RectanglePath(4.3, 4.6, kWidth - 9.1, kHeight - 9.4);
    core::StrokePath(c, frame, true, 3);
    for (int i = 0; i < 6; ++i) {
        const std::vector<core::PointD> ring = core::EllipsePath(300.4 + i * 550, 400.7, 300.5, 500.25);
        core::StrokePath(c, ring, true, 3);
    }
    core::PaintCoverage(s.layer, core::ResolveMask(c), kInk);
    return s;
}

// A perfect maze of 3-pixel passages between 1-pixel walls, enclosed on every side: every passage is one
// 4-connected region.
Scene Maze() {
    constexpr int kCell = 4;
    const int cols = (kWidth - 2) / kCell, rows = (kHeight - 2) / kCell;
    Scene s{core::ArgbBitmap(kWidth, kHeight, kInk), {1 + kCell / 2, 1 + kCell / 2}};
    auto open = [&](int l, int t, int w, int h) {
        for (int y = t; y < t + h; ++y)
            for (int x = l; x < l + w; ++x) s.layer.at(x, y) = kBackground;
    };
    std::vector<char> seen(static_cast<size_t>(cols) * rows, 0);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    seen[0] = 1;
    open(2, 2, kCell - 1, kCell - 1);
    std::mt19937 rng(12345);
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        std::pair<int, int> next[4];
        int n = 0;
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int nx = cx + dx[k], ny = cy + dy[k];
            if (nx >= 0 && ny >= 0 && nx < cols && ny < rows && !seen[static_cast<size_t>(ny) * cols + nx])
                next[n++] = {nx, ny};
        }
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const auto [nx, ny] = next[rng() % n];
        seen[static_cast<size_t>(ny) * cols + nx] = 1;
        open(2 + nx * kCell, 2 + ny * kCell, kCell - 1, kCell - 1);
        // The wall between the two cells.
        open(2 + std::min(cx, nx) * kCell + (nx != cx ? kCell - 1 : 0),
             2 + std::min(cy, ny) * kCell + (ny != cy ? kCell - 1 : 0), nx != cx ? 1 : kCell - 1,
             ny != cy ? 1 : kCell - 1);
        stack.push_back({nx, ny});
    }
    s.seed = {2, 2};
    return s;
}

template <Scene (*Make)()>
void BM_FillRegion(benchmark::State& state) {
    Scene s = Make();
    std::int64_t pixels = 0;
    int round = 0;
    for (auto _ : state) {
        const core::Rect r = core::FillRegion(s.layer, s.seed.x, s.seed.y, kFills[round++ & 1]);
        benchmark::DoNotOptimize(r);
        pixels += static_cast<std::int64_t>(r.width()) * r.height();
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_FillRegion<LargeRegion>)->Name("FillRegion/LargeRegion")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRegion<SmoothRings>)->Name("FillRegion/SmoothRings")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRegion<Maze>)->Name("FillRegion/Maze")->Unit(benchmark::kMillisecond);

#ifdef INKOVER_HAVE_OPENCV
cv::Mat Wrap(core::ArgbBitmap& layer) {
    return cv::Mat(layer.height(), layer.width(), CV_32SC1, layer.row(0));
}

template <Scene (*Make)()>
void BM_OpenCvFloodFill(benchmark::State& state) {
    Scene s = Make();
    // Both fills must fill exactly the same region, or the comparison means nothing: where they differ, ours
    // changed a pixel beside the region that was not the target (the soft edge OpenCV leaves alone).
    {
        const Scene original = Make();
        Scene ours = Make();
        cv::Mat m = Wrap(s.layer);
        const std::uint32_t target = original.layer.at(s.seed.x, s.seed.y);
        cv::floodFill(m, cv::Point(s.seed.x, s.seed.y), cv::Scalar(static_cast<int>(kFills[0])), nullptr,
                      cv::Scalar(), cv::Scalar(), 4);
        core::FillRegion(ours.layer, s.seed.x, s.seed.y, kFills[0]);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (ours.layer.at(x, y) != s.layer.at(x, y) &&
                    (original.layer.at(x, y) == target || s.layer.at(x, y) != original.layer.at(x, y))) {
                    state.SkipWithError("OpenCV filled other pixels");
                    return;
                }
    }
    cv::Mat m = Wrap(s.layer);
    int round = 1;
    for (auto _ : state) {
        const int n =
            cv::floodFill(m, cv::Point(s.seed.x, s.seed.y), cv::Scalar(static_cast<int>(kFills[round++ & 1])),
                          nullptr, cv::Scalar(), cv::Scalar(), 4);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_OpenCvFloodFill<LargeRegion>)
    ->Name("OpenCvFloodFill/LargeRegion")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvFloodFill<SmoothRings>)
    ->Name("OpenCvFloodFill/SmoothRings")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCvFloodFill<Maze>)->Name("OpenCvFloodFill/Maze")->Unit(benchmark::kMillisecond);

// Both fills taken in turn within each iteration, on two copies of the scene: a machine whose speed drifts
// (another guest on the host, memory shared with it) sways both alike, so their ratio holds where the times
// of separate runs do not. The time reported is ours; "vs_opencv" is ours over OpenCV's, summed.
template <Scene (*Make)()>
void BM_FillVsOpenCv(benchmark::State& state) {
    Scene ours = Make(), theirs = Make();
    cv::Mat m = Wrap(theirs.layer);
    using Clock = std::chrono::steady_clock;
    double oursTotal = 0, theirsTotal = 0;
    int round = 0;
    for (auto _ : state) {
        const std::uint32_t fill = kFills[round++ & 1];
        const auto t0 = Clock::now();
        const core::Rect r = core::FillRegion(ours.layer, ours.seed.x, ours.seed.y, fill);
        const auto t1 = Clock::now();
        const int n = cv::floodFill(m, cv::Point(theirs.seed.x, theirs.seed.y), cv::Scalar(static_cast<int>(fill)),
                                    nullptr, cv::Scalar(), cv::Scalar(), 4);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(n);
        const double a = std::chrono::duration<double>(t1 - t0).count();
        oursTotal += a;
        theirsTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    state.counters["vs_opencv"] = theirsTotal > 0 ? oursTotal / theirsTotal : 0;
}
BENCHMARK(BM_FillVsOpenCv<LargeRegion>)->Name("FillVsOpenCv/LargeRegion")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillVsOpenCv<SmoothRings>)->Name("FillVsOpenCv/SmoothRings")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillVsOpenCv<Maze>)->Name("FillVsOpenCv/Maze")->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
