#include "screens/game/controls/GpuShuffleClip.h"

#include <utility>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::controls {

using platform::tween::Ease;
using ui::gpu::UiContext;

GpuShuffleClip::GpuShuffleClip(std::string saloonId) : saloonId_(std::move(saloonId)) {
    setAlpha(0);
    setTouchable(false);
    label_ = ui::gpu::FontAssets::createTextField(
        160, 24, 20, 0xFFFFFF, ui::gpu::FontAssets::dsBlackFilters(), platform::gpu::HAlign::Left);
    label_->setX(10);
    label_->setText(UiContext::translate("shuffling"));
    label_->setKey("shuffling");
    addChild(label_);

    cardRight_ = platform::gpu::Container::create();
    cardLeft_ = platform::gpu::Container::create();
    if (auto* assets = UiContext::services().assets) {
        const auto frames = assets->getTextures("GameShuffle");
        if (!frames.empty()) {
            const auto& back = frames[backFrame(saloonId_, frames.size())];
            for (auto* holder : {cardRight_.get(), cardLeft_.get()}) {
                auto picture = platform::gpu::Image::create(back);
                picture->setScaleX(back.width() > 0 ? 15 / back.width() : 1);
                picture->setScaleY(back.height() > 0 ? 21 / back.height() : 1);
                holder->addChild(picture);
            }
        }
    }
    cardRight_->setX(RIGHT_X);
    cardLeft_->setX(LEFT_X);
    addChild(cardRight_);
    addChild(cardLeft_);
    if (auto* tweens = UiContext::services().tweens) {
        tweens->delayedCall(2, [this] { swap(false); }, {&owner_});
    }
}

GpuShuffleClip::~GpuShuffleClip() = default;

std::size_t GpuShuffleClip::backFrame(const std::string& saloonId, std::size_t frames) {
    if (frames == 0 || saloonId.size() != 2 || saloonId[0] != 's' || saloonId[1] < '1' ||
        saloonId[1] > '9') {
        return 0;
    }
    const std::size_t frame = static_cast<std::size_t>(saloonId[1] - '1');
    return frame < frames ? frame : frames - 1;
}

// The left card hops over the right one while the right one slides left;
// then both snap back, which looks the same since both show one back.
void GpuShuffleClip::swap(bool isLong) {
    auto* tweens = UiContext::services().tweens;
    if (tweens == nullptr || !cardLeft_ || !cardRight_) {
        return;
    }
    platform::gpu::Container& left = *cardLeft_;
    platform::gpu::Container& right = *cardRight_;
    tweens->to(left, 0.2, {{"x", 165}, {"y", -5}, {"scaleX", 1.5}, {"scaleY", 1.5}},
               {.ease = Ease::QuadOut,
                .onComplete =
                    [this] {
                        if (cardLeft_) {
                            UiContext::services().tweens->to(
                                *cardLeft_, 0.2,
                                {{"x", RIGHT_X}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}},
                                {.ease = Ease::QuadIn, .owner = &owner_});
                        }
                    },
                .owner = &owner_});
    tweens->to(right, 0.5, {{"x", LEFT_X}},
               {.onComplete =
                    [this, isLong] {
                        if (!cardLeft_ || !cardRight_) {
                            return;
                        }
                        cardLeft_->setPosition(LEFT_X, 0);
                        cardLeft_->setScale(1);
                        cardRight_->setX(RIGHT_X);
                        UiContext::services().tweens->delayedCall(
                            isLong ? 2 : 0.2, [this, isLong] { swap(!isLong); }, {&owner_});
                    },
                .owner = &owner_});
}

void GpuShuffleClip::destroy() {
    owner_.destroy();
    if (auto* tweens = UiContext::services().tweens) {
        tweens->killTweensOf(*this);
        if (cardLeft_) {
            tweens->killTweensOf(*cardLeft_);
        }
        if (cardRight_) {
            tweens->killTweensOf(*cardRight_);
        }
    }
    if (cardLeft_) {
        cardLeft_->removeChildren();
    }
    if (cardRight_) {
        cardRight_->removeChildren();
    }
    removeChildren();
    cardLeft_.reset();
    cardRight_.reset();
    label_.reset();
    removeFromParent();
}

}  // namespace screens::game::controls
