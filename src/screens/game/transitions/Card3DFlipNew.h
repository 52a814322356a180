// A 3D turn of one card about its vertical axis: the face sits in a front
// container turned half a turn, the back in a back container; whichever side
// faces the viewer shows. z scales the card (1 + z / 100).
#pragma once

#include <memory>

#include "platform/gpu/Point.h"
#include "platform/gpu/Sprite3D.h"
#include "screens/game/cards/GpuCardView.h"

namespace screens::game::transitions {

class Card3DFlipNew : public platform::gpu::Sprite3D {
public:
    static constexpr platform::gpu::Point POINT_A{0, 0};
    static constexpr platform::gpu::Point POINT_B{100, 0};
    static constexpr platform::gpu::Point POINT_C{0, 100};

    explicit Card3DFlipNew(std::shared_ptr<cards::GpuCardView> card);
    static std::shared_ptr<Card3DFlipNew> create(std::shared_ptr<cards::GpuCardView> card) {
        auto effect = std::make_shared<Card3DFlipNew>(std::move(card));
        effect->build();
        return effect;
    }

    void setCardRotationY(float radians);
    // True while the container faces the viewer (the back shows).
    bool facesViewer() const { return facing_; }
    float z() const { return z_; }
    void setZ(float z);
    enum class Fix { No, Yes };
    void destroy(Fix fix = Fix::No);
    const std::shared_ptr<cards::GpuCardView>& card() const { return card_; }

    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;

private:
    void build();

    std::shared_ptr<cards::GpuCardView> card_;
    std::shared_ptr<platform::gpu::Container> cardFront_;
    std::shared_ptr<platform::gpu::Container> cardBack_;
    std::shared_ptr<platform::gpu::Sprite3D> front_;
    std::shared_ptr<platform::gpu::Sprite3D> back_;
    bool facing_ = true;
    float z_ = 0;
};

}  // namespace screens::game::transitions
