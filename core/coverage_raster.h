// Smooth drawing without a platform: the exact area of every pixel that closed outlines cover, so strokes
// and shapes have soft edges that look the same wherever the program runs. Straight edges are exact; curves
// are followed by straight pieces close enough (a hundredth of a pixel) that nothing shows.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/argb_bitmap.h"
#include "core/geometry.h"

namespace core {

struct PointD {
    double x = 0;
    double y = 0;
};

// How far a curve may stray from the straight pieces that stand for it, in pixels.
inline constexpr double kCurveTolerance = 0.01;

// The coverage of outlines over a box of pixels. Pixel (x, y) is the unit square centred on the point (x, y).
// Outlines are closed (the last point joins the first) and combine by winding: two of one orientation add up
// (never past full), one of the other orientation inside cuts a hole. Edges outside the box are clipped.
class Coverage {
public:
    Coverage() = default;
    explicit Coverage(Rect box) { Reset(box); }
    // Starts again over another box, keeping the memory.
    void Reset(Rect box);
    const Rect& box() const { return box_; }
    void AddOutline(std::span<const PointD> points);
    // The coverage of every pixel of the box, 0 (outside) to 255 (wholly inside), row after row.
    std::vector<std::uint8_t> Resolve() const;
    // Calls f(x, y, coverage) for every covered pixel of the box, row after row, and leaves the box empty
    // for the next outlines.
    template <class F>
    void Drain(F&& f) {
        const std::size_t stride = static_cast<std::size_t>(w_) + 2;
        for (int y = 0; y < h_; ++y) {
            float* row = acc_.data() + stride * y;
            float sum = 0;
            for (int x = 0; x < w_; ++x) {
                sum += row[x];
                row[x] = 0;
                const float a = sum < 0 ? -sum : sum;
                const int c = a >= 1.0f ? 255 : static_cast<int>(a * 255.0f + 0.5f);
                if (c != 0) f(box_.left + x, box_.top + y, c);
            }
            row[w_] = row[w_ + 1] = 0;
        }
    }

private:
    void AddEdge(PointD a, PointD b);
    void AddClippedEdge(double x0, double y0, double x1, double y1);
    Rect box_;
    int w_ = 0;
    int h_ = 0;
    std::vector<float> acc_;  // w_ + 2 cells per row: each edge's share of the area to its right
};

// Resolved coverage of a box, to be combined and painted.
struct CoverageMask {
    Rect box;
    std::vector<std::uint8_t> cover;  // box.width() * box.height(), row after row
    std::uint8_t at(int x, int y) const {
        if (x < box.left || y < box.top || x >= box.right || y >= box.bottom) return 0;
        return cover[static_cast<std::size_t>(y - box.top) * box.width() + (x - box.left)];
    }
};

CoverageMask ResolveMask(const Coverage& c);

// Keeps, for every pixel of `into`, the larger of its own coverage and `add`'s (for parts drawn one by one
// that overlap, such as the two barbs of an arrow head).
void MaxInto(CoverageMask& into, const CoverageMask& add);

// Lays `color` over `picture` where the mask covers, the colour's alpha scaled by the coverage: a pixel wholly
// inside takes exactly what the colour alone would give.
void PaintCoverage(ArgbBitmap& picture, const CoverageMask& mask, std::uint32_t color);

// --- paths and strokes -----------------------------------------------------------------------------------

// The centre lines of the shapes, as points; `closed` paths join their last point to the first.
std::vector<PointD> EllipsePath(double left, double top, double width, double height);
std::vector<PointD> RectanglePath(double left, double top, double width, double height);
// Corners rounded with `radius` (at most half the smaller side).
std::vector<PointD> RoundRectPath(double left, double top, double width, double height, double radius);

// The outline of a path drawn with a pen `width` pixels wide: flat ends, mitred corners (a miter longer than
// four half-widths is cut). A dash pattern, in multiples of the width (dash, gap, dash, gap, ...), splits it
// into dashes that each get their own flat ends; an empty pattern draws it whole.
void StrokePath(Coverage& c, std::span<const PointD> path, bool closed, double width,
                std::span<const float> dashes = {});

// The outline of a straight segment `width` pixels wide with round ends (the free line's segment).
void AddRoundSegment(Coverage& c, PointD a, PointD b, double width);

// The same for many segments of one width: the round end is worked out once.
class RoundPen {
public:
    explicit RoundPen(double width);
    double width() const { return width_; }
    void AddSegment(Coverage& c, PointD a, PointD b);

private:
    double width_;
    std::vector<PointD> circle_;  // the end's outline about (0, 0), turning one way
    std::vector<PointD> outline_;
};

// The box of pixels a stroke of `width` along the points can touch.
Rect StrokeBounds(std::span<const PointD> points, double width);

}  // namespace core
