// A container that turns about its vertical and horizontal axes. Drawn as a
// flat projection: turning about the vertical axis narrows it by the cosine
// of the angle around its pivot, which is all a card flip needs.
#pragma once

#include <memory>

#include "platform/gpu/Container.h"

namespace platform::gpu {

class Sprite3D : public Container {
public:
    static std::shared_ptr<Sprite3D> create() { return std::make_shared<Sprite3D>(); }

    float rotationX() const { return rotationX_; }
    float rotationY() const { return rotationY_; }
    void setRotationX(float radians) { change(rotationX_, radians); }
    void setRotationY(float radians) { change(rotationY_, radians); }
    // True while the back side faces the viewer.
    bool isFlipped() const;

    Matrix transformationMatrix() const override;
    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;

private:
    float rotationX_ = 0;
    float rotationY_ = 0;
};

}  // namespace platform::gpu
