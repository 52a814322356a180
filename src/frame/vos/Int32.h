// Integer fields of the game are signed 32-bit: storing a real into one cuts
// the fraction toward zero and wraps, the way the protocol's peers do it.
// A non-finite value stores 0. No step of it is undefined behaviour.
#pragma once

#include <cmath>
#include <cstdint>

namespace frame::vos {

inline std::int32_t toInt32(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    double t = std::trunc(value);
    // Reduce modulo 2^32 in floating point first, so the cast below is in range.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) {
        m += 4294967296.0;
    }
    auto bits = static_cast<std::uint32_t>(m);
    return static_cast<std::int32_t>(bits);
}

}  // namespace frame::vos
