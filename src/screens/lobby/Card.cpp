/*
 * Builds a saloon's card and moves it between three fixed slots. drawScreen makes the images, and
 * onStage then decides between open and locked and adds the matching button, so it relies on the
 * images being there. The two position updates take the same targets from slotFor and alphaFor,
 * one at once and the other by tweens. The shadow fades by a tween of its own, which is why it is
 * stopped separately from the card's.
 */
#include "screens/lobby/Card.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "frame/gpu/GpuSpriteUtil.h"
#include "platform/tween/TweenEngine.h"
#include "ui/controls/GpuTooltip.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using ui::controls::GpuButton;
using ui::gpu::GpuAbstractView;
using ui::gpu::UiContext;

namespace {

// Left, selected and right slot, in the order slotFor counts them. Only the selected card is full
// size, tilted and shadowed.
constexpr CardSlot SLOTS[3] = {
    {0, 25, 0.75f, 0, 0},
    {25, 0, 1, -3.3f, 1},
    {200, 25, 0.75f, 0, 0},
};

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Falls back to a plain rectangle of the given size and colour, so the images exist even when the
// artwork is absent.
platform::gpu::Texture art(const std::string& name, std::uint32_t fallback, int width, int height) {
    if (auto texture = UiContext::texture(name)) {
        return *texture;
    }
    return platform::gpu::Texture::fromColor(width, height, fallback);
}

}  // namespace

Card::Card(frame::vos::SaloonPtr saloon, int index, PlayHandler onPlay,
           std::weak_ptr<platform::gpu::Node> tooltipAnchor)
    : saloon_(std::move(saloon)),
      id_(index),
      onPlay_(std::move(onPlay)),
      tooltipAnchor_(std::move(tooltipAnchor)) {}

CardSlot Card::slotFor(int selected, int index) {
    // The distance from the selection is clamped to the three slots. With card 3 selected, card 2
    // gives 0, card 3 gives 1 and card 4 gives 2; card 0 gives -2, which becomes 0, so cards
    // further out share an outer slot.
    const int d = std::min(2, std::max(0, index - selected + 1));
    return SLOTS[d];
}

float Card::alphaFor(int selected, int index) {
    // The selection and its direct neighbours are visible. Cards further out are transparent,
    // which hides the stack that slotFor makes in the outer slots.
    return std::abs(index - selected) < 2 ? 1.0f : 0.0f;
}

void Card::drawScreen() {
    shadow_ = platform::gpu::Image::create(art("LobbyShadow0000", 0x60000000, 500, 320));
    shadow_->setPosition(-30, 10);
    addChild(shadow_);
    bg_ = platform::gpu::Image::create(art("LobbyCardBack0000", 0xFFF4ECD2, 490, 320));
    addChild(bg_);
    // Picture names count from 1, so the card with index 0 uses "c1".
    prev_ = platform::gpu::Image::create(art("c" + std::to_string(id_ + 1), 0xFF6C8EAD, 446, 196));
    prev_->setPosition(22, 16);
    addChild(prev_);
}

void Card::onStage() {
    // A card without a saloon counts as locked, and its tooltip then names level 0.
    locked_ = !saloon_ || !saloon_->opened.get();
    if (!locked_) {
        // The card owns the button and the button owns this callback, so a shared pointer here
        // would keep the card alive for good.
        std::weak_ptr<Card> weak = std::static_pointer_cast<Card>(shared_from_this());
        btn_ = GpuAbstractView::make<GpuButton>(
            saloon_->id.get(), std::string("Play"), [weak](const std::string& key) {
                if (auto card = weak.lock(); card && card->onPlay_) {
                    // The handler is copied because running it may destroy the card, and destroy
                    // clears onPlay_, which would otherwise be the function still executing.
                    PlayHandler play = card->onPlay_;
                    play(key);
                }
            });
        btn_->button().setScaleWhenDown(0.97f);
        btn_->setLabel(UiContext::translate("play"), 30);
        if (auto* label = btn_->label()) {
            label->setKey("play");
        }
    } else {
        std::weak_ptr<Card> weak = std::static_pointer_cast<Card>(shared_from_this());
        // The locked button has the size of the card's back, so a touch anywhere on the card
        // shakes the lock.
        btn_ = GpuAbstractView::make<GpuButton>(
            "lock", std::monostate{},
            [weak](const std::string&) {
                if (auto card = weak.lock()) {
                    card->shakeLock();
                }
            },
            static_cast<int>(bg_->width()), static_cast<int>(bg_->height()));
        std::shared_ptr<platform::gpu::Node> anchor = tooltipAnchor_.lock();
        if (!anchor) {
            anchor = bg_;
        }
        const std::int32_t level = saloon_ ? saloon_->minPlayerLevel.get() : 0;
        btn_->setTooltip(GpuAbstractView::make<ui::controls::GpuTooltip>(
            "unlock_at_level", std::map<std::string, std::string>{{"level", std::to_string(level)}},
            anchor, 300.0f, platform::gpu::Point{0, -50}));
        lock_ = platform::gpu::Image::create(art("Lock0000", 0xFF7F8C8D, 70, 90));
        lock_->setPosition(LOCK_X, LOCK_Y);
        addChild(lock_);
        frame::gpu::GpuSpriteUtil::greyOut(*prev_);
    }
    btnToPlace();
}

void Card::btnToPlace() {
    if (!btn_ || isDestroyed()) {
        return;
    }
    if (locked_) {
        btn_->setPosition(0, 0);
    } else {
        btn_->setPosition(BUTTON_X, BUTTON_Y);
    }
    // Added after the lock image during onStage, so the button lies above it and receives the
    // touches.
    addChild(btn_);
}

void Card::instantPositionsUpdate(int selected, int index) {
    auto* tweens = UiContext::services().tweens;
    if (tweens != nullptr) {
        // A glide still running would overwrite the values set below on its next step.
        tweens->killTweensOf(*this);
        tweens->killTweensOf(*shadow_);
    }
    const CardSlot slot = slotFor(selected, index);
    setAlpha(alphaFor(selected, index));
    setPosition(slot.x, slot.y);
    setScale(slot.scale);
    setRotation(radians(slot.rotationDegrees));
    shadow_->setAlpha(slot.shadowAlpha);
}

void Card::smoothPositionsUpdate(int selected, int index, double delay,
                                 std::function<void()> onStep) {
    auto* tweens = UiContext::services().tweens;
    if (tweens == nullptr) {
        // Without a tween engine the card jumps to its slot and onStep is not called.
        instantPositionsUpdate(selected, index);
        return;
    }
    const CardSlot slot = slotFor(selected, index);
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::QuadInOut;
    vars.delay = delay;
    vars.onUpdate = std::move(onStep);
    vars.owner = &owner();
    tweens->to(*this, GLIDE_SECONDS,
               {{"alpha", alphaFor(selected, index)},
                {"x", slot.x},
                {"y", slot.y},
                {"scaleX", slot.scale},
                {"scaleY", slot.scale},
                {"rotation", radians(slot.rotationDegrees)}},
               vars);
    platform::tween::TweenVars shadowVars;
    shadowVars.ease = platform::tween::Ease::QuadInOut;
    shadowVars.delay = delay;
    // onStep is left off this tween, so it is driven by the card's glide alone and not twice per
    // step.
    shadowVars.owner = &owner();
    tweens->to(*shadow_, GLIDE_SECONDS, {{"alpha", slot.shadowAlpha}}, shadowVars);
}

void Card::shakeLock() {
    auto* tweens = UiContext::services().tweens;
    if (!lock_ || tweens == nullptr) {
        return;
    }
    // An earlier shake is completed rather than dropped, so repeated touches do not pile up tweens
    // on the lock.
    tweens->killTweensOf(*lock_, platform::tween::KillMode::Complete);
    // Shakes look the same however often they are drawn; they need no seed
    // a test could care for.
    static std::minstd_rand random(std::random_device{}());
    std::uniform_real_distribution<float> offset(0.0f, 10.0f);
    // Five steps of 0.03 seconds start at 0, 0.03 and so on to 0.12, each as the one before ends.
    // The return starts at 0.15 and is over at 0.18. Offsets are added to the rest position and
    // not to the last one, so the lock does not wander.
    for (int k = 0; k < 5; ++k) {
        platform::tween::TweenVars vars;
        vars.ease = platform::tween::Ease::Linear;
        vars.delay = 0.03 * k;
        vars.owner = &owner();
        const float a = offset(random);
        const float b = offset(random);
        tweens->play(platform::tween::TweenSetup::to(*lock_, 0.03,
                                                     {{"x", LOCK_X + a}, {"y", LOCK_Y + b}}, vars));
    }
    platform::tween::TweenVars back;
    back.ease = platform::tween::Ease::QuadOut;
    back.delay = 0.15;
    back.owner = &owner();
    tweens->play(
        platform::tween::TweenSetup::to(*lock_, 0.03, {{"x", LOCK_X}, {"y", LOCK_Y}}, back));
}

void Card::destroy(bool flag) {
    if (isDestroyed()) {
        return;
    }
    if (auto* tweens = UiContext::services().tweens) {
        tweens->killTweensOf(*this);
        if (shadow_) {
            tweens->killTweensOf(*shadow_);
        }
        if (lock_) {
            tweens->killTweensOf(*lock_);
        }
    }
    if (btn_) {
        btn_->destroy();
        btn_.reset();
    }
    // Releases whatever the handler has captured, even if something still holds the card.
    onPlay_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby
