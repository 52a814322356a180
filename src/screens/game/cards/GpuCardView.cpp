/*
 * Assembles one card from skin containers and ties the face's visibility to the card model.
 * drawScreen adds the face and starts the binding, onStage slips the back beneath it, and destroy
 * undoes the extras and the binding before the base class finishes.
 */
#include "screens/game/cards/GpuCardView.h"

#include "screens/game/cards/GpuCardSkin.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::cards {

GpuCardView::GpuCardView(engine::table::CardPtr card, std::string saloonId, bool useSmall,
                         FaceCache faceCache)
    : card_(std::move(card)),
      saloonId_(std::move(saloonId)),
      useSmall_(useSmall),
      faceCache_(faceCache) {
    setName("card");
}

void GpuCardView::drawScreen() {
    if (!card_) {
        return;
    }
    skin_ = useSmall_ ? GpuCardSkin::createSmallCard(*card_)
                      : GpuCardSkin::createCard(*card_, faceCache_ == FaceCache::Shared);
    skin_->setPosition(0, 0);
    addChild(skin_);
    // The callback captures this, so the subscription must not outlive the view; destroy resets
    // it.
    visibleBinding_ = card_->visible.bind([this](const bool& up) { setSkinVis(up); });
}

void GpuCardView::onStage() {
    // The shirt_ test keeps a return to the stage from adding a second back.
    if (useSmall_ || shirt_) {
        return;
    }
    shirt_ = GpuCardSkin::createDeck(saloonId_);
    addChildAt(shirt_, 0);
}

bool GpuCardView::skinVis() const {
    return skin_ && skin_->visible();
}

void GpuCardView::setSkinVis(bool visible) {
    if (skin_) {
        skin_->setVisible(visible);
    }
}

void GpuCardView::highlight() {
    if (selectFrame_) {
        return;
    }
    auto texture = ui::gpu::UiContext::texture("SelectFrame0000");
    if (!texture) {
        return;
    }
    selectFrame_ = platform::gpu::Image::create(*texture);
    selectFrame_->setPosition(-6, -6);
    selectFrame_->setTouchable(false);
    // Index 0 puts the frame behind face and back, so only the part reaching past the card shows.
    addChildAt(selectFrame_, 0);
}

void GpuCardView::dehighlight() {
    if (selectFrame_) {
        selectFrame_->removeFromParent();
        selectFrame_.reset();
    }
}

void GpuCardView::fixState() {
    if (shirt_) {
        shirt_->setPosition(0, 0);
        addChild(shirt_);
    }
    if (skin_) {
        skin_->setPosition(0, 0);
        addChild(skin_);
    }
}

void GpuCardView::addHitArea(bool on) {
    if (!on) {
        if (hitArea_) {
            hitArea_->removeFromParent();
            hitArea_.reset();
        }
        return;
    }
    // An existing area keeps its height even if the card has moved since; turn it off and on again
    // to measure anew. At y of 0 or less there is no strip above to cover.
    if (hitArea_ || y() <= 0) {
        return;
    }
    hitArea_ = platform::gpu::Image::create(GpuCardSkin::createEmpty());
    hitArea_->setWidth(GpuCardSkin::AREA_WIDTH);
    hitArea_->setHeight(y());
    hitArea_->setAlpha(0);
    // With y at 30 the area is 30 high and starts at -30, ending at the card's top edge. The -1
    // centres its 92 units over the 90 wide card.
    hitArea_->setPosition(-1, -y());
    addChildAt(hitArea_, 0);
}

void GpuCardView::destroy(bool flag) {
    dehighlight();
    visibleBinding_.reset();
    addHitArea(false);
    ui::gpu::GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::cards
