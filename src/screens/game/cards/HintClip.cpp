/*
 * The constructor does all the building: it stacks a translated caption over two card views in an
 * inner container, then fades the whole clip in from transparent. The fade is tied to a tween
 * owner held by the clip, so destroy can end it before the children are taken apart.
 */
#include "screens/game/cards/HintClip.h"

#include "platform/tween/TweenEngine.h"
#include "screens/game/cards/GpuCardView.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::cards {

namespace {
constexpr const char* YOU_NEED = "you_need";
}

HintClip::HintClip(const engine::table::CardPtr& first, const engine::table::CardPtr& second,
                   platform::tween::TweenEngine& tweens) {
    setName("hintClip");
    // The hint is display only and must not take touches meant for what lies beneath it.
    setTouchable(false);
    inner_ = platform::gpu::Container::create();
    addChild(inner_);
    platform::gpu::TextFilter glow;
    glow.kind = platform::gpu::TextFilter::Kind::Glow;
    glow.color = 0x000000;
    glow.alpha = 1;
    glow.blurX = 8;
    glow.blurY = 8;
    glow.strength = 1;
    text_ = ui::gpu::FontAssets::createTextField(100, 21, 16, 0xFFFFFF, {glow});
    text_->setKey(YOU_NEED);
    text_->setText(ui::gpu::UiContext::translate(YOU_NEED));
    inner_->addChild(text_);
    // The cards follow the height the field reports: 21 puts them at 26.
    float cardsY = text_->height() + 5;
    first_ = ui::gpu::GpuAbstractView::make<GpuCardView>(first, "s1", true);
    first_->setPosition(0, cardsY);
    inner_->addChild(first_);
    second_ = ui::gpu::GpuAbstractView::make<GpuCardView>(second, "s1", true);
    second_->setPosition(55, cardsY);
    inner_->addChild(second_);
    // Flattening waits until both cards are placed, so it takes in the full content.
    inner_->flatten();
    setAlpha(0);
    platform::tween::TweenVars vars;
    vars.owner = &owner_;
    tweens.to(*this, 0.5, {{"alpha", 1}}, vars);
}

HintClip::~HintClip() = default;

void HintClip::destroy() {
    owner_.destroy();
    if (first_) {
        first_->destroy();
    }
    if (second_) {
        second_->destroy();
    }
    inner_->removeChildren(true);
    removeChildren(true);
    removeFromParent();
}

}  // namespace screens::game::cards
