/*
 * Provides rectangle helpers and the copy of a changed region from the memo layer into a window
 * surface as premultiplied pixels. Intersection and union treat zero-area rectangles as nothing
 * and return a default Rect for an empty result. ComposePremultiplied clips the dirty rectangle to
 * the layer's bounds and then converts it row by row.
 */
#include "core/layer_compose.h"

#include <algorithm>

namespace core {

Rect IntersectRect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Disjoint inputs such as (0,0,10,10) and (20,0,30,10) give left 20 and right 10, which
    // collapses to Rect{}.
    return IsEmpty(r) ? Rect{} : r;
}

Rect UnionRect(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) return IsEmpty(b) ? Rect{} : b;
    if (IsEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Rect ComposePremultiplied(const ArgbBitmap& layer, Rect dirty, std::uint32_t* surface, int surfaceStride) {
    const Rect r = IntersectRect(dirty, layer.bounds());
    // The stride must reach r.right so that each row's writes stay inside that row. A null surface
    // or empty clip returns an empty Rect, meaning nothing was written.
    if (IsEmpty(r) || !surface || surfaceStride < r.right) return {};
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* src = layer.row(y) + r.left;
        std::uint32_t* dst =
            surface + static_cast<std::size_t>(y) * static_cast<std::size_t>(surfaceStride) + r.left;
        for (int x = 0, n = r.width(); x < n; ++x) dst[x] = Premultiply(src[x]);
    }
    return r;
}

}  // namespace core
