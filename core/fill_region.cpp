#include "core/fill_region.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace {

// The scanners below look at the first few columns one at a time: a run of a drawing mostly ends within them,
// and a block read across a cache line costs more than those compares. They are forced inline because the
// fill calls them once or twice per run, and narrow winding regions have a run or two per row.

// The first index in [from, end) whose pixel is `t` (kSame) or is not `t` (!kSame), or `end`.
template <bool kSame>
[[gnu::always_inline]] inline int FirstForward(const std::uint32_t* row, int from, int end, std::uint32_t t) {
    int i = from;
    for (const int stop = std::min(end, from + 4); i < stop; ++i)
        if ((row[i] == t) == kSame) return i;
#if defined(__SSE2__)
    const __m128i vt = _mm_set1_epi32(static_cast<int>(t));
    for (; i + 4 <= end; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const int eq = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, vt)));
        const int hits = kSame ? eq : ~eq & 0xF;
        if (hits) return i + __builtin_ctz(hits);
    }
#endif
    for (; i < end; ++i)
        if ((row[i] == t) == kSame) return i;
    return end;
}

// The last index in [0, from] whose pixel is not `t`, or -1.
[[gnu::always_inline]] inline int LastOtherBackward(const std::uint32_t* row, int from, std::uint32_t t) {
    int i = from;
    for (const int stop = std::max(-1, from - 4); i > stop; --i)
        if (row[i] != t) return i;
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

// Sets columns [left, right] to `color`; short runs, the common case, in one masked block.
[[gnu::always_inline]] inline void FillSpan(std::uint32_t* row, int left, int right, int width,
                                            std::uint32_t color) {
#if defined(__SSE2__)
    const int n = right - left + 1;
    if (n <= 4 && left + 4 <= width) {
        static const std::int32_t kLanes[8] = {-1, -1, -1, -1, 0, 0, 0, 0};
        const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanes + 4 - n));
        __m128i* p = reinterpret_cast<__m128i*>(row + left);
        const __m128i old = _mm_loadu_si128(p);
        const __m128i fill = _mm_set1_epi32(static_cast<int>(color));
        _mm_storeu_si128(p, _mm_or_si128(_mm_and_si128(keep, fill), _mm_andnot_si128(keep, old)));
        return;
    }
    if (n >= 4) {
        // Whole blocks, the last one overlapping the one before so no column is left for a loop of its own.
        const __m128i fill = _mm_set1_epi32(static_cast<int>(color));
        for (int i = left; i + 4 <= right + 1; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), fill);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + right - 3), fill);
        return;
    }
#endif
    std::fill(row + left, row + right + 1, color);
}

}  // namespace

Rect FillRegion(ArgbBitmap& layer, int x, int y, std::uint32_t color) {
    const int width = layer.width(), height = layer.height();
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint32_t target = layer.at(x, y);
    if (target == color) return {};

    // A filled run whose rows above and below are still to be scanned, and the run it was found from.
    struct Span {
        int y, left, right;
        int fromY, fromLeft, fromRight;
    };
    // The runs are worked last found, first worked. What gets filled does not depend on that order: every run
    // filled is a whole run of the picture as it was, and a run reaching a side edge is left whichever way it
    // is reached. In narrow winding regions, working one passage at a time rather than going round all of
    // them in turn keeps the branches and the cache on the passage at hand.
    std::vector<Span> pending;
    int minX = width, minY = height, maxX = -1, maxY = -1;
    // The run of the target through column `at` of row `ry`, filled and kept for its neighbours' scan unless
    // it reaches a side edge. `leftKnown`: the pixel before `at` is not the target. Returns the column after
    // the run.
    auto take = [&](std::uint32_t* row, int ry, int at, bool leftKnown, const Span& from) {
        const int afterRun = FirstForward<false>(row, at + 1, width, target);
        const int left = leftKnown ? at : LastOtherBackward(row, at - 1, target) + 1;
        if (afterRun == width || left == 0) return afterRun;  // the run reaches a side edge
        const int right = afterRun - 1;
        FillSpan(row, left, right, width, color);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, ry);
        maxY = std::max(maxY, ry);
        pending.push_back({ry, left, right, from.y, from.left, from.right});
        return afterRun;
    };
    // Every run of the target with a column in [a, b] of row `ny`.
    auto scan = [&](int ny, int a, int b, const Span& from) {
        std::uint32_t* row = layer.row(ny);
        for (int i = FirstForward<true>(row, a, b + 1, target); i <= b;) {
            i = take(row, ny, i, i != a, from) + 1;
            if (i <= b) i = FirstForward<true>(row, i, b + 1, target);
        }
    };

    take(layer.row(y), y, x, false, Span{-1, 0, -1, -1, 0, -1});
    while (!pending.empty()) {
        const Span s = pending.back();
        pending.pop_back();
        // The run this one was found from is filled: in its row only what lies beside it can hold the target.
        auto scanRow = [&](int ny) {
            if (ny == s.fromY) {
                if (s.left < s.fromLeft) scan(ny, s.left, std::min(s.right, s.fromLeft - 1), s);
                if (s.right > s.fromRight) scan(ny, std::max(s.left, s.fromRight + 1), s.right, s);
            } else {
                scan(ny, s.left, s.right, s);
            }
        };
        if (s.y > 0) scanRow(s.y - 1);
        if (s.y + 1 < height) scanRow(s.y + 1);
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX + 1, maxY + 1};
}

}  // namespace core
