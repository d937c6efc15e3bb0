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
