/*
 * Draws the game background as two layers, tiles below and the picture above, and rebuilds both
 * from scratch at each resize. The first draw of a view also subscribes to resizes and counts the
 * view in the shared drawnViews_. destroy takes that count back, and IS_ASSETS_LOADED stays true
 * until the count reaches zero.
 */
#include "screens/game/panels/GpuGameView.h"

#include <cmath>

#include "platform/gpu/Image.h"
#include "platform/tween/TweenEngine.h"
#include "screens/game/host/GameArt.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::panels {

using ui::gpu::UiContext;

GpuGameView::~GpuGameView() = default;

void GpuGameView::clearLayers() {
    for (auto* layer : {picture_.get(), tiles_.get()}) {
        if (layer != nullptr) {
            layer->removeChildren();
            layer->removeFromParent();
        }
    }
    picture_.reset();
    tiles_.reset();
}

void GpuGameView::draw() {
    IS_ASSETS_LOADED = true;
    // Redraws skip this block, so a view resized five times still counts once and holds one
    // subscription.
    if (!drawn_) {
        drawn_ = true;
        ++drawnViews_;
        resize_ = UiContext::onResize([this] { draw(); });
    }
    clearLayers();
    picture_ = platform::gpu::Container::create("picture");
    picture_->setTouchable(false);
    addChildAt(picture_, 0);
    tiles_ = platform::gpu::Container::create("tiles");
    tiles_->setTouchable(false);
    // Inserted at 0 after the picture, the tiles end up beneath it, and both stay beneath children
    // added earlier, such as the table controls.
    addChildAt(tiles_, 0);
    const float stageWidth = UiContext::stageWidth();
    const float stageHeight = UiContext::stageHeight();
    if (auto tile = UiContext::texture(host::GameArt::TILE)) {
        // Neighbouring tiles overlap by one unit, so no seam shows.
        const float stepX = tile->width() - 1;
        const float stepY = tile->height() - 1;
        // A tile one unit wide would give a step of 0 and a division by zero below. For a stage
        // 1000 wide and a tile of 101, the step is 100 and ten columns reach 1001.
        if (stepX > 0 && stepY > 0) {
            const int columns = static_cast<int>(std::ceil(stageWidth / stepX));
            const int rows = static_cast<int>(std::ceil(stageHeight / stepY));
            for (int i = 0; i < columns; ++i) {
                for (int j = 0; j < rows; ++j) {
                    auto image = platform::gpu::Image::create(*tile);
                    image->setPosition(static_cast<float>(i) * stepX,
                                       static_cast<float>(j) * stepY);
                    tiles_->addChild(image);
                }
            }
            tiles_->flatten();
        }
    }
    if (auto centre = UiContext::texture(host::GameArt::PICTURE)) {
        auto image = platform::gpu::Image::create(*centre);
        image->setScale(UiContext::isPortrait() ? 1.4f : 1.0f);
        // Centres the picture across the stage and within its lower half: with a stage 800 high
        // and a picture of 200, y is 400 + (400 - 200) / 2 = 500.
        image->setPosition((stageWidth - image->width()) / 2,
                           stageHeight / 2 + (stageHeight / 2 - image->height()) / 2);
        picture_->addChild(image);
    }
    if (auto* tweens = UiContext::services().tweens) {
        // A resize or destroy may drop this layer before the delay ends; the weak pointer then
        // makes the call do nothing.
        std::weak_ptr<platform::gpu::Container> layer = picture_;
        tweens->delayedCall(0.1,
                            [layer] {
                                if (auto alive = layer.lock()) {
                                    alive->flatten();
                                }
                            },
                            {&owner()});
    }
}

void GpuGameView::destroy(bool flag) {
    resize_.reset();
    clearLayers();
    if (drawn_) {
        drawn_ = false;
        // resetStatics may have zeroed the count while this view was still drawn, so it is kept
        // from going below zero.
        drawnViews_ = drawnViews_ > 0 ? drawnViews_ - 1 : 0;
    }
    IS_ASSETS_LOADED = drawnViews_ > 0;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::game::panels
