// The soft edge around a bucket fill. A smooth line's edge pixels are blends of the line's colour and what
// lay under it; when the paint bucket fills what lay under it, those pixels must become blends of the line
// and the fill in the same proportion, or the fill leaves a light ring along the line.
//
// Blends are compared premultiplied: laying a colour over a pixel with some coverage moves the pixel along
// the straight line between the two premultiplied values, also over the memo layer's see-through
// background, where straight values would not lie on one line.
#pragma once
#include <cstdint>
#include <memory>

#include "core/argb_bitmap.h"

namespace core {

class FillFringe {
public:
    // `target`: the colour of the filled region before the fill; `fill`: the colour it was filled with.
    FillFringe(std::uint32_t target, std::uint32_t fill);

    // False for a pixel that cannot be a blend of the target and any other colour, so its neighbours need
    // not be looked at: the target and the fill themselves, a colour less than a step from the target, and a
    // colour that lies on the edge of the range of colours in the direction away from the target (opaque ink
    // over the see-through background; pure red over white), which no blend stops short of.
    bool MayBlend(std::uint32_t p) const { return KindOf(p).mayBlend; }

    // How far p lies from the target, premultiplied (squared): how much of some ink it carries.
    double FromTarget(std::uint32_t p) const {
        const Premultiplied q = Premultiply(p);
        const double a = q.a - t_.a, r = q.r - t_.r, g = q.g - t_.g, b = q.b - t_.b;
        return a * a + r * r + g * g + b * b;
    }

    // Whether `p` lies on the blend between the target and the fill (an outline in the fill's own colour).
    bool OnFillBlend(std::uint32_t p) const { return KindOf(p).onFillBlend; }

    // The value pixel (x, y) of `layer` takes, the region already filled around it: when its colour lies on
    // the blend between the target and one of its eight neighbours (the farthest from the target of those
    // it lies on, so a line's full colour is taken over a part-covered pixel beside it), the fill blended
    // with that neighbour in the same proportion; otherwise its own value.
    std::uint32_t Refill(const ArgbBitmap& layer, int x, int y) const;

private:
    struct Premultiplied {
        double a, r, g, b;
    };
    static Premultiplied Premultiply(std::uint32_t p);
    // p's share of the way from the target to `o` when p lies on that way (within rounding), else -1.
    double ShareTowards(const Premultiplied& p, const Premultiplied& o, double& distance) const;
    std::uint32_t target_;
    std::uint32_t fill_;
    Premultiplied t_;
    Premultiplied f_;
    // What a pixel p takes from a neighbour n: nothing (distance 0) when p is no blend of the target and n,
    // else how far n lies from the target and the fill blended with n in p's proportion. A soft edge holds
    // few colours over and over (a line's blends with what lay under it), so the answers are remembered.
    struct Towards {
        std::uint64_t key = 0;  // p << 32 | n; 0 (p equal to n) is never asked for
        double distance = 0;
        std::uint32_t value = 0;
    };
    const Towards& TowardsOf(std::uint32_t p, std::uint32_t n) const;
    static constexpr int kRememberedBits = 12;
    std::unique_ptr<Towards[]> remembered_;
    // What MayBlend and OnFillBlend say of a colour, remembered the same way.
    struct Kind {
        std::uint32_t key;
        bool mayBlend;
        bool onFillBlend;
    };
    const Kind& KindOf(std::uint32_t p) const;
    bool ComputeMayBlend(std::uint32_t p) const;
    static constexpr int kKindBits = 10;
    std::unique_ptr<Kind[]> kinds_;
};

}  // namespace core
