#pragma once
// The runtime's conversion of a number to a 32-bit signed integer: the fraction is dropped, NaN and the
// infinities give 0, and larger values wrap modulo 2^32.
#include <cmath>
#include <cstdint>

inline int toInt32(double x)
{
    if (!std::isfinite(x)) return 0;
    double t = std::trunc(x);
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    auto u = static_cast<std::uint32_t>(m);
    return static_cast<int>(u);   // two's complement wrap (defined since C++20)
}

// A balance that grows by a payout: stops at the largest 32-bit value instead of wrapping negative, so
// a payout near the top never turns the whole balance into a loss.
inline int addCapped(int total, int amount)
{
    const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int>(sum);
}
