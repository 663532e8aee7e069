#include "core/coverage_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/argb_blend.h"

namespace core {

namespace {
constexpr double kPi = std::numbers::pi;

bool Finite(PointD p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Straight pieces for an arc of `radius` turning through `angle` radians, within the curve tolerance.
int ArcPieces(double radius, double angle) {
    if (radius <= kCurveTolerance) return 1;
    const double step = 2.0 * std::acos(1.0 - kCurveTolerance / radius);
    return std::clamp(static_cast<int>(std::ceil(std::fabs(angle) / step)), 1, 1 << 14);
}

void AddArc(std::vector<PointD>& out, PointD c, double radius, double from, double to) {
    const int n = ArcPieces(radius, to - from);
    for (int i = 0; i <= n; ++i) {
        const double t = from + (to - from) * i / n;
        out.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
}

// The points without repeats (and, for a closed path, without a last point equal to the first).
std::vector<PointD> Distinct(std::span<const PointD> path, bool closed) {
    std::vector<PointD> p;
    p.reserve(path.size());
    for (const PointD& q : path) {
        if (!Finite(q)) continue;
        if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-9) p.push_back(q);
    }
    if (closed && p.size() > 1 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= 1e-9)
        p.pop_back();
    return p;
}

PointD Normal(PointD a, PointD b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    return {-dy / len, dx / len};
}

// The side of a path offset by `h` along its normals (negative h: the other side), corners mitred and cut
// to a bevel when the miter would reach past four half-widths. Interior vertices only for open paths; the
// caller adds the ends.
void OffsetSide(std::vector<PointD>& out, const std::vector<PointD>& p, bool closed, double h) {
    const std::size_t n = p.size();
    const std::size_t edges = closed ? n : n - 1;
    auto normal = [&](std::size_t e) { return Normal(p[e], p[(e + 1) % n]); };
    if (!closed) {
        const PointD n0 = normal(0);
        out.push_back({p[0].x + h * n0.x, p[0].y + h * n0.y});
    }
    const std::size_t first = closed ? 0 : 1;
    const std::size_t last = closed ? n : n - 1;
    for (std::size_t k = first; k < last; ++k) {
        const PointD n1 = normal((k + edges - 1) % edges), n2 = normal(k % edges);
        const double dot = n1.x * n2.x + n1.y * n2.y;
        if (dot > -0.875) {  // a miter of up to four half-widths
            const double f = h / (1.0 + dot);
            out.push_back({p[k].x + f * (n1.x + n2.x), p[k].y + f * (n1.y + n2.y)});
        } else {
            out.push_back({p[k].x + h * n1.x, p[k].y + h * n1.y});
            out.push_back({p[k].x + h * n2.x, p[k].y + h * n2.y});
        }
    }
    if (!closed) {
        const PointD nl = normal(n - 2);
        out.push_back({p[n - 1].x + h * nl.x, p[n - 1].y + h * nl.y});
    }
}

void StrokeWhole(Coverage& c, const std::vector<PointD>& p, bool closed, double h) {
    if (p.size() < 2 || (closed && p.size() < 3)) {
        if (closed && p.size() == 2) StrokeWhole(c, p, false, h);
        return;
    }
    std::vector<PointD> left, right;
    OffsetSide(left, p, closed, h);
    OffsetSide(right, p, closed, -h);
    std::reverse(right.begin(), right.end());
    if (closed) {
        // Two rings of opposite turn: the inner one cuts the hole.
        c.AddOutline(left);
        c.AddOutline(right);
    } else {
        left.insert(left.end(), right.begin(), right.end());
        c.AddOutline(left);
    }
}
}  // namespace

void Coverage::Reset(Rect box) {
    box_ = box;
    if (box.right <= box.left || box.bottom <= box.top) {
        box_ = {};
        w_ = h_ = 0;
        acc_.clear();
        return;
    }
    w_ = box.width();
    h_ = box.height();
    acc_.assign(static_cast<std::size_t>(w_ + 2) * h_, 0.0f);
}

void Coverage::AddOutline(std::span<const PointD> points) {
    if (w_ == 0 || points.size() < 3) return;
    for (std::size_t i = 0; i < points.size(); ++i) AddEdge(points[i], points[(i + 1) % points.size()]);
}

void Coverage::AddEdge(PointD a, PointD b) {
    if (!Finite(a) || !Finite(b)) return;
    // Box coordinates in which column i spans [i, i + 1).
    const double x0 = a.x - box_.left + 0.5, y0 = a.y - box_.top + 0.5;
    const double x1 = b.x - box_.left + 0.5, y1 = b.y - box_.top + 0.5;
    if (y0 == y1) return;
    if ((y0 <= 0 && y1 <= 0) || (y0 >= h_ && y1 >= h_)) return;
    if (x0 >= 0 && x0 <= w_ && x1 >= 0 && x1 <= w_) {
        AddClippedEdge(x0, y0, x1, y1);
        return;
    }
    // An edge's part left of the box counts as if it ran down the box's left side, and a part right of the
    // box as if down its right side: each covers the same rows, and only what lies to a pixel's left counts.
    double cuts[4] = {0.0, 1.0, 1.0, 1.0};
    int count = 1;
    const double dx = x1 - x0;
    if (dx != 0) {
        for (const double edge : {0.0, static_cast<double>(w_)}) {
            const double t = (edge - x0) / dx;
            if (t > 0 && t < 1) cuts[count++] = t;
        }
    }
    cuts[count++] = 1.0;
    // At most four cuts: put in order by insertion.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    for (int i = 0; i + 1 < count; ++i) {
        const double t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0) continue;
        double ax = x0 + dx * t0, bx = x0 + dx * t1;
        const double ay = y0 + (y1 - y0) * t0, by = y0 + (y1 - y0) * t1;
        const double mid = 0.5 * (ax + bx);
        if (mid <= 0) ax = bx = 0;
        if (mid >= w_) ax = bx = w_;
        AddClippedEdge(std::clamp(ax, 0.0, double(w_)), ay, std::clamp(bx, 0.0, double(w_)), by);
    }
}

// Each row the edge crosses gets, in the cells of the columns it passes, the share of the area right of it
// that the row's slice of the edge adds (signed by the edge's direction); summing a row's cells from the
// left then gives each pixel's covered area.
void Coverage::AddClippedEdge(double x0d, double y0d, double x1d, double y1d) {
    if (y0d == y1d) return;
    // Box coordinates are small: single precision keeps a 4K layer's positions to a thousandth of a pixel.
    float x0 = static_cast<float>(x0d), y0 = static_cast<float>(y0d);
    float x1 = static_cast<float>(x1d), y1 = static_cast<float>(y1d);
    float dir = 1.0f;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1.0f;
    }
    if (y1 <= 0 || y0 >= h_ || y0 == y1) return;
    const float dxdy = (x1 - x0) / (y1 - y0);
    float x = x0;
    if (y0 < 0) x -= y0 * dxdy;
    const int rowFirst = std::max(0, static_cast<int>(std::floor(y0)));
    const int rowEnd = std::min(h_, static_cast<int>(std::ceil(y1)));
    const std::size_t stride = static_cast<std::size_t>(w_) + 2;
    const float wf = static_cast<float>(w_);
    for (int y = rowFirst; y < rowEnd; ++y) {
        float* row = acc_.data() + stride * y;
        const float dy = std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), y0);
        const float xnext = x + dxdy * dy;
        const float d = dy * dir;
        float xa = x < xnext ? x : xnext, xb = x < xnext ? xnext : x;
        xa = xa < 0 ? 0 : (xa > wf ? wf : xa);
        xb = xb < 0 ? 0 : (xb > wf ? wf : xb);
        const int xai = static_cast<int>(xa);  // not negative: truncation is the floor
        const float xaf = static_cast<float>(xai);
        if (xb <= xaf + 1.0f) {
            // Within one column: the area right of the edge's middle goes to the next column.
            const float xmf = 0.5f * (xa + xb) - xaf;
            row[xai] += d - d * xmf;
            row[xai + 1] += d * xmf;
        } else {
            const int xbi = static_cast<int>(std::ceil(xb));
            const float xbc = static_cast<float>(xbi);
            const float s = 1.0f / (xb - xa);
            const float x0f = xa - xaf;
            const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
            const float x1f = xb - xbc + 1.0f;
            const float am = 0.5f * s * x1f * x1f;
            row[xai] += d * a0;
            if (xbi == xai + 2) {
                row[xai + 1] += d * (1.0f - a0 - am);
            } else {
                const float a1 = s * (1.5f - x0f);
                row[xai + 1] += d * (a1 - a0);
                const float ds = d * s;
                for (int xi = xai + 2; xi < xbi - 1; ++xi) row[xi] += ds;
                const float a2 = a1 + static_cast<float>(xbi - xai - 3) * s;
                row[xbi - 1] += d * (1.0f - a2 - am);
            }
            row[xbi] += d * am;
        }
        x = xnext;
    }
}

std::vector<std::uint8_t> Coverage::Resolve() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w_) * h_);
    const std::size_t stride = static_cast<std::size_t>(w_) + 2;
    for (int y = 0; y < h_; ++y) {
        const float* row = acc_.data() + stride * y;
        std::uint8_t* o = out.data() + static_cast<std::size_t>(w_) * y;
        float sum = 0;
        for (int x = 0; x < w_; ++x) {
            sum += row[x];
            const float a = std::min(std::fabs(sum), 1.0f);
            o[x] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    }
    return out;
}

CoverageMask ResolveMask(const Coverage& c) {
    return {c.box(), c.Resolve()};
}

void MaxInto(CoverageMask& into, const CoverageMask& add) {
    const Rect& a = add.box;
    if (a.right <= a.left || a.bottom <= a.top) return;
    if (into.box.right <= into.box.left || into.box.bottom <= into.box.top) {
        into = add;
        return;
    }
    const Rect u{std::min(into.box.left, a.left), std::min(into.box.top, a.top), std::max(into.box.right, a.right),
                 std::max(into.box.bottom, a.bottom)};
    if (u != into.box) {
        CoverageMask grown{u, std::vector<std::uint8_t>(static_cast<std::size_t>(u.width()) * u.height())};
        for (int y = into.box.top; y < into.box.bottom; ++y)
            for (int x = into.box.left; x < into.box.right; ++x)
                grown.cover[static_cast<std::size_t>(y - u.top) * u.width() + (x - u.left)] = into.at(x, y);
        into = std::move(grown);
    }
    for (int y = a.top; y < a.bottom; ++y) {
        std::uint8_t* row = into.cover.data() + static_cast<std::size_t>(y - u.top) * u.width() - u.left;
        const std::uint8_t* src = add.cover.data() + static_cast<std::size_t>(y - a.top) * a.width() - a.left;
        for (int x = a.left; x < a.right; ++x) row[x] = std::max(row[x], src[x]);
    }
}

void PaintCoverage(ArgbBitmap& picture, const CoverageMask& mask, std::uint32_t color) {
    const Rect& b = mask.box;
    const int top = std::max(b.top, 0), bottom = std::min(b.bottom, picture.height());
    const int left = std::max(b.left, 0), right = std::min(b.right, picture.width());
    const std::uint32_t ca = color >> 24, rgb = color & 0x00FFFFFFu;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = picture.row(y);
        const std::uint8_t* cov = mask.cover.data() + static_cast<std::size_t>(y - b.top) * b.width() - b.left;
        for (int x = left; x < right; ++x) {
            if (cov[x] == 0) continue;
            const std::uint32_t a = (ca * cov[x] + 127u) / 255u;
            if (a != 0) row[x] = BlendSourceOver(row[x], (a << 24) | rgb);
        }
    }
}

std::vector<PointD> EllipsePath(double left, double top, double width, double height) {
    std::vector<PointD> p;
    const double rx = width / 2, ry = height / 2, cx = left + rx, cy = top + ry;
    if (!(rx > 0) || !(ry > 0)) return p;
    const int n = std::max(8, ArcPieces(std::max(rx, ry), 2 * kPi));
    p.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double t = 2 * kPi * i / n;
        p.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return p;
}

std::vector<PointD> RectanglePath(double left, double top, double width, double height) {
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

std::vector<PointD> RoundRectPath(double left, double top, double width, double height, double radius) {
    radius = std::clamp(radius, 0.0, std::min(width, height) / 2);
    if (radius <= 0) return RectanglePath(left, top, width, height);
    std::vector<PointD> p;
    const double r = radius, right = left + width, bottom = top + height;
    AddArc(p, {left + r, top + r}, r, kPi, 1.5 * kPi);
    AddArc(p, {right - r, top + r}, r, 1.5 * kPi, 2 * kPi);
    AddArc(p, {right - r, bottom - r}, r, 0, 0.5 * kPi);
    AddArc(p, {left + r, bottom - r}, r, 0.5 * kPi, kPi);
    return p;
}

void StrokePath(Coverage& c, std::span<const PointD> path, bool closed, double width, std::span<const float> dashes) {
    if (!(width > 0)) return;
    const double h = width / 2;
    std::vector<PointD> p = Distinct(path, closed);
    if (p.size() < 2) return;
    double period = 0;
    for (const float d : dashes) period += std::max(0.0f, d) * width;
    if (dashes.empty() || !(period > 0)) {
        StrokeWhole(c, p, closed, h);
        return;
    }
    if (closed) p.push_back(p.front());
    // Walk the path's length, switching between dash and gap at the pattern's marks.
    std::size_t mark = 0;
    double left = std::max(0.0f, dashes[0]) * width;  // what remains of the current dash or gap
    bool on = true;
    std::vector<PointD> dash{p[0]};
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        PointD a = p[i];
        const PointD b = p[i + 1];
        double edge = std::hypot(b.x - a.x, b.y - a.y);
        while (edge > left) {
            const double t = left / edge;
            const PointD q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (on) {
                dash.push_back(q);
                StrokeWhole(c, Distinct(dash, false), false, h);
            }
            dash.assign(1, q);
            on = !on;
            edge -= left;
            a = q;
            mark = (mark + 1) % dashes.size();
            left = std::max(0.0f, dashes[mark]) * width;
            if (left <= 0) left = 1e-9;
        }
        left -= edge;
        if (on) dash.push_back(b);
    }
    if (on) StrokeWhole(c, Distinct(dash, false), false, h);
}

void AddRoundSegment(Coverage& c, PointD a, PointD b, double width) {
    RoundPen(width).AddSegment(c, a, b);
}

RoundPen::RoundPen(double width) : width_(width > 0 && std::isfinite(width) ? width : 0) {
    const double r = width_ / 2;
    if (r <= 0) return;
    // A regular polygon close enough to the circle, its corner count a multiple of four so it is symmetric.
    const int n = std::max(8, (ArcPieces(r, 2 * kPi) + 3) / 4 * 4);
    circle_.reserve(n);
    for (int i = 0; i < n; ++i) circle_.push_back({r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n)});
}

void RoundPen::AddSegment(Coverage& c, PointD a, PointD b) {
    if (circle_.empty() || !Finite(a) || !Finite(b)) return;
    const int n = static_cast<int>(circle_.size());
    const double dx = b.x - a.x, dy = b.y - a.y;
    outline_.clear();
    if (dx * dx + dy * dy < 1e-18) {
        for (const PointD& v : circle_) outline_.push_back({a.x + v.x, a.y + v.y});
        c.AddOutline(outline_);
        return;
    }
    // The end polygon swept along the segment: the corners facing forward stand at b, the others at a, and
    // the two corners furthest to either side stand at both, joined by the sides that run along the segment.
    int side1 = 0, side2 = 0;
    double most = -1e300, least = 1e300;
    for (int i = 0; i < n; ++i) {
        const double s = circle_[i].y * dx - circle_[i].x * dy;  // across the segment
        if (s > most) most = s, side1 = i;
        if (s < least) least = s, side2 = i;
    }
    // From side1 the corners go round through the forward-facing ones (or the backward ones) to side2.
    const int mid = (side1 + ((side2 - side1 + n) % n) / 2) % n;
    const bool forwardFirst = circle_[mid].x * dx + circle_[mid].y * dy > 0;
    const PointD first = forwardFirst ? b : a, second = forwardFirst ? a : b;
    for (int i = side1;; i = (i + 1) % n) {
        outline_.push_back({first.x + circle_[i].x, first.y + circle_[i].y});
        if (i == side2) break;
    }
    for (int i = side2;; i = (i + 1) % n) {
        outline_.push_back({second.x + circle_[i].x, second.y + circle_[i].y});
        if (i == side1) break;
    }
    c.AddOutline(outline_);
}

Rect StrokeBounds(std::span<const PointD> points, double width) {
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (const PointD& p : points) {
        if (!Finite(p)) continue;
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    if (l > r) return {};
    // Mitred corners reach up to four half-widths out.
    const double m = 2.0 * std::max(0.0, width) + 1.0;
    const double limit = 1 << 24;
    auto lo = [&](double v) { return static_cast<int>(std::floor(std::clamp(v - m, -limit, limit))); };
    auto hi = [&](double v) { return static_cast<int>(std::ceil(std::clamp(v + m, -limit, limit))) + 1; };
    return {lo(l), lo(t), hi(r), hi(b)};
}

}  // namespace core
