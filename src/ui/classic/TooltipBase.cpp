#include "ui/classic/TooltipBase.h"

#include <utility>

#include "frame/core/events/TooltipEvent.h"
#include "frame/korvessa/utils/TweenUtil.h"
#include "ui/classic/TooltipRequest.h"

namespace ui::classic {

using frame::core::events::TooltipEvent;
using frame::korvessa::utils::TweenUtil;
using platform::classic::DisplayObject;

TooltipBase::TooltipBase(std::shared_ptr<DisplayObject> target,
                         std::shared_ptr<platform::gpu::Node> tooltip) {
    if (target && tooltip) {
        init(std::move(target), std::move(tooltip));
    }
}

TooltipBase::~TooltipBase() {
    listeners_.clear();
    // The pending call points at this object; a destructor must not throw, so
    // an engine that is already gone is simply not asked.
    if (pending_ && TweenUtil::engine() != nullptr) {
        TweenUtil::killDelayedCallsTo(this);
    }
}

void TooltipBase::init(std::shared_ptr<DisplayObject> target,
                       std::shared_ptr<platform::gpu::Node> tooltip) {
    disarm();
    target_ = std::move(target);
    tooltip_ = std::move(tooltip);
    if (target_ && tooltip_) {
        listenOnTarget();
    }
}

void TooltipBase::listenOnTarget() {
    listeners_.add(target_->listen(ROLL_OVER, [this](platform::mvc::Event& event) {
        if (const auto* at = event.dataAs<platform::gpu::Point>()) {
            pointer_ = *at;
        }
        TweenUtil::killDelayedCallsTo(this);
        pending_ = true;
        TweenUtil::delayedCall(
            SHOW_DELAY_SECONDS, [this] { show(); }, this);
    }));
    listeners_.add(target_->listen(ROLL_OUT, [this](platform::mvc::Event&) {
        auto keep = weak_from_this().lock();
        pending_ = false;
        TweenUtil::killDelayedCallsTo(this);
        TooltipEvent removal(TooltipEvent::REMOVE_TOOLTIP);
        target_->dispatchEvent(removal);
    }));
    listeners_.add(
        target_->listen(DisplayObject::REMOVED_FROM_STAGE, [this](platform::mvc::Event& event) {
            auto keep = weak_from_this().lock();
            onRemovedFromStage(event);
        }));
}

float TooltipBase::backgroundHeight() const {
    return tooltip_ ? tooltip_->height() : 0;
}

void TooltipBase::show() {
    pending_ = false;
    // Listeners of the request may drop the last other holder of this tooltip.
    auto keep = weak_from_this().lock();
    if (!target_ || !tooltip_) {
        return;
    }
    TooltipRequest request;
    request.tooltip = keep;
    request.view = tooltip_;
    request.pointerX = pointer_.x;
    request.pointerY = pointer_.y;
    request.width = tooltip_->width();
    request.backgroundHeight = backgroundHeight();
    TooltipEvent addition(TooltipEvent::ADD_TOOLTIP, std::move(request));
    auto target = target_;
    target->dispatchEvent(addition);
    onShow();
    if (tooltip_) {
        TweenUtil::to(*tooltip_, FADE_IN_SECONDS, {{"alpha", 1}});
    }
}

void TooltipBase::onRemovedFromStage(platform::mvc::Event&) {
    // The target has already left the stage, so its removal request no longer
    // reaches the tooltip commands: this tooltip also takes itself off both
    // tooltip layers.
    if (target_) {
        TooltipEvent removal(TooltipEvent::REMOVE_TOOLTIP);
        target_->dispatchEvent(removal);
    }
    if (tooltip_) {
        tooltip_->removeFromParent();
    }
    if (parent() != nullptr) {
        removeFromParent();
    }
    disarm();
}

void TooltipBase::disarm() {
    listeners_.clear();
    if (pending_) {
        pending_ = false;
        TweenUtil::killDelayedCallsTo(this);
    }
}

}  // namespace ui::classic
