#include "core/fill_fringe.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace core {
namespace {

// How far, in premultiplied steps of 1/255, a stored pixel may stray from the exact blend: each straight
// 8-bit channel is rounded by up to half a step, its alpha as well, and the blend's proportion is read back
// from those rounded values.
constexpr double kTolerance = 2.0;

}  // namespace

FillFringe::Premultiplied FillFringe::Premultiply(std::uint32_t p) {
    const double a = static_cast<double>(p >> 24);
    const double k = a / 255.0;
    return {a, ((p >> 16) & 0xFF) * k, ((p >> 8) & 0xFF) * k, (p & 0xFF) * k};
}

FillFringe::FillFringe(std::uint32_t target, std::uint32_t fill)
    : target_(target),
      fill_(fill),
      t_(Premultiply(target)),
      f_(Premultiply(fill)),
      remembered_(new Towards[std::size_t{1} << kRememberedBits]()),
      kinds_(new Kind[std::size_t{1} << kKindBits]) {
    // Every slot starts out holding the target's answer: no blend of anything.
    for (std::size_t i = 0; i < (std::size_t{1} << kKindBits); ++i) kinds_[i] = {target, false, false};
}

const FillFringe::Kind& FillFringe::KindOf(std::uint32_t p) const {
    Kind& k = kinds_[(p * 0x9E3779B1u) >> (32 - kKindBits)];
    if (k.key != p) {
        double distance = 0;
        k = {p, ComputeMayBlend(p), ShareTowards(Premultiply(p), f_, distance) > 0};
    }
    return k;
}

bool FillFringe::ComputeMayBlend(std::uint32_t p) const {
    if (p == target_ || p == fill_) return false;
    const Premultiplied q = Premultiply(p);
    const Premultiplied e{q.a - t_.a, q.r - t_.r, q.g - t_.g, q.b - t_.b};
    // Less than a step from the target is the target: no coverage rounds to so little.
    if (std::max({std::fabs(e.a), std::fabs(e.r), std::fabs(e.g), std::fabs(e.b)}) <= 0.5) return false;
    // Going on from the target through p must stay within the colours there are: alpha at most 255, each
    // channel between 0 and the alpha.
    if (e.a > kTolerance && q.a >= 255.0) return false;
    if (e.a < -kTolerance && q.a <= 0.5) return false;
    for (const auto& [c, ec] : {std::pair{q.r, e.r}, std::pair{q.g, e.g}, std::pair{q.b, e.b}}) {
        if (ec < -kTolerance && c <= 0.5) return false;
        if (ec - e.a > kTolerance && c >= q.a - 0.5) return false;
    }
    return true;
}

double FillFringe::ShareTowards(const Premultiplied& q, const Premultiplied& o, double& distance) const {
    const Premultiplied e{q.a - t_.a, q.r - t_.r, q.g - t_.g, q.b - t_.b};
    const Premultiplied d{o.a - t_.a, o.r - t_.r, o.g - t_.g, o.b - t_.b};
    distance = d.a * d.a + d.r * d.r + d.g * d.g + d.b * d.b;
    if (distance <= 0) return -1;
    const double share = (e.a * d.a + e.r * d.r + e.g * d.g + e.b * d.b) / distance;
    if (!(share > 0 && share < 1)) return -1;
    const double off = std::max({std::fabs(e.a - share * d.a), std::fabs(e.r - share * d.r),
                                 std::fabs(e.g - share * d.g), std::fabs(e.b - share * d.b)});
    return off > kTolerance ? -1 : share;
}

const FillFringe::Towards& FillFringe::TowardsOf(std::uint32_t p, std::uint32_t n) const {
    const std::uint64_t key = std::uint64_t{p} << 32 | n;
    Towards& t = remembered_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kRememberedBits)];
    if (t.key == key) return t;
    t.key = key;
    t.distance = 0;
    t.value = p;
    const Premultiplied o = Premultiply(n);
    double distance = 0;
    const double s = ShareTowards(Premultiply(p), o, distance);
    if (s < 0) return t;
    t.distance = distance;
    const double k = 1.0 - s;
    const double a = f_.a * k + o.a * s;
    const int alpha = static_cast<int>(std::lround(std::clamp(a, 0.0, 255.0)));
    if (alpha == 0) {
        t.value = fill_ & 0x00FFFFFFu;
        return t;
    }
    auto channel = [&](double fc, double oc) {
        return static_cast<std::uint32_t>(std::lround(std::clamp((fc * k + oc * s) * 255.0 / a, 0.0, 255.0)));
    };
    t.value = static_cast<std::uint32_t>(alpha) << 24 | channel(f_.r, o.r) << 16 | channel(f_.g, o.g) << 8 |
              channel(f_.b, o.b);
    return t;
}

std::uint32_t FillFringe::Refill(const ArgbBitmap& layer, int x, int y) const {
    const std::uint32_t p = layer.at(x, y);
    double bestDistance = 0;
    std::uint32_t best = p;
    std::uint32_t tried = p;
    for (int dy = -1; dy <= 1; ++dy) {
        if (y + dy < 0 || y + dy >= layer.height()) continue;
        const std::uint32_t* row = layer.row(y + dy);
        for (int dx = -1; dx <= 1; ++dx) {
            if (x + dx < 0 || x + dx >= layer.width()) continue;
            const std::uint32_t n = row[x + dx];
            if (n == target_ || n == p || n == tried) continue;
            tried = n;
            const Towards& t = TowardsOf(p, n);
            if (t.distance <= bestDistance) continue;
            bestDistance = t.distance;
            best = t.value;
        }
    }
    return best;
}

}  // namespace core
