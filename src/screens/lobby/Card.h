// One saloon's card in the carousel: its back, shadow and picture, and a Play
// button for an open saloon or, for a locked one, a greyed picture, a lock
// and a touch area whose tooltip names the level that opens it. The card
// glides between the carousel's three slots.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/vos/SaloonVO.h"
#include "platform/gpu/Image.h"
#include "platform/tween/Handle.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby {

struct CardSlot {
    float x;
    float y;
    float scale;
    float rotationDegrees;
    float shadowAlpha;
};

class Card : public ui::gpu::GpuAbstractView {
public:
    using PlayHandler = std::function<void(const std::string& saloonId)>;
    static constexpr float BUTTON_X = 220;
    static constexpr float BUTTON_Y = 125;
    static constexpr float LOCK_X = 450;
    static constexpr float LOCK_Y = 165;
    static constexpr double GLIDE_SECONDS = 0.5;

    // tooltipAnchor: the node the locked card's tooltip is placed over.
    Card(frame::vos::SaloonPtr saloon, int index, PlayHandler onPlay,
         std::weak_ptr<platform::gpu::Node> tooltipAnchor = {});

    // The slot of card i while card sel is selected.
    static CardSlot slotFor(int selected, int index);
    static float alphaFor(int selected, int index);

    void instantPositionsUpdate(int selected, int index);
    void smoothPositionsUpdate(int selected, int index, double delay, std::function<void()> onStep);
    void btnToPlace();
    ui::controls::GpuButton* button() const { return btn_.get(); }
    std::shared_ptr<ui::controls::GpuButton> buttonPtr() const { return btn_; }
    platform::gpu::Image* lock() const { return lock_.get(); }
    platform::gpu::Image* picture() const { return prev_.get(); }
    platform::gpu::Image* shadow() const { return shadow_.get(); }
    const frame::vos::SaloonPtr& saloon() const { return saloon_; }
    int id() const { return id_; }
    bool isLocked() const { return locked_; }
    // Shakes the lock; offsets drawn from [0, 10).
    void shakeLock();

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;
    void onStage() override;

private:
    frame::vos::SaloonPtr saloon_;
    int id_;
    PlayHandler onPlay_;
    std::weak_ptr<platform::gpu::Node> tooltipAnchor_;
    bool locked_ = false;
    std::shared_ptr<platform::gpu::Image> bg_;
    std::shared_ptr<platform::gpu::Image> shadow_;
    std::shared_ptr<platform::gpu::Image> prev_;
    std::shared_ptr<platform::gpu::Image> lock_;
    std::shared_ptr<ui::controls::GpuButton> btn_;
};

}  // namespace screens::lobby
