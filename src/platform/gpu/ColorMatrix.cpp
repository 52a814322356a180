#include "platform/gpu/ColorMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::gpu {

ColorMatrix::ColorMatrix() : m_{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0} {}

ColorMatrix ColorMatrix::greyscale() {
    const float t = 1.0f / 3.0f;
    return ColorMatrix({t, t, t, 0, 0, t, t, t, 0, 0, t, t, t, 0, 0, 0, 0, 0, 1, 0});
}

ColorMatrix ColorMatrix::concat(const ColorMatrix& inner) const {
    std::array<float, 20> r{};
    const auto& a = m_;
    const auto& b = inner.m_;
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t col = 0; col < 5; ++col) {
            float sum = col == 4 ? a[row * 5 + 4] : 0.0f;
            for (std::size_t k = 0; k < 4; ++k) {
                sum += a[row * 5 + k] * b[k * 5 + col];
            }
            r[row * 5 + col] = sum;
        }
    }
    return ColorMatrix(r);
}

std::uint32_t ColorMatrix::apply(std::uint32_t argb) const {
    float in[4] = {static_cast<float>((argb >> 16) & 0xFF), static_cast<float>((argb >> 8) & 0xFF),
                   static_cast<float>(argb & 0xFF), static_cast<float>(argb >> 24)};
    std::uint32_t out[4];
    for (std::size_t row = 0; row < 4; ++row) {
        float v = m_[row * 5 + 4];
        for (std::size_t k = 0; k < 4; ++k) {
            v += m_[row * 5 + k] * in[k];
        }
        out[row] = static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

bool ColorMatrix::isIdentity() const {
    return *this == ColorMatrix();
}

std::uint64_t ColorMatrix::hash() const {
    std::uint64_t h = 1469598103934665603ull;
    for (float v : m_) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

}  // namespace platform::gpu
