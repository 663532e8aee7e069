#include "core/fill_region.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/fill_fringe.h"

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

// Whether any of the eight neighbours of (x, y) holds a value other than `p`, `a` and `b`.
[[gnu::always_inline]] inline bool HasOtherNeighbour(const ArgbBitmap& layer, int x, int y, std::uint32_t p, std::uint32_t a,
                       std::uint32_t b) {
    const int width = layer.width(), height = layer.height();
#if defined(__SSE2__)
    if (x >= 1 && x + 2 < width && y >= 1 && y + 1 < height) {
        const __m128i vp = _mm_set1_epi32(static_cast<int>(p)), va = _mm_set1_epi32(static_cast<int>(a)),
                      vb = _mm_set1_epi32(static_cast<int>(b));
        int same = 0x7;
        for (int ny = y - 1; ny <= y + 1; ++ny) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(layer.row(ny) + x - 1));
            const __m128i eq =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, vp), _mm_cmpeq_epi32(v, va)), _mm_cmpeq_epi32(v, vb));
            same &= _mm_movemask_ps(_mm_castsi128_ps(eq));
        }
        return same != 0x7;
    }
#endif
    for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
            const std::uint32_t n = layer.row(ny)[nx];
            if (n != p && n != a && n != b) return true;
        }
    return false;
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
    // Pixels beside the region that may be a smooth edge's blend with the target, to be refilled once the
    // region is filled. Most pixels met beside a region are solid ink, one colour over and over: the last
    // colour found to be no blend is remembered so the next pixel of it costs one compare.
    // A colour that may be a blend (opaque ink over an opaque region may) is still only worth refilling
    // where a neighbour holds some other colour for it to be a blend with, or where it is a blend with the
    // fill itself; a solid wall has neither.
    const FillFringe fringe(target, color);
    std::vector<std::uint32_t> edge;
    std::uint32_t solid = target, blendable = target;
    bool blendsWithFill = false;
    auto consider = [&](const std::uint32_t* row, int ry, int at) __attribute__((always_inline)) {
        const std::uint32_t p = row[at];
        if (p == solid || p == target || p == color) return;
        if (p != blendable) {
            if (!fringe.MayBlend(p)) {
                solid = p;
                return;
            }
            blendable = p;
            blendsWithFill = fringe.OnFillBlend(p);
        }
        if (blendsWithFill || HasOtherNeighbour(layer, at, ry, p, target, color))
            edge.push_back(static_cast<std::uint32_t>(ry) * static_cast<std::uint32_t>(width) +
                           static_cast<std::uint32_t>(at));
    };
    // The run of the target through column `at` of row `ry`, filled and kept for its neighbours' scan unless
    // it reaches a side edge. `leftKnown`: the pixel before `at` is not the target. Returns the column after
    // the run.
    auto take = [&](std::uint32_t* row, int ry, int at, bool leftKnown, const Span& from) __attribute__((always_inline)) {
        const int afterRun = FirstForward<false>(row, at + 1, width, target);
        const int left = leftKnown ? at : LastOtherBackward(row, at - 1, target) + 1;
        if (afterRun == width || left == 0) return afterRun;  // the run reaches a side edge
        const int right = afterRun - 1;
        FillSpan(row, left, right, width, color);
        consider(row, ry, left - 1);
        consider(row, ry, afterRun);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, ry);
        maxY = std::max(maxY, ry);
        pending.push_back({ry, left, right, from.y, from.left, from.right});
        return afterRun;
    };
    // Every run of the target with a column in [a, b] of row `ny`; what lies between them borders the run
    // the scan is made from.
    auto scan = [&](int ny, int a, int b, const Span& from) __attribute__((always_inline)) {
        std::uint32_t* row = layer.row(ny);
        int i = FirstForward<true>(row, a, b + 1, target);
        for (int k = a; k < i; ++k) consider(row, ny, k);
        while (i <= b) {
            i = take(row, ny, i, i != a, from) + 1;
            if (i <= b) {
                const int next = FirstForward<true>(row, i, b + 1, target);
                for (int k = i; k < next; ++k) consider(row, ny, k);
                i = next;
            }
        }
    };

    take(layer.row(y), y, x, false, Span{-1, 0, -1, -1, 0, -1});
    while (!pending.empty()) {
        const Span s = pending.back();
        pending.pop_back();
        // The run this one was found from is filled: in its row only what lies beside it can hold the target.
        auto scanRow = [&](int ny) __attribute__((always_inline)) {
            if (ny == s.fromY) {
                if (s.left < s.fromLeft) scan(ny, s.left, std::min(s.right, s.fromLeft - 1), s);
                if (s.right > s.fromRight) scan(ny, std::max(s.left, s.fromRight + 1), s.right, s);
            } else {
                scan(ny, s.left, s.right, s);
            }
        };
        // A corner touches the run only diagonally, and a smooth edge at a slant has pixels that touch the
        // region nowhere else. Where the pixel beside the corner, above or below the run's end, is filled,
        // the corner is that filled run's side and is looked at from there.
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= height) continue;
            scanRow(ny);
            const std::uint32_t* row = layer.row(ny);
            if (row[s.left] != color && row[s.left] != target) consider(row, ny, s.left - 1);
            if (row[s.right] != color && row[s.right] != target) consider(row, ny, s.right + 1);
        }
    }
    if (maxX < 0) return {};
    // Worked out from the layer as the fill left it, then written, so no refilled pixel sways another.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> refilled;
    for (const std::uint32_t at : edge) {
        const int ex = static_cast<int>(at % static_cast<std::uint32_t>(width));
        const int ey = static_cast<int>(at / static_cast<std::uint32_t>(width));
        const std::uint32_t v = fringe.Refill(layer, ex, ey);
        if (v != layer.at(ex, ey)) refilled.emplace_back(at, v);
    }
    for (const auto& [at, v] : refilled) {
        const int ex = static_cast<int>(at % static_cast<std::uint32_t>(width));
        const int ey = static_cast<int>(at / static_cast<std::uint32_t>(width));
        layer.at(ex, ey) = v;
        minX = std::min(minX, ex);
        maxX = std::max(maxX, ex);
        minY = std::min(minY, ey);
        maxY = std::max(maxY, ey);
    }
    return {minX, minY, maxX + 1, maxY + 1};
}

}  // namespace core
