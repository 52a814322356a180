/*
 * Imitates turning in depth by scaling each axis by a cosine about the pivot, and exposes both
 * angles to tweens by name.
 */
#include "platform/gpu/Sprite3D.h"

#include <cmath>

namespace platform::gpu {

bool Sprite3D::isFlipped() const {
    // Turning half way round on both axes gives (-1) * (-1) = 1, so the front shows again.
    return std::cos(rotationX_) * std::cos(rotationY_) < 0;
}

Matrix Sprite3D::transformationMatrix() const {
    float sx = std::cos(rotationY_);
    float sy = std::cos(rotationX_);
    // The offsets keep the pivot still: with pivotX 50 and sx 0.5, x = 50 stays at 50 and x = 100
    // moves to 75.
    Matrix squash{sx, 0, 0, sy, pivotX() * (1 - sx), pivotY() * (1 - sy)};
    return Container::transformationMatrix() * squash;
}

bool Sprite3D::tweenGet(std::string_view name, double& out) const {
    if (name == "rotationX") {
        out = rotationX_;
        return true;
    }
    if (name == "rotationY") {
        out = rotationY_;
        return true;
    }
    return Container::tweenGet(name, out);
}

bool Sprite3D::tweenSet(std::string_view name, double value) {
    if (name == "rotationX") {
        setRotationX(static_cast<float>(value));
        return true;
    }
    if (name == "rotationY") {
        setRotationY(static_cast<float>(value));
        return true;
    }
    return Container::tweenSet(name, value);
}

}  // namespace platform::gpu
