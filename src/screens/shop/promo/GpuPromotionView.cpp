/*
 * Builds the popup, fits it to the stage and shows the picture that matches the orientation.
 * drawScreen() makes the parts and subscribes to resizes; layout() does the placing, at first and
 * on a resize, and ends in fitPicture(), which polls until the picture has loaded. Presses from
 * the three buttons run through one callback and are told apart by key. destroy() drops the
 * subscription first, then hands back pictures and takes down the buttons and the callback.
 */
#include "screens/shop/promo/GpuPromotionView.h"

#include "platform/tween/TweenEngine.h"
#include "screens/shop/boards/BoardArt.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::promo {

using boards::BoardArt;
using ui::gpu::FontAssets;
using ui::gpu::UiContext;

// Copies the shared pointers, so the view keeps the pictures alive by itself and does not need
// pair after this returns.
GpuPromotionView::GpuPromotionView(ui::controls::KeyCallback onClick, const PicturePair* pair)
    : onClick_(std::move(onClick)) {
    if (pair != nullptr) {
        landscape_ = pair->landscape;
        portrait_ = pair->portrait;
    }
}

void GpuPromotionView::drawScreen() {
    setName("GpuPromotionView");
    // The picture and the PLAY button both send "play". The check covers an empty callback, which
    // is also what destroy() leaves behind.
    auto press = [this](const std::string& key) {
        if (onClick_) {
            onClick_(key);
        }
    };
    body_ = BoardArt::nineSlice("UniverseBg", 200, 200, 40);
    addChild(body_);
    pictureArea_ =
        GpuAbstractView::make<ui::controls::GpuButton>("play", std::monostate{}, press, 100, 100);
    pictureArea_->button().setScaleWhenDown(1);
    addChild(pictureArea_);
    // The clip lies over pictureArea_; being untouchable, it lets taps on the picture through to
    // that button.
    clip_ = platform::gpu::Container::create("promoPicture");
    clip_->setTouchable(false);
    addChild(clip_);
    play_ = GpuAbstractView::make<ui::controls::GpuButton>("play", std::string("TourGreen"), press);
    play_->setLabel(UiContext::translate("play"), 40, 0xFFFFFF, FontAssets::btnLabelFilters());
    if (auto* label = play_->label()) {
        label->setKey("play");
    }
    play_->button().setScaleWhenDown(0.98f);
    addChild(play_);
    header_ = BoardArt::image("PanelsHeader");
    addChild(header_);
    title_ = FontAssets::createTextField(header_->width() - 120, 70, 40, 0xFFFFFF,
                                         FontAssets::headersFilters());
    title_->setKey("promotion_title");
    title_->setText(UiContext::translate("promotion_title"));
    addChild(title_);
    close_ =
        GpuAbstractView::make<ui::controls::GpuButton>("close", std::string("PanelExit"), press);
    addChild(close_);
    resize_ = UiContext::onResize([this] { layout(); });
    layout();
}

void GpuPromotionView::layout() {
    const float stageWidth = UiContext::stageWidth();
    const float stageHeight = UiContext::stageHeight();
    const bool portrait = UiContext::isPortrait();
    float width = 0;
    float height = 0;
    // Example: a portrait stage 750 wide gives a body of 640 by 851.2; a landscape stage 750 high
    // gives one 550 high and 731.5 wide.
    if (portrait) {
        width = stageWidth - 110;
        height = width * 1.33f;
    } else {
        height = stageHeight - 200;
        width = height * 1.33f;
    }
    body_->setSize(width, height);
    body_->setPosition(0, 130);
    header_->setPosition((width - header_->width()) / 2, 0);
    title_->setPosition(header_->x() + 60, 20);
    close_->setPosition(header_->x() + header_->width() - 96, 24);
    // The picture area starts at 160 and ends at height + 60, which leaves 70 units of the body
    // below it, as the body ends at height + 130.
    pictureArea_->setPosition(20, 160);
    pictureArea_->setWidth(width - 40);
    pictureArea_->setHeight(height - 100);
    clip_->setPosition(20, 160);
    clip_->setClipRect(platform::gpu::Rectangle{0, 0, width - 40, height - 100});
    play_->setPosition((width - play_->width()) / 2, 130 + height - play_->height());
    // The body starts 130 below the view's top, so that strip counts in the height being centred.
    setPosition((stageWidth - width) / 2, (stageHeight - (height + 130)) / 2);
    // The picture of the orientation, swapped on a turn of the device.
    std::shared_ptr<PromoPicture> wanted = portrait ? portrait_ : landscape_;
    // A resize that keeps the orientation leaves the picture in the clip. A new one stays hidden
    // until fitPicture() has scaled it; wanted may be null, which leaves the clip empty.
    if (wanted != shown_) {
        clip_->removeChildren();
        shown_ = wanted;
        if (shown_) {
            clip_->addChild(shown_->image());
            shown_->image()->setVisible(false);
        }
    }
    fitPicture();
}

void GpuPromotionView::fitPicture() {
    // A failed picture ends the polling, and the popup goes on without it.
    if (!shown_ || shown_->hasFailed()) {
        return;
    }
    if (!shown_->isLoaded()) {
        // Looked at again until the picture has come or the popup has closed.
        if (auto* tweens = UiContext::services().tweens) {
            // The delayed call captures this, so it is registered under the view's owner.
            tweens->delayedCall(0.1, [this] { fitPicture(); }, {&owner()});
        }
        return;
    }
    auto& image = *shown_->image();
    image.setSmoothing(platform::gpu::Image::Smoothing::Bilinear);
    // Scaling by width alone keeps the proportions: a texture 1200 wide in a clip 600 wide gets
    // 0.5, and what is then taller than the clip is cut off.
    const float scale = clip_->clipRect() ? clip_->clipRect()->width / image.texture().width() : 1;
    image.setScale(scale);
    image.setPosition(0, 0);
    image.setVisible(true);
}

void GpuPromotionView::destroy(bool flag) {
    // Dropping the subscription first keeps a resize from running layout() on parts that are being
    // taken down.
    resize_ = {};
    // The pictures go back, invisible, to the bottom of the GPU root for later openings.
    for (const auto& picture : {landscape_, portrait_}) {
        if (picture) {
            picture->image()->setVisible(false);
            if (picture->image()->parent() == clip_.get()) {
                clip_->removeChild(*picture->image());
                if (auto* root = UiContext::services().root) {
                    root->addChildAt(picture->image(), 0);
                }
            }
        }
    }
    play_->destroy();
    pictureArea_->destroy();
    close_->destroy();
    onClick_ = nullptr;
    GpuAbstractView::destroy(flag);
}

}  // namespace screens::shop::promo
