/*
 * Runs an endless two-card swapping animation beside a caption, driven by delayed calls and tweens
 * rather than by a frame handler. The constructor builds the cards and schedules the first swap;
 * each swap ends in a settle step that restores the cards and schedules the next, so the chain
 * lasts until destroy or until there is no tween engine. The flag passed from swap to swap picks
 * the pause that follows. The clip's own alpha, changed from outside, decides whether a swap is
 * animated or merely timed.
 */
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
                // Each back is scaled to 15 by 21 whatever its texture size, so a 30 by 42 texture
                // gets 0.5 both ways. A zero size would divide by zero, so it keeps scale 1.
                picture->setScaleX(back.width() > 0 ? 15 / back.width() : 1);
                picture->setScaleY(back.height() > 0 ? 21 / back.height() : 1);
                holder->addChild(picture);
            }
        }
    }
    cardRight_->setX(RIGHT_X);
    cardLeft_->setX(LEFT_X);
    // The right card is added first, so the left one is drawn above it and passes over it during
    // the hop.
    addChild(cardRight_);
    addChild(cardLeft_);
    if (auto* tweens = UiContext::services().tweens) {
        // The flag false means a short pause follows: 2 s, swap, 0.2 s, swap, 2 s, and so on.
        tweens->delayedCall(LONG_PAUSE_SECONDS, [this] { swap(false); }, {&owner_});
    }
}

GpuShuffleClip::~GpuShuffleClip() = default;

std::size_t GpuShuffleClip::backFrame(const std::string& saloonId, std::size_t frames) {
    // Only "s1" to "s9" are recognised. "s3" gives frame 2, "s9" with four frames gives the last
    // one, 3, and "s10" gives 0 because of its length. With no frames the result is still 0, so
    // the caller must check for an empty list before indexing.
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
    // Both the animated and the silent path finish here, so the rhythm is the same whichever was
    // taken.
    auto settle = [this, isLong] {
        if (!cardLeft_ || !cardRight_) {
            return;
        }
        cardLeft_->setPosition(LEFT_X, 0);
        cardLeft_->setScale(1);
        cardRight_->setX(RIGHT_X);
        UiContext::services().tweens->delayedCall(isLong ? LONG_PAUSE_SECONDS : SHORT_PAUSE_SECONDS,
                                                  [this, isLong] { swap(!isLong); }, {&owner_});
    };
    // The indicator is transparent most of the game. A swap nobody can see
    // keeps its time with a call in seconds: its tweens would need a frame
    // every 60th of a second, and the loop would wake at frame rate for them.
    if (alpha() <= 0) {
        tweens->delayedCall(SLIDE_SECONDS, std::move(settle), {&owner_});
        return;
    }
    platform::gpu::Container& left = *cardLeft_;
    platform::gpu::Container& right = *cardRight_;
    // Up and down take 0.2 s each, 0.4 s in all, so the hop is over before the 0.5 s slide ends
    // and settle resets the cards. Keep twice HOP_SECONDS below SLIDE_SECONDS, or the hop would
    // still be moving the left card after the reset.
    tweens->to(left, HOP_SECONDS, {{"x", 165}, {"y", -5}, {"scaleX", 1.5}, {"scaleY", 1.5}},
               {.ease = Ease::QuadOut,
                .onComplete =
                    [this] {
                        if (cardLeft_) {
                            UiContext::services().tweens->to(
                                *cardLeft_, HOP_SECONDS,
                                {{"x", RIGHT_X}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}},
                                {.ease = Ease::QuadIn, .owner = &owner_});
                        }
                    },
                .owner = &owner_});
    tweens->to(right, SLIDE_SECONDS, {{"x", LEFT_X}},
               {.onComplete = std::move(settle), .owner = &owner_});
}

void GpuShuffleClip::destroy() {
    // The clip's own tweens and calls all carry owner_ and their callbacks capture this, so owner_
    // is ended first. A fade of the whole clip is started by the table controls under their owner,
    // so it is killed by its target instead.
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
