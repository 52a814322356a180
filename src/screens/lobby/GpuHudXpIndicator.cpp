/*
 * Draws the level box in layers, with the xp bar behind the art and an invisible hint button on
 * top. drawScreen builds the layers, after which setValue, setProgress and updateHint change the
 * text, the bar and the tooltip independently of each other.
 */
#include "screens/lobby/GpuHudXpIndicator.h"

#include "platform/gpu/TextFilter.h"
#include "ui/controls/GpuTooltip.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby {

using ui::gpu::FontAssets;
using ui::gpu::UiContext;

void GpuHudXpIndicator::drawScreen() {
    // Bottom to top: bar background, bar, box art, text, hint area.
    barBg_ = platform::gpu::Image::create(
        UiContext::texture("XpIndicatorBg0000")
            .value_or(platform::gpu::Texture::fromColor(180, 40, 0xFF202020)));
    barBg_->setPosition(40, 10);
    addChild(barBg_);
    bar_ = std::make_shared<ui::controls::ProgressBarMoveCR>(
        UiContext::texture("XpIndicatorProgress0000")
            .value_or(platform::gpu::Texture::fromColor(155, 22, 0xFF3CC850)));
    bar_->setPosition(53, 19);
    addChild(bar_);
    // Called between the layers on purpose: the base adds the art over the bar, then the text
    // through the placeText override below. It also sets art_, which the hint size is taken from.
    GpuHudIndicator::drawScreen();
    const float width = art_->width();
    const float height = art_->height();
    // Art of 230 x 60 gives a touch area of 220 x 30; the lower limit of 1 keeps the height
    // positive for art of 30 or less.
    hint_ = ui::gpu::GpuAbstractView::make<ui::controls::GpuButton>(
        "hint", std::monostate{}, ui::controls::KeyCallback{}, static_cast<int>(width - 10),
        static_cast<int>(std::max(1.0f, height - 30)));
    hint_->setPosition(5, 15);
    addChild(hint_);
}

void GpuHudXpIndicator::placeText() {
    text_ = FontAssets::createTextField(120, 30, 24, 0xFFFFFF, FontAssets::dsBlackFilters());
    text_->setPosition(87, 17);
    addChild(text_);
}

void GpuHudXpIndicator::setValue(const std::string& value) {
    GpuHudIndicator::setValue("Lv. " + value);
}

void GpuHudXpIndicator::setProgress(int percent) {
    // Stored even without a bar, so progress() returns the last percent given.
    progress_ = percent;
    if (bar_) {
        bar_->setProgress(percent);
    }
}

void GpuHudXpIndicator::updateHint(const std::string& key,
                                   std::map<std::string, std::string> params) {
    if (!hint_) {
        return;
    }
    // The first call creates the tooltip with this box as its node, so a shared_ptr must already
    // own the box; later calls only change the key and parameters.
    if (!hint_->tooltip()) {
        hint_->setTooltip(ui::gpu::GpuAbstractView::make<ui::controls::GpuTooltip>(
            key, std::move(params),
            std::static_pointer_cast<platform::gpu::Node>(shared_from_this())));
    } else {
        hint_->tooltip()->update(key, std::move(params));
    }
}

void GpuHudXpIndicator::destroy(bool flag) {
    if (hint_) {
        hint_->destroy();
        // Once reset, a late updateHint finds no hint and returns.
        hint_.reset();
    }
    if (bar_) {
        bar_->destroy();
        bar_->removeFromParent();
    }
    if (barBg_) {
        barBg_->removeFromParent();
    }
    GpuHudIndicator::destroy(flag);
}

}  // namespace screens::lobby
