// The column hint: the text of "you_need" above the two small cards that
// would fit on the column's top card. It fades in; destroy stops the fade.
#pragma once

#include <memory>

#include "engine/table/CardVO.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/Owner.h"

namespace platform::tween {
class TweenEngine;
}

namespace screens::game::cards {

class GpuCardView;

class HintClip : public platform::gpu::Container {
public:
    HintClip(const engine::table::CardPtr& first, const engine::table::CardPtr& second,
             platform::tween::TweenEngine& tweens);
    ~HintClip() override;

    const std::shared_ptr<platform::gpu::TextField>& text() const { return text_; }
    const std::shared_ptr<GpuCardView>& firstCard() const { return first_; }
    const std::shared_ptr<GpuCardView>& secondCard() const { return second_; }
    void destroy();

private:
    platform::tween::Owner owner_;
    std::shared_ptr<platform::gpu::Container> inner_;
    std::shared_ptr<platform::gpu::TextField> text_;
    std::shared_ptr<GpuCardView> first_;
    std::shared_ptr<GpuCardView> second_;
};

}  // namespace screens::game::cards
