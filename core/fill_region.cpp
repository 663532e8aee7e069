#include "core/fill_region.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace {

struct Seed {
    int x;
    int y;
};

// The first index in [from, end) whose pixel is not `t`, or `end`.
int FirstOtherForward(const std::uint32_t* row, int from, int end, std::uint32_t t) {
    int i = from;
#if defined(__SSE2__)
    const __m128i vt = _mm_set1_epi32(static_cast<int>(t));
    for (; i + 4 <= end; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const int eq = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, vt)));
        if (eq != 0xF) return i + __builtin_ctz(~eq & 0xF);
    }
#endif
    for (; i < end; ++i)
        if (row[i] != t) return i;
    return end;
}

// The last index in [0, from] whose pixel is not `t`, or -1.
int LastOtherBackward(const std::uint32_t* row, int from, std::uint32_t t) {
    int i = from;
#if defined(__SSE2__)
    const __m128i vt = _mm_set1_epi32(static_cast<int>(t));
    for (; i - 3 >= 0; i -= 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i - 3));
        const int eq = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, vt)));
        if (eq != 0xF) return i - 3 + (31 - __builtin_clz(~eq & 0xF));
    }
#endif
    for (; i >= 0; --i)
        if (row[i] != t) return i;
    return -1;
}

// Queues the right end of every run of `t` in columns [left, right] of a neighbouring row: each column k
// below `right` whose pixel is `t` while pixel k + 1 is not, and `right` itself when it is `t`.
void QueueRunEnds(const std::uint32_t* row, int y, int left, int right, std::uint32_t t,
                  std::vector<Seed>& queue) {
    int k = left;
#if defined(__SSE2__)
    const __m128i vt = _mm_set1_epi32(static_cast<int>(t));
    for (; k + 4 <= right; k += 4) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k + 1));
        const __m128i ends = _mm_andnot_si128(_mm_cmpeq_epi32(next, vt), _mm_cmpeq_epi32(here, vt));
        int bits = _mm_movemask_ps(_mm_castsi128_ps(ends));
        while (bits) {
            queue.push_back({k + __builtin_ctz(bits), y});
            bits &= bits - 1;
        }
    }
#endif
    for (; k < right; ++k)
        if (row[k] == t && row[k + 1] != t) queue.push_back({k, y});
    if (row[right] == t) queue.push_back({right, y});
}

}  // namespace

Rect FillRegion(ArgbBitmap& layer, int x, int y, std::uint32_t color) {
    const int width = layer.width(), height = layer.height();
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint32_t target = layer.at(x, y);
    if (target == color) return {};

    std::vector<Seed> queue;
    queue.reserve(1024);
    queue.push_back({x, y});
    std::size_t head = 0;
    int minX = width, minY = height, maxX = -1, maxY = -1;
    while (head < queue.size()) {
        // Drop the worked part of the queue now and then so a long fill does not keep every seed.
        if (head >= 65536 && head * 2 >= queue.size()) {
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        const Seed s = queue[head++];
        std::uint32_t* row = layer.row(s.y);
        // Every queued pixel held the target when it was queued and can only have become the fill since.
        if (row[s.x] == color) continue;
        const int afterRun = FirstOtherForward(row, s.x + 1, width, target);
        if (afterRun == width) continue;  // the run reaches the right edge
        const int beforeRun = LastOtherBackward(row, s.x - 1, target);
        if (beforeRun < 0) continue;  // the run reaches the left edge
        const int left = beforeRun + 1, right = afterRun - 1;
        std::fill(row + left, row + right + 1, color);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
        if (s.y > 0) QueueRunEnds(layer.row(s.y - 1), s.y - 1, left, right, target, queue);
        if (s.y + 1 < height) QueueRunEnds(layer.row(s.y + 1), s.y + 1, left, right, target, queue);
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX + 1, maxY + 1};
}

}  // namespace core
