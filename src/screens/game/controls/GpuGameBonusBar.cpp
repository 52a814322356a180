/*
 * Shows a caption, a coin count and a textured progress bar, and remembers the last percent it
 * accepted so that later updates can be refused. drawScreen creates the parts, and update writes
 * to whichever of them exist. The caption is text built by showLabel from a translation plus a
 * colon, so showLabel runs once while drawing and again from the dictionary subscription held in
 * dictionaryInstalls_.
 */
#include "screens/game/controls/GpuGameBonusBar.h"

#include <string>

#include "frame/locale/Loc.h"
#include "platform/assets/AssetManager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "ui/controls/ProgressBar.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::controls {

using platform::gpu::TextFilter;
using ui::gpu::UiContext;

namespace {

std::shared_ptr<platform::gpu::TextField> barText(float width) {
    return ui::gpu::FontAssets::createTextField(
        width, 40, 23, 0xFFFF66,
        {TextFilter::dropShadow(2, 90, 0x000000, 1, 0.8f), TextFilter::glow(0x000000, 1, 2, 2)},
        platform::gpu::HAlign::Right);
}

}  // namespace

void GpuGameBonusBar::drawScreen() {
    std::vector<platform::gpu::Texture> parts;
    if (auto* assets = UiContext::services().assets) {
        parts = assets->getTextures("GameBonusClip");
    }
    label_ = barText(140);
    label_->setKey(LABEL_KEY);
    showLabel();
    // The label follows a change of language; the dictionary's own pass over
    // keyed fields would drop its colon, so it is shown again after that.
    dictionaryInstalls_ = frame::locale::Loc::onDictionaryInstalled([this] { showLabel(); });
    label_->setPosition(12, -30);
    addChild(label_);
    coins_ = barText(50);
    coins_->setText("0");
    coins_->setPosition(150, -30);
    addChild(coins_);
    // The clip's textures are used by index: background, bar, coin icon. With fewer than three,
    // the view has its two texts only and bar_ stays null, which update and destroy allow for.
    if (parts.size() >= 3) {
        background_ = platform::gpu::Image::create(parts[0]);
        background_->setPosition(44, 13);
        addChild(background_);
        bar_ = std::make_shared<ui::controls::ProgressBar>(
            parts[1], platform::gpu::Rectangle{10, 0, -10, 0}, 10);
        bar_->setPosition(44, 13);
        addChild(bar_);
        coinIcon_ = platform::gpu::Image::create(parts[2]);
        addChild(coinIcon_);
    }
}

void GpuGameBonusBar::showLabel() {
    if (label_) {
        label_->setText(UiContext::translate(LABEL_KEY) + ":");
    }
}

void GpuGameBonusBar::update(int coins, int percent, bool onlyIncrease) {
    // An equal percent passes, so coins can change while the bar stands still. After 40, a call
    // with 40 writes the new coins, while one with 39 drops its coins too.
    if (onlyIncrease && percent < progress_) {
        return;
    }
    progress_ = percent;
    if (coins_) {
        coins_->setText(std::to_string(coins));
    }
    if (bar_) {
        bar_->setProgress(percent);
    }
}

void GpuGameBonusBar::destroy(bool flag) {
    // The subscription's callback captures this, so it is released before the label and the rest
    // of the view.
    dictionaryInstalls_.reset();
    if (bar_) {
        bar_->destroy();
    }
    bar_.reset();
    label_.reset();
    coins_.reset();
    background_.reset();
    coinIcon_.reset();
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::controls
