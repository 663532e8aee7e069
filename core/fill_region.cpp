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

// Which pixels of a 64-pixel word hold each of four values, a bit per pixel, for the 16-pixel lines of
// the word looked at so far (bit i of `lines`: pixels 16 i .. 16 i + 15). The first two are only used
// together, eq[0] | eq[1], and may both be in eq[0].
struct WordClasses {
    std::uint64_t eq[4] = {0, 0, 0, 0};
    unsigned lines = 0;
};

// The 16-pixel lines of a word that hold any of `bits`.
inline unsigned LinesOf(std::uint64_t bits) {
    unsigned lines = 0;
    for (int l = 0; l < 4; ++l)
        if ((bits >> (16 * l)) & 0xFFFF) lines |= 1u << l;
    return lines;
}

inline std::uint64_t BitsOf(unsigned lines) {
    std::uint64_t bits = 0;
    for (int l = 0; l < 4; ++l)
        if (lines & (1u << l)) bits |= std::uint64_t{0xFFFF} << (16 * l);
    return bits;
}

// Adds to `c` the pixels of the given lines of row y, columns [64 w, 64 w + 63], that equal v[0] .. v[3];
// pixels past the row's end match none. Only the lines asked for are read: a word beside the region
// mostly touches it in one line, and the rest of the word is not worth fetching from memory.
inline void Classify(const ArgbBitmap& layer, int y, int w, const std::uint32_t (&v)[4], unsigned lines,
                     WordClasses& c) {
    const std::uint32_t* row = layer.row(y);
    const int x0 = w * 64;
    c.lines |= lines;
#if defined(__SSE2__)
    if (x0 + 64 <= layer.width()) {
        // The target and the fill are only ever asked for together, and a class still holding the target
        // (not found yet) adds nothing to it: fewer compares for the common case of a solid wall.
        const __m128i v0 = _mm_set1_epi32(static_cast<int>(v[0])),
                      v1 = _mm_set1_epi32(static_cast<int>(v[1])),
                      v2 = _mm_set1_epi32(static_cast<int>(v[2])),
                      v3 = _mm_set1_epi32(static_cast<int>(v[3]));
        const bool two = v[2] != v[0], three = v[3] != v[0];
        for (int l = 0; l < 4; ++l) {
            if (!(lines & (1u << l))) continue;
            for (int k = 4 * l; k < 4 * l + 4; ++k) {
                const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x0 + 4 * k));
                auto bits = [&](__m128i eq) {
                    return static_cast<std::uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(eq))) << (4 * k);
                };
                c.eq[0] |= bits(_mm_or_si128(_mm_cmpeq_epi32(p, v0), _mm_cmpeq_epi32(p, v1)));
                if (two) c.eq[2] |= bits(_mm_cmpeq_epi32(p, v2));
                if (three) c.eq[3] |= bits(_mm_cmpeq_epi32(p, v3));
            }
        }
        return;
    }
#endif
    for (int i = 0; i < 64 && x0 + i < layer.width(); ++i) {
        if (!(lines & (1u << (i / 16)))) continue;
        for (int j = 0; j < 4; ++j)
            if (row[x0 + i] == v[j]) c.eq[j] |= std::uint64_t{1} << i;
    }
}

// One bit per pixel: which pixels the fill took. A row of zeros above and below and a word of zeros
// before and after every row let the search for what lies beside run without bounds checks.
class RegionMask {
public:
    // The memory is kept from one fill to the next (per thread): a fresh megabyte for a 4K layer would be
    // handed out by the system page by page on every fill.
    RegionMask(int width, int height)
        : width_(width),
          height_(height),
          stride_((width + 63) / 64 + 2),
          bits_(std::move(Storage())),
          beside_(stride_, 0) {
        bits_.assign(static_cast<std::size_t>(stride_) * (height + 2), 0);
    }
    ~RegionMask() { Storage() = std::move(bits_); }
    RegionMask(const RegionMask&) = delete;
    RegionMask& operator=(const RegionMask&) = delete;

    bool Has(int x, int y) const {
        return (bits_[static_cast<std::size_t>(y + 1) * stride_ + 1 + (x >> 6)] >> (x & 63)) & 1;
    }

    [[gnu::always_inline]] void Mark(int y, int left, int right) {
        std::uint64_t* row = Row(y);
        const int first = left >> 6, last = right >> 6;
        const std::uint64_t head = ~std::uint64_t{0} << (left & 63);
        const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (right & 63));
        if (first == last) {
            row[first] |= head & tail;
            return;
        }
        row[first] |= head;
        for (int w = first + 1; w < last; ++w) row[w] = ~std::uint64_t{0};
        row[last] |= tail;
    }

    // The 64-pixel words of row y, columns [left, right] (within the layer), that hold pixels not marked
    // but touching a marked pixel, side or corner, with those pixels' bits.
    void Beside(int y, int left, int right, std::vector<std::pair<int, std::uint64_t>>& out) {
        out.clear();
        const int firstWord = left >> 6, lastWord = right >> 6;
        std::uint64_t* spread = beside_.data() + 1;
        const std::uint64_t *above = Row(y - 1), *here = Row(y), *below = Row(y + 1);
        for (int w = firstWord - 1; w <= lastWord + 1; ++w) spread[w] = above[w] | here[w] | below[w];
        for (int w = firstWord; w <= lastWord; ++w) {
            const std::uint64_t v = spread[w];
            std::uint64_t bits = (v | v << 1 | v >> 1 | spread[w - 1] >> 63 | spread[w + 1] << 63) & ~here[w];
            if (!bits) continue;
            if (w == firstWord) bits &= ~std::uint64_t{0} << (left & 63);
            if (w == lastWord) bits &= ~std::uint64_t{0} >> (63 - (right & 63));
            if (bits) out.emplace_back(w, bits);
        }
    }

private:
    static std::vector<std::uint64_t>& Storage() {
        thread_local std::vector<std::uint64_t> kept;
        return kept;
    }
    // Row y's first word (y from -1 to height).
    std::uint64_t* Row(int y) { return bits_.data() + static_cast<std::size_t>(y + 1) * stride_ + 1; }
    int width_, height_, stride_;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint64_t> beside_;  // one row's marks spread over its neighbours' rows
};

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
    // One bit per pixel of what was filled, for the soft edge beside it to be found afterwards: looking
    // round every run as it is filled would wander over rows out of order, and a pixel that already held
    // the fill's colour would pass for the region.
    RegionMask region(width, height);
    // The run of the target through column `at` of row `ry`, filled and kept for its neighbours' scan unless
    // it reaches a side edge. `leftKnown`: the pixel before `at` is not the target. Returns the column after
    // the run.
    auto take = [&](std::uint32_t * row, int ry, int at, bool leftKnown, const Span& from)
        __attribute__((always_inline)) {
        const int afterRun = FirstForward<false>(row, at + 1, width, target);
        const int left = leftKnown ? at : LastOtherBackward(row, at - 1, target) + 1;
        if (afterRun == width || left == 0) return afterRun;  // the run reaches a side edge
        const int right = afterRun - 1;
        FillSpan(row, left, right, width, color);
        region.Mark(ry, left, right);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, ry);
        maxY = std::max(maxY, ry);
        pending.push_back({ry, left, right, from.y, from.left, from.right});
        return afterRun;
    };
    // Every run of the target with a column in [a, b] of row `ny`.
    auto scan = [&](int ny, int a, int b, const Span& from) __attribute__((always_inline)) {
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
        auto scanRow = [&](int ny) __attribute__((always_inline)) {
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

    // The soft edge: every pixel touching the region, side or corner, row after row. Most of them are solid
    // ink, one colour over and over: the last colour found to be no blend is remembered so the next pixel
    // of it costs one compare. A colour that may be a blend (opaque ink over an opaque region may) is only
    // worth refilling where a neighbour holds some other colour for it to be a blend with, or where it is a
    // blend with the fill itself; a solid wall has neither. New values are worked out from the layer as the
    // fill left it and written afterwards, so no refilled pixel sways another.
    const FillFringe fringe(target, color);
    std::uint32_t solid = target, blendable = target;
    bool blendsWithFill = false;
    struct Refilled {
        int x, y;
        std::uint32_t value;
    };
    std::vector<Refilled> refilled;
    const int top = std::max(0, minY - 1), bottom = std::min(height - 1, maxY + 1);
    const int left = std::max(0, minX - 1), right = std::min(width - 1, maxX + 1);
    auto refill = [&](int ex, int ey, std::uint32_t p) {
        const std::uint32_t v = fringe.Refill(layer, ex, ey);
        if (v != p)
            refilled.push_back({ex, ey, v});
    };
    // The first solid colour and the first wall colour met (a colour that may be a blend but is none with
    // the fill) are looked for a whole word at a time: a wall pixel needs refilling only where a neighbour
    // is neither the wall, the target nor the fill. Words are sorted once for the three rows around the row
    // at hand and kept while those two colours stay the same.
    std::uint32_t classes[4] = {target, color, target, target};  // target, fill, solid, wall
    bool haveSolid = false, haveWall = false;
    const int wordsPerRow = (width + 63) / 64;
    std::vector<WordClasses> sorted[3];
    std::vector<int> sortedRow[3];
    for (auto& v : sorted) v.resize(wordsPerRow);
    for (auto& v : sortedRow) v.assign(wordsPerRow, -2);
    // The classes of the given lines of word w of row ny (a row outside the layer: nothing in any class).
    auto classesOf = [&](int ny, int w, unsigned lines) -> const WordClasses& {
        static const WordClasses kNone;
        if (ny < 0 || ny >= height || w < 0 || w >= wordsPerRow) return kNone;
        const int slot = ny % 3;
        WordClasses& c = sorted[slot][w];
        if (sortedRow[slot][w] != ny) {
            c = WordClasses{};
            sortedRow[slot][w] = ny;
        }
        if (const unsigned missing = lines & ~c.lines) Classify(layer, ny, w, classes, missing, c);
        return c;
    };
    auto settle = [&](int which, std::uint32_t value) {
        classes[which] = value;
        for (auto& v : sortedRow) std::fill(v.begin(), v.end(), -2);
    };
    constexpr int kFewPixels = 8;
    auto refillWord = [&](int ey, int w, std::uint64_t beside) {
        const std::uint32_t* row = layer.row(ey);
        // A few pixels, as beside a large region, are looked at one by one; many, as along a passage, by
        // sorting the word.
        std::uint64_t walls = 0, todo = beside;
        if (__builtin_popcountll(beside) > kFewPixels) {
            const WordClasses& here = classesOf(ey, w, LinesOf(beside));
            const std::uint64_t plain = here.eq[0] | here.eq[1] | (haveSolid ? here.eq[2] : 0);
            walls = haveWall ? here.eq[3] & beside : 0;
            todo = beside & ~plain & ~walls;
        }
        for (std::uint64_t b = todo; b; b &= b - 1) {
            const int ex = w * 64 + __builtin_ctzll(b);
            const std::uint32_t p = row[ex];
            if (p == solid || p == target || p == color) continue;
            if (haveWall && p == classes[3]) {
                walls |= b & -b;
                continue;
            }
            if (p != blendable) {
                if (!fringe.MayBlend(p)) {
                    solid = p;
                    if (!haveSolid) {
                        haveSolid = true;
                        settle(2, p);
                    }
                    continue;
                }
                blendable = p;
                blendsWithFill = fringe.OnFillBlend(p);
            }
            if (!blendsWithFill && !haveWall) {
                // The first wall colour: from now on its pixels are looked at by the word.
                haveWall = true;
                settle(3, p);
            }
            refill(ex, ey, p);
        }
        if (!walls) return;
        // The pixels of the given lines that are neither the wall, the target nor the fill.
        auto other = [&](int ny, int nw, unsigned lines) -> std::uint64_t {
            if (ny < 0 || ny >= height || nw < 0 || nw >= wordsPerRow) return 0;
            const WordClasses& c = classesOf(ny, nw, lines);
            const std::uint64_t in =
                nw * 64 + 64 <= width ? ~std::uint64_t{0} : (std::uint64_t{1} << (width & 63)) - 1;
            return ~(c.eq[0] | c.eq[1] | c.eq[3]) & in & BitsOf(lines);
        };
        const unsigned around = LinesOf(walls | walls << 1 | walls >> 1);
        std::uint64_t o = 0, before = 0, after = 0;
        for (int ny = ey - 1; ny <= ey + 1; ++ny) {
            o |= other(ny, w, around);
            if (walls & 1) before |= other(ny, w - 1, 0x8) >> 63;
            if (walls >> 63) after |= other(ny, w + 1, 0x1) & 1;
        }
        const std::uint64_t near = o | o << 1 | o >> 1 | before | after << 63;
        for (std::uint64_t b = walls & near; b; b &= b - 1) {
            const int ex = w * 64 + __builtin_ctzll(b);
            refill(ex, ey, row[ex]);
        }
    };
    // The rows were filled long ago and in no order: the pixels a row needs are asked for a few rows ahead of
    // their use, so their fetches from memory overlap instead of coming one after another.
    constexpr int kAhead = 8;
    std::vector<std::pair<int, std::uint64_t>> words[kAhead + 1];
    for (int ry = top; ry <= bottom + kAhead; ++ry) {
        if (ry <= bottom) {
            auto& ahead = words[ry % (kAhead + 1)];
            region.Beside(ry, left, right, ahead);
            for (const auto& [w, bits] : ahead)
                for (int line = 0; line < 4; ++line)
                    if ((bits >> (16 * line)) & 0xFFFF)
                        __builtin_prefetch(layer.row(ry) + w * 64 + 16 * line);
        }
        const int ey = ry - kAhead;
        if (ey >= top)
            for (const auto& [w, bits] : words[ey % (kAhead + 1)]) refillWord(ey, w, bits);
    }
    // A soft edge can be deeper than the pixels that touch the region: where an edge runs nearly along the
    // rows, a pixel next to the ink may have only softer pixels between it and the region. The pixels beside
    // those just refilled are looked at in turn, a few rings deep, so they do not stay behind as a dotted
    // line of the old colour inside the outline. Going deeper means going towards the ink: a pixel is taken
    // only when it carries more ink than the refilled one beside it and touches no pixel of the old colour
    // outside the region, which would make it the far side of a thin line, another region's edge.
    auto touchesOtherRegion = [&](int x0, int y0) {
        for (int ny = std::max(0, y0 - 1); ny <= std::min(height - 1, y0 + 1); ++ny)
            for (int nx = std::max(0, x0 - 1); nx <= std::min(width - 1, x0 + 1); ++nx)
                if (layer.at(nx, ny) == target && !region.Has(nx, ny)) return true;
        return false;
    };
    constexpr int kDeeperRings = 2;
    std::size_t ringBegin = 0;
    std::uint32_t noBlend = target;
    // A pixel refilled or looked at is marked in the region's mask, so each is looked at once, in the first
    // ring that reaches it. None of them holds the old colour, so the mask still tells that colour's pixels
    // inside the region from those outside.
    for (const Refilled& r : refilled) region.Mark(r.y, r.x, r.x);
    for (int ring = 0; ring < kDeeperRings && ringBegin < refilled.size(); ++ring) {
        const std::size_t ringEnd = refilled.size();
        for (std::size_t i = ringBegin; i < ringEnd; ++i) {
            const int rx = refilled[i].x, ry = refilled[i].y;
            const double from = fringe.FromTarget(layer.at(rx, ry));
            for (int ey = std::max(0, ry - 1); ey <= std::min(height - 1, ry + 1); ++ey) {
                const std::uint32_t* row = layer.row(ey);
                for (int ex = std::max(0, rx - 1); ex <= std::min(width - 1, rx + 1); ++ex) {
                    const std::uint32_t p = row[ex];
                    if (p == target || p == color || p == noBlend || region.Has(ex, ey)) continue;
                    if (!fringe.MayBlend(p)) {
                        noBlend = p;  // solid ink, met over and over along the line
                        continue;
                    }
                    if (fringe.FromTarget(p) <= from) continue;
                    region.Mark(ey, ex, ex);
                    if (!touchesOtherRegion(ex, ey)) refill(ex, ey, p);
                }
            }
        }
        ringBegin = ringEnd;
    }
    for (const Refilled& r : refilled) {
        layer.at(r.x, r.y) = r.value;
        minX = std::min(minX, r.x);
        maxX = std::max(maxX, r.x);
        minY = std::min(minY, r.y);
        maxY = std::max(maxY, r.y);
    }
    return {minX, minY, maxX + 1, maxY + 1};
}

}  // namespace core
