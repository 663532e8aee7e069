/*
 * Keeps memos in step with a scrolled window. ScrollMemos saves the layer into a tall store at the
 * view's row, moves the view by the wheel amount and refills the layer from the store.
 * MeasureWheelClick derives that amount from two clicks around a wheel turn. ResetScrollStore must
 * make the store first, since ScrollMemos fails on an empty one.
 */
#include "core/memo_scroll.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace core {

void ResetScrollStore(MemoScrollStore& s, int layerWidth, int screenHeight) {
    s.store = ArgbBitmap(std::max(0, layerWidth), std::max(0, kScrollStoreScreens * screenHeight),
                         kScrollStoreEmpty);
    // The view starts two screens down: a 1000-row screen gives a 5000-row store with a
    // screen-tall view on rows 2000 to 2999, leaving two screens of room on each side.
    s.top = 2.0f * static_cast<float>(screenHeight);
}

void ClearScrollStore(MemoScrollStore& s, int screenHeight) {
    if (s.store.width() > 0)
        std::fill(s.store.row(0), s.store.row(0) + static_cast<std::size_t>(s.store.width()) * s.store.height(),
                  kScrollStoreEmpty);
    s.top = 2.0f * static_cast<float>(screenHeight);
}

namespace {

// Rounds to the nearest row with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int WholeRow(float y) {
    return static_cast<int>(std::lround(y));
}

}  // namespace

MemoScrollResult ScrollMemos(ArgbBitmap& layer, MemoScrollStore& s, int delta, float wheelMove,
                             std::uint32_t background) {
    if (s.store.width() <= 0 || s.store.height() <= 0 || layer.width() <= 0) return MemoScrollResult::Failed;
    const int width = std::min(layer.width(), s.store.width());
    const int h = layer.height(), storeH = s.store.height();
    // The view's band into the store, clipped to it.
    const int from = WholeRow(s.top);
    for (int y = 0; y < h; ++y) {
        const int r = from + y;
        if (r < 0 || r >= storeH) continue;
        std::copy(layer.row(y), layer.row(y) + width, s.store.row(r));
    }
    const float f = static_cast<float>(delta) * wheelMove;
    // A positive move lowers top, so the view rises in the store; top keeps its fraction and only
    // the rows used are rounded.
    s.top -= f;
    // Low when another move of this size would reach the store's top, or top lies within that
    // distance of the store's end: with 5000 rows, top 1880 and a move of 120, neither holds.
    const bool low = std::fabs(f) >= s.top || static_cast<float>(storeH) - std::fabs(f) <= s.top;
    // The band at the view's new place back into the layer.
    const int to = WholeRow(s.top);
    for (int y = 0; y < h; ++y) {
        std::uint32_t* out = layer.row(y);
        const int r = to + y;
        if (r < 0 || r >= storeH) {
            std::fill(out, out + layer.width(), background);
            continue;
        }
        const std::uint32_t* in = s.store.row(r);
        // Store pixels never written, and any pixel equal to kScrollStoreEmpty, come back as the
        // background.
        for (int x = 0; x < width; ++x) out[x] = in[x] == kScrollStoreEmpty ? background : in[x];
        std::fill(out + width, out + layer.width(), background);
    }
    return low ? MemoScrollResult::CapacityLow : MemoScrollResult::Moved;
}

WheelMeasureClick MeasureWheelClick(WheelMeasurement& m, float y) {
    WheelMeasureClick r;
    if (!m.active) return r;
    if (m.delta == 0) {
        m.pointY = y;
        return r;
    }
    r.finished = true;
    // A point at 100, a click at 340 and a delta of 2 give 120 rows per unit; a zero or negative
    // result is not valid.
    r.amount = (y - m.pointY) / static_cast<float>(m.delta);
    r.valid = r.amount > 0;
    m.delta = 0;
    m.active = false;
    return r;
}

std::u16string ScrollAmountText(float amount) {
    // Hundredths rounded half away from zero as the value reads in decimals: 0.125, exact in binary, gives
    // 0.13 as the user expects, where printing it directly would round it to even.
    const double hundredths = std::round(static_cast<double>(amount) * 100.0);
    char digits[48];
    // A result that rounds to zero prints as 0.00, never -0.00; the digits are ASCII, so widening
    // each char is exact.
    std::snprintf(digits, sizeof digits, "%.2f", hundredths == 0 ? 0.0 : hundredths / 100.0);
    std::u16string text = u"縦スクロール単位移動量: ";
    for (const char* c = digits; *c; ++c) text.push_back(static_cast<char16_t>(*c));
    return text;
}

}  // namespace core
