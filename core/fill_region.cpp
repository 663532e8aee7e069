#include "core/fill_region.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace core {
namespace {

constexpr std::size_t kPrefetchDistance = 16;
constexpr int kRowsAhead = 3;

struct Seed {
    int x;
    int y;
    // The run that queued the seed: its row and columns. It is filled by then, so the scan of that row
    // can pass over its columns: no seed can come from there.
    int fromY;
    int fromLeft;
    int fromRight;
};

struct Run {
    int y;
    int left;
    int right;
};

// First in, first out, in a ring that grows by doubling: the seeds waiting at any time are few compared
// with all the seeds of a fill, so the queue stays small and warm in the cache.
class SeedQueue {
public:
    SeedQueue() : ring_(1024), mask_(1023) {}
    bool empty() const { return head_ == tail_; }
    void push(Seed s) {
        if (tail_ - head_ == ring_.size()) Grow();
        ring_[tail_++ & mask_] = s;
    }
    Seed pop() { return ring_[head_++ & mask_]; }
    // The seed `ahead` places after the next one, if queued yet.
    const Seed* peek(std::size_t ahead) const {
        return head_ + ahead < tail_ ? &ring_[(head_ + ahead) & mask_] : nullptr;
    }

private:
    void Grow() {
        std::vector<Seed> bigger(ring_.size() * 2);
        for (std::size_t i = head_; i != tail_; ++i) bigger[i - head_] = ring_[i & mask_];
        tail_ -= head_;
        head_ = 0;
        ring_.swap(bigger);
        mask_ = ring_.size() - 1;
    }

    std::vector<Seed> ring_;
    std::size_t mask_;
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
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
void QueueRunEnds(const std::uint32_t* row, int y, int left, int right, int width, std::uint32_t t,
                  const Run& from, SeedQueue& queue) {
    int k = left;
#if defined(__SSE2__)
    // Whole blocks of four columns, then one last block cut at `right` with masks rather than a loop of its
    // own: most runs of a drawing are short, and a branch per column costs more than the whole block.
    const __m128i vt = _mm_set1_epi32(static_cast<int>(t));
    auto block = [&](int at) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at + 1));
        const int isT = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(here, vt)));
        const int nextIsT = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(next, vt)));
        return std::pair{isT & ~nextIsT, isT};
    };
    auto push = [&](int at, int bits) {
        while (bits) {
            queue.push({at + __builtin_ctz(bits), y, from.y, from.left, from.right});
            bits &= bits - 1;
        }
    };
    for (; k + 4 <= right; k += 4) push(k, block(k).first);
    if (k + 4 < width) {
        const int last = right - k;  // 0..3
        const auto [ends, isT] = block(k);
        push(k, (ends | (isT & (1 << last))) & ((2 << last) - 1));
        return;
    }
#endif
    for (; k < right; ++k)
        if (row[k] == t && row[k + 1] != t) queue.push({k, y, from.y, from.left, from.right});
    if (row[right] == t) queue.push({right, y, from.y, from.left, from.right});
}

// Sets columns [left, right] to `color`; short runs, the common case, in one masked block.
void FillSpan(std::uint32_t* row, int left, int right, int width, std::uint32_t color) {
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

    SeedQueue queue;
    queue.push({x, y, -1, 0, -1});
    int minX = width, minY = height, maxX = -1, maxY = -1;
    while (!queue.empty()) {
        // When many seeds wait, the next ones lie all over the layer and their rows are rarely in the cache:
        // ask for the rows of a seed a few places ahead while this one is worked.
        if (const Seed* ahead = queue.peek(kPrefetchDistance)) {
            const std::uint32_t* p = layer.row(ahead->y) + ahead->x;
            __builtin_prefetch(p);
            if (ahead->y > 0) __builtin_prefetch(p - width);
            if (ahead->y + 1 < height) __builtin_prefetch(p + width);
        }
        const Seed s = queue.pop();
        std::uint32_t* row = layer.row(s.y);
        // Every queued pixel held the target when it was queued and can only have become the fill since.
        if (row[s.x] == color) continue;
        const int afterRun = FirstOtherForward(row, s.x + 1, width, target);
        if (afterRun == width) continue;  // the run reaches the right edge
        const int beforeRun = LastOtherBackward(row, s.x - 1, target);
        if (beforeRun < 0) continue;  // the run reaches the left edge
        const int left = beforeRun + 1, right = afterRun - 1;
        FillSpan(row, left, right, width, color);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
        // A fill mostly goes on in the direction it came from, a row at a time, and each new row of a large
        // layer is far from the last one in memory: ask for the rows after the next one in good time.
        if (s.fromY >= 0) {
            const int step = s.y - s.fromY;
            for (int k = 2; k <= 1 + kRowsAhead; ++k) {
                const int ay = s.y + step * k;
                if (ay < 0 || ay >= height) break;
                const std::uint32_t* p = layer.row(ay);
                __builtin_prefetch(p + left);
                __builtin_prefetch(p + right);
            }
        }
        // The run that queued this seed is filled by now; only what lies beside it in its row is scanned (the
        // pixel after the left part is the fill, so that part ends the same way as a whole scan would).
        const Run run{s.y, left, right};
        auto scan = [&](int ny) {
            const std::uint32_t* next = layer.row(ny);
            const bool from = ny == s.fromY;
            const int firstEnd = from ? std::min(right, s.fromLeft - 1) : right;
            const int secondStart = from ? std::max(left, s.fromRight + 1) : right + 1;
            if (left <= firstEnd) QueueRunEnds(next, ny, left, firstEnd, width, target, run, queue);
            if (secondStart <= right) QueueRunEnds(next, ny, secondStart, right, width, target, run, queue);
        };
        if (s.y > 0) scan(s.y - 1);
        if (s.y + 1 < height) scan(s.y + 1);
    }
    if (maxX < 0) return {};
    return {minX, minY, maxX + 1, maxY + 1};
}

}  // namespace core
