// A flat turn of one card driven by z from 0 to 200: up to 100 the back
// folds away (its horizontal scale falls to 0), above 100 the face unfolds.
// It borrows the card view's face and back; destroy with fix gives them back.
#pragma once

#include <memory>

#include "platform/gpu/Container.h"
#include "screens/game/cards/GpuCardView.h"

namespace screens::game::transitions {

class Card3DFlip : public platform::gpu::Container {
public:
    enum class Show { Now, Later };
    Card3DFlip(std::shared_ptr<cards::GpuCardView> card, Show show = Show::Now);
    static std::shared_ptr<Card3DFlip> create(std::shared_ptr<cards::GpuCardView> card,
                                              Show show = Show::Now) {
        return std::make_shared<Card3DFlip>(std::move(card), show);
    }

    // Takes the face and the back in: the back below, the face on top.
    void show();
    float z() const { return z_; }
    void setZ(float z);
    enum class Fix { No, Yes };
    void destroy(Fix fix = Fix::No);
    const std::shared_ptr<cards::GpuCardView>& card() const { return card_; }

    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;

private:
    std::shared_ptr<cards::GpuCardView> card_;
    std::shared_ptr<platform::gpu::Container> cardFront_;
    std::shared_ptr<platform::gpu::Container> cardBack_;
    float z_ = 0;
    bool shown_ = false;
};

}  // namespace screens::game::transitions
