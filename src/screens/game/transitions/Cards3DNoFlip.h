// A lift of a stack snapshot: centred on its origin, it grows with z
// (scale 1 + z / 100) so the cards seem to rise off the table and land.
#pragma once

#include <memory>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"

namespace screens::game::transitions {

class Cards3DNoFlip : public platform::gpu::Container {
public:
    explicit Cards3DNoFlip(std::shared_ptr<platform::gpu::Image> snapshot);
    static std::shared_ptr<Cards3DNoFlip> create(std::shared_ptr<platform::gpu::Image> snapshot) {
        return std::make_shared<Cards3DNoFlip>(std::move(snapshot));
    }

    float z() const { return z_; }
    void setZ(float z);
    const std::shared_ptr<platform::gpu::Image>& snapshot() const { return snapshot_; }
    // Frees the snapshot's texture (its last holder) and leaves the parent.
    void destroy();

    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;

private:
    std::shared_ptr<platform::gpu::Image> snapshot_;
    float z_ = 0;
};

}  // namespace screens::game::transitions
