// A 4 x 5 colour transform applied to RGBA in 0..255 (the fifth column is an
// offset in the same range), as a filter on a node and its descendants.
#pragma once

#include <array>
#include <cstdint>

namespace platform::gpu {

class ColorMatrix {
public:
    ColorMatrix();  // identity
    explicit ColorMatrix(const std::array<float, 20>& values) : m_(values) {}

    // Red, green and blue each become the mean of the three; alpha passes.
    static ColorMatrix greyscale();

    const std::array<float, 20>& values() const { return m_; }
    // this after inner: the colour goes through inner first.
    ColorMatrix concat(const ColorMatrix& inner) const;
    // Transforms a 0xAARRGGBB colour.
    std::uint32_t apply(std::uint32_t argb) const;
    bool isIdentity() const;
    std::uint64_t hash() const;
    bool operator==(const ColorMatrix&) const = default;

private:
    std::array<float, 20> m_;
};

}  // namespace platform::gpu
