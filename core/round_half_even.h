// Rounding to the nearest integer with ties to even, as the rules of the pictures and placements count.
#pragma once
#include <cmath>
#include <cstdint>

namespace core {

// num / den rounded exactly (ties to even); den must not be 0.
inline std::int64_t DivRoundHalfEven(std::int64_t num, std::int64_t den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    if (r < 0) {  // floor division
        --q;
        r += den;
    }
    const std::int64_t twice = 2 * r;
    if (twice > den || (twice == den && (q & 1) != 0)) ++q;
    return q;
}

// The default floating-point rounding mode rounds ties to even.
inline double RoundHalfEven(double x) {
    return std::nearbyint(x);
}

}  // namespace core
