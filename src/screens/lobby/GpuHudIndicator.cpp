/*
 * Draws one HUD box, with art picked by the type name and a text field above it. drawScreen
 * creates both, so a value set earlier is dropped, and destroy detaches them before the base
 * cleans up.
 */
#include "screens/lobby/GpuHudIndicator.h"

#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

void GpuHudIndicator::drawScreen() {
    // Type "Coins" looks up "CoinsIndicator0000"; a plain block of 230 x 60 stands in if that
    // texture is absent.
    art_ = platform::gpu::Image::create(
        UiContext::texture(type_ + "Indicator0000")
            .value_or(platform::gpu::Texture::fromColor(230, 60, 0xC0102030)));
    addChild(art_);
    // Comes after the art so that the text draws over it; subclasses override this step to place
    // their own field.
    placeText();
}

void GpuHudIndicator::placeText() {
    const bool cash = type_ == "Cash";
    text_ = FontAssets::createTextField(cash ? 75 : 100, 30, 24, 0xFFFFFF,
                                        FontAssets::simpleLabelFilters());
    text_->setPosition(cash ? 90 : 80, 19);
    addChild(text_);
}

void GpuHudIndicator::setValue(const std::string& value) {
    if (text_) {
        text_->setText(value);
    }
}

void GpuHudIndicator::destroy(bool flag) {
    if (text_) {
        text_->removeFromParent();
    }
    if (art_) {
        art_->removeFromParent();
    }
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::lobby
