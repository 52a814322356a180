#include "ui/popup/BaseView.h"

#include <algorithm>

#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"
#include "ui/popup/AlertDesign.h"

namespace ui::popup {

using ui::gpu::UiContext;

std::shared_ptr<platform::gpu::Image> placeholderImage() {
    auto image = platform::gpu::Image::create(UiContext::colorTexture(0xFFFFFFFF));
    image->setWidth(1);
    image->setHeight(1);
    return image;
}

namespace {

// Without a texture the placeholder is returned unmoved and unscaled; position and scale apply to
// real art alone.
std::shared_ptr<platform::gpu::Image> placed(const PlacedArt& art) {
    auto texture = UiContext::texture(art.name + "0000");
    if (!texture) {
        return placeholderImage();
    }
    auto image = platform::gpu::Image::create(*texture);
    image->setPosition(art.x, art.y);
    image->setScale(art.scale);
    return image;
}

}  // namespace

Design::Design(const std::string& alertKey, const std::string& pictureName) {
    const AlertDesign& design = AlertDesign::forKey(alertKey);
    // The table's picture wins over pictureName: "alert_likeUs" shows "RateArt" at (5, 10)
    // whatever name is given. A name used from the argument is placed at (0, 0) with scale 1.
    PlacedArt art = !design.pictures.empty() ? design.pictures.front() : PlacedArt{pictureName};
    auto image = art.name.empty() ? placeholderImage() : placed(art);
    pictures_.push_back(image);
    addChild(image);
}

Mascot::Mascot(const std::string& alertKey) {
    const AlertDesign& design = AlertDesign::forKey(alertKey);
    // Keeps images() from being empty, even for a design without mascots.
    if (design.mascots.empty()) {
        images_.push_back(placeholderImage());
    }
    for (const PlacedArt& art : design.mascots) {
        images_.push_back(placed(art));
    }
    for (const auto& image : images_) {
        addChild(image);
    }
}

BaseView::BaseView(std::string alertKey, std::string pictureName)
    : alertKey_(std::move(alertKey)), pictureName_(std::move(pictureName)) {}

platform::gpu::Rectangle BaseView::getSize(const std::string& alertKey) {
    return AlertDesign::forKey(alertKey).body;
}

void BaseView::onStage() {
    const AlertDesign& look = AlertDesign::forKey(alertKey_);
    platform::gpu::Rectangle body = look.body;
    platform::gpu::Texture texture =
        UiContext::texture(look.background + "0000").value_or(UiContext::colorTexture(0xFFF4ECD2));
    // The border is at most a third of either side, so the stretchable centre keeps a positive
    // size. A 90 x 150 texture gives min(40, 30, 50) = 30 and a centre of 30 x 90; a 300 x 200 one
    // gives 40 and 220 x 120.
    float inset = std::min({40.0f, texture.width() / 3, texture.height() / 3});
    background_ = platform::gpu::NineSliceImage::create(
        texture, {inset, inset, texture.width() - 2 * inset, texture.height() - 2 * inset});
    background_->setSize(body.width, body.height);
    background_->setPosition(body.x, body.y);
    design_ = std::make_shared<Design>(alertKey_, pictureName_);
    mascot_ = std::make_shared<Mascot>(alertKey_);
    // Later children are drawn on top, so the mascot covers the picture and both cover the
    // background.
    addChild(background_);
    addChild(design_);
    addChild(mascot_);
    // Without a tween service the view is left unflattened and otherwise works the same.
    if (auto* tweens = UiContext::services().tweens) {
        tweens->delayedCall(0.1, [this] { flatten(); }, {&owner()});
    }
}

void BaseView::destroy(bool flag) {
    // The parts are null if the view never reached the stage, hence the checks.
    if (background_) {
        background_->removeFromParent();
    }
    if (design_) {
        design_->removeFromParent();
    }
    if (mascot_) {
        mascot_->removeFromParent();
    }
    ui::gpu::GpuAbstractView::destroy(flag);
}

}  // namespace ui::popup
