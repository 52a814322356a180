/*
 * Builds a hidden-or-shown bubble that is laid out afresh at each showing. drawScreen makes the
 * background and text, and setShow(true) needs both: it translates, fits the background to the
 * text, places the bubble, moves it to the root and starts listening. Hiding stops the listeners
 * but leaves the bubble in the tree, invisible. update only stores a new key and parameters, which
 * appear at the next showing.
 */
#include "ui/controls/GpuTooltip.h"

#include <algorithm>

#include "platform/gpu/TouchEvent.h"
#include "platform/mvc/EventDispatcher.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

using ui::gpu::UiContext;

GpuTooltip::GpuTooltip(std::string key, std::map<std::string, std::string> params,
                       std::shared_ptr<platform::gpu::Node> baseView, float maxWith,
                       platform::gpu::Point offset)
    : key_(std::move(key)),
      params_(std::move(params)),
      baseView_(baseView),
      maxWith_(maxWith),
      offset_(offset) {}

void GpuTooltip::drawScreen() {
    auto base = baseView_.lock();
    float baseWidth = base ? base->width() : 0;
    platform::gpu::Texture texture =
        UiContext::texture("TooltipBg0000").value_or(UiContext::colorTexture(0xF0FFFFE0));
    // At most a third of the texture, so the middle slice never vanishes: a 30 wide texture gives
    // a border of 10 and leaves 10 between.
    float border = std::min({20.0f, texture.width() / 3, texture.height() / 3});
    background_ = platform::gpu::NineSliceImage::create(
        texture, {border, border, texture.width() - 2 * border, texture.height() - 2 * border});
    // A provisional size; setShow replaces it once the text is measured.
    background_->setSize(baseWidth, 150);
    addChild(background_);
    // A base 120 wide gives a 110 wide text; a 400 wide one is capped at maxWith_, 300 by default.
    text_ = ui::gpu::FontAssets::createTextField(std::min(baseWidth - 10, maxWith_), 150, 20,
                                                 0xFFFF99, ui::gpu::FontAssets::btnLabelFilters());
    text_->setAutoScale(false);
    text_->setVAlign(platform::gpu::VAlign::Top);
    text_->setPosition(5, 5);
    addChild(text_);
}

void GpuTooltip::setShow(bool show) {
    if (isDestroyed()) {
        return;
    }
    if (!show) {
        setVisible(false);
        shown_ = false;
        stopListening();
        return;
    }
    auto base = baseView_.lock();
    setVisible(true);
    shown_ = true;
    text_->setKey(key_);
    text_->setParams(params_);
    text_->setText(UiContext::translate(key_, params_));
    platform::gpu::Rectangle textBounds = text_->textBounds();
    // Grows downwards with its text.
    text_->setHeight(std::max(textBounds.height, 1.0f));
    // The extra 15 is the text's offset of 5 plus 10 on the far side.
    background_->setSize(textBounds.width + 15, textBounds.height + 15);
    if (base) {
        // The base's x and y are relative to its parent, while the bubble goes under the root, so
        // they are converted to global coordinates first.
        platform::gpu::Point global = base->parent() != nullptr
                                          ? base->parent()->localToGlobal({base->x(), base->y()})
                                          : platform::gpu::Point{base->x(), base->y()};
        float bubbleWidth = background_->width();
        float bubbleHeight = background_->height();
        float x = global.x + (base->width() - bubbleWidth) / 2;
        // A 50 high bubble over a base at y 200 goes to 150. At y 30 it would start at -20, so it
        // goes below: a 40 high base puts it at 70.
        float y = global.y - bubbleHeight > 0 ? global.y - bubbleHeight : global.y + base->height();
        setPosition(x + offset_.x, y + offset_.y);
    }
    if (auto* root = UiContext::services().root) {
        root->addChild(shared_from_this());
    }
    // Showing an already shown bubble would otherwise add a second set of listeners.
    stopListening();
    touchListener_ = addTouchListener([this](platform::gpu::TouchEvent& event) {
        if (event.getTouch(*this) != nullptr) {
            setShow(false);
        }
    });
    if (auto* dispatcher = UiContext::services().dispatcher) {
        for (const char* type : HIDING_EVENTS) {
            hideListeners_.add(
                dispatcher->listen(type, [this](platform::mvc::Event&) { setShow(false); }));
        }
    }
}

void GpuTooltip::stopListening() {
    if (touchListener_ != 0) {
        removeTouchListener(touchListener_);
        touchListener_ = 0;
    }
    hideListeners_.clear();
}

void GpuTooltip::update(std::string key, std::map<std::string, std::string> params) {
    key_ = std::move(key);
    params_ = std::move(params);
}

void GpuTooltip::destroy(bool flag) {
    // Must precede the base destroy: once isDestroyed is true setShow returns at once, and the
    // listeners that capture this would stay.
    setShow(false);
    key_.clear();
    params_.clear();
    ui::gpu::GpuAbstractView::destroy(flag);
}

}  // namespace ui::controls
