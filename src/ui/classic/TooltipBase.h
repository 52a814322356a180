// A hover tooltip on a target of the classic display list. 0.5 s after the
// pointer rolls over the target, the target raises "TooltipEvent::AddTooltip"
// (which the tooltip commands answer), onShow runs and the tooltip fades in;
// rolling out cancels a pending showing and raises the removal request; the
// target leaving the stage disarms the tooltip for good.
//
// The classic tree draws nothing, so the tooltip's display object is a node
// of the GPU tree, which the add command puts into the GPU tooltip layer
// beside this classic half. The classic tree also knows no pointer position:
// a roll-over notice carries it as its data (a platform::gpu::Point in the
// tooltip layer's units); without one the last known position is used.
#pragma once

#include <memory>

#include "platform/classic/DisplayObjectContainer.h"
#include "platform/gpu/Node.h"
#include "platform/gpu/Point.h"
#include "platform/mvc/EventDispatcher.h"

namespace ui::classic {

class TooltipBase : public platform::classic::DisplayObjectContainer {
public:
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr double SHOW_DELAY_SECONDS = 0.5;
    static constexpr double FADE_IN_SECONDS = 0.2;

    // With both given it starts listening; otherwise it waits for init.
    explicit TooltipBase(std::shared_ptr<platform::classic::DisplayObject> target = nullptr,
                         std::shared_ptr<platform::gpu::Node> tooltip = nullptr);
    ~TooltipBase() override;

    std::string_view className() const override { return "TooltipBase"; }

    // Starts listening on the target. Call it once, after the object is held
    // by a std::shared_ptr.
    void init(std::shared_ptr<platform::classic::DisplayObject> target,
              std::shared_ptr<platform::gpu::Node> tooltip);

    platform::gpu::Node* tooltip() const { return tooltip_.get(); }
    platform::classic::DisplayObject* target() const { return target_.get(); }
    bool isArmed() const { return listeners_.size() != 0; }

protected:
    virtual void onShow() {}
    // The height the add command keeps below the pointer: the tooltip's own.
    virtual float backgroundHeight() const;
    // The target's removal: raises the removal request, stops listening,
    // cancels a pending showing and takes this tooltip off the screen.
    virtual void onRemovedFromStage(platform::mvc::Event& event);
    void disarm();

private:
    void listenOnTarget();
    void show();

    std::shared_ptr<platform::classic::DisplayObject> target_;
    std::shared_ptr<platform::gpu::Node> tooltip_;
    platform::gpu::Point pointer_;
    platform::bind::SubscriptionBag listeners_;
    bool pending_ = false;
};

}  // namespace ui::classic
