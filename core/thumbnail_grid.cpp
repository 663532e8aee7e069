/*
 * Lays out a scrolling list of equal cells and prepares the pictures shown in them. Every grid
 * function takes its positions from ThumbnailCellRect, so hit-testing, content height and scroll
 * position agree on where a cell is, and a column count below 1 acts as 1. FitInside gives the
 * rectangle a picture takes in a cell. ScalePicture makes a picture of that size by area
 * averaging, from per-axis weight lists built by AxisTaps.
 */
#include "core/thumbnail_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace core {

// Cells fill each row left to right. With the default layout, cell 7 is column 2, row 1, which
// gives (160, 60, 240, 120).
Rect ThumbnailCellRect(const ThumbnailLayout& l, int n) {
    const int columns = std::max(1, l.columns);
    const int x = (n % columns) * l.pitchX;
    const int y = (n / columns) * l.pitchY;
    return {x, y, x + l.cellWidth, y + l.cellHeight};
}

int ThumbnailContentHeight(const ThumbnailLayout& l, int count) {
    if (count <= 0) return 0;
    return ThumbnailCellRect(l, count - 1).bottom;
}

int ThumbnailCellAt(const ThumbnailLayout& l, int count, Point p) {
    // A pitch of zero or less is rejected before it can become a divisor.
    if (p.x < 0 || p.y < 0 || l.pitchX <= 0 || l.pitchY <= 0) return -1;
    const int columns = std::max(1, l.columns);
    const int col = p.x / l.pitchX, row = p.y / l.pitchY;
    // Points right of the last column or beyond the last cell hit nothing.
    if (col >= columns) return -1;
    const int n = row * columns + col;
    if (n >= count) return -1;
    const Rect r = ThumbnailCellRect(l, n);
    // The point may fall in the gap that a pitch larger than the cell leaves: with pitchX 90 and
    // cellWidth 80, x = 85 lies in column 0 but past its right edge at 80.
    if (p.x >= r.right || p.y >= r.bottom) return -1;
    return n;
}

int ThumbnailScrollTo(const ThumbnailLayout& l, int count, int n, int viewHeight) {
    if (n < 0 || n >= count) return 0;
    // The furthest the list can scroll. With 7 default cells (content height 120) and a view of
    // 100 it is 20, so cell 6's top at 60 is clamped to 20.
    const int most = std::max(0, ThumbnailContentHeight(l, count) - viewHeight);
    return std::clamp(ThumbnailCellRect(l, n).top, 0, most);
}

Rect FitInside(PixelSize picture, const Rect& cell) {
    if (picture.width <= 0 || picture.height <= 0 || cell.width() <= 0 || cell.height() <= 0) return {};
    // Compare the aspect ratios exactly: the side that fills the cell is the one that limits.
    const long long pw = picture.width, ph = picture.height, cw = cell.width(), ch = cell.height();
    int w, h;
    // The ratios are cross-multiplied in 64 bits. A 200×100 picture in an 80×60 cell gives 12000 ≥
    // 8000, so its width fills the cell, its height is (8000 + 100) / 200 = 40, and it is centred
    // 10 pixels down. Equal ratios take this branch and fill both sides.
    if (pw * ch >= ph * cw) {
        w = cell.width();
        h = static_cast<int>(std::max<long long>(1, (ph * cw + pw / 2) / pw));
    } else {
        h = cell.height();
        w = static_cast<int>(std::max<long long>(1, (pw * ch + ph / 2) / ph));
    }
    const int x = cell.left + (cell.width() - w) / 2;
    const int y = cell.top + (cell.height() - h) / 2;
    return {x, y, x + w, y + h};
}

namespace {

// For one axis: the source pixels under each target pixel with their weights (summing to 1).
struct Tap {
    // The first source pixel under this target pixel; weights[k] belongs to source pixel first +
    // k.
    int first = 0;
    std::vector<float> weights;
};

// Target pixel t covers the source span [t·scale, (t+1)·scale), and each source pixel's weight is
// its overlap with that span divided by scale. For 3 source pixels to 2 target pixels, scale is
// 1.5: target 0 takes pixel 0 at 2/3 and pixel 1 at 1/3, and target 1 takes pixel 1 at 1/3 and
// pixel 2 at 2/3.
std::vector<Tap> AxisTaps(int source, int target) {
    std::vector<Tap> taps(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int t = 0; t < target; ++t) {
        const double from = t * scale, to = (t + 1) * scale;
        Tap& tap = taps[static_cast<std::size_t>(t)];
        tap.first = std::min(source - 1, static_cast<int>(std::floor(from)));
        const int last = std::min(source - 1, static_cast<int>(std::ceil(to)) - 1);
        // Both ends are capped at the last source pixel in case floating-point error carries a
        // span past it. The bound max(first, last) keeps at least one weight for every target
        // pixel.
        for (int s = tap.first; s <= std::max(tap.first, last); ++s) {
            const double w = std::min<double>(to, s + 1) - std::max<double>(from, s);
            tap.weights.push_back(static_cast<float>(std::max(0.0, w) / scale));
        }
    }
    return taps;
}

}  // namespace

ArgbBitmap ScalePicture(const ArgbBitmap& picture, int width, int height) {
    if (width <= 0 || height <= 0 || picture.width() <= 0 || picture.height() <= 0) return {};
    const int sw = picture.width(), sh = picture.height();
    const std::vector<Tap> xs = AxisTaps(sw, width), ys = AxisTaps(sh, height);
    // Rows first: premultiplied sums per target column for each source row.
    std::vector<float> rows(static_cast<std::size_t>(sh) * static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < sh; ++y) {
        const std::uint32_t* src = picture.row(y);
        float* out = &rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int x = 0; x < width; ++x) {
            const Tap& tap = xs[static_cast<std::size_t>(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const std::uint32_t p = src[tap.first + static_cast<int>(k)];
                const float pa = static_cast<float>(p >> 24) * tap.weights[k];
                a += pa;
                r += pa * static_cast<float>((p >> 16) & 0xFF);
                g += pa * static_cast<float>((p >> 8) & 0xFF);
                b += pa * static_cast<float>(p & 0xFF);
            }
            out[x * 4 + 0] = a;
            out[x * 4 + 1] = r;
            out[x * 4 + 2] = g;
            out[x * 4 + 3] = b;
        }
    }
    ArgbBitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = ys[static_cast<std::size_t>(y)];
        std::uint32_t* dst = result.row(y);
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const float* p =
                    &rows[(static_cast<std::size_t>(tap.first) + k) * static_cast<std::size_t>(width) * 4 +
                          static_cast<std::size_t>(x) * 4];
                const float w = tap.weights[k];
                a += p[0] * w;
                r += p[1] * w;
                g += p[2] * w;
                b += p[3] * w;
            }
            auto channel = [](float v) {
                return static_cast<std::uint32_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
            };
            if (a <= 0.0f) {
                dst[x] = 0;
                continue;
            }
            // Dividing by the summed alpha undoes the premultiplication. An opaque red pixel and a
            // transparent one at half weight each sum to alpha 127.5 and red 127.5·255, so red
            // comes out at 255 with alpha 128, and no dark fringe appears.
            dst[x] = (channel(a) << 24) | (channel(r / a) << 16) | (channel(g / a) << 8) | channel(b / a);
        }
    }
    return result;
}

}  // namespace core
