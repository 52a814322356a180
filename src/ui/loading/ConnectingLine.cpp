#include "ui/loading/ConnectingLine.h"

#include <algorithm>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/AnimationClock.h"
#include "ui/gpu/FontAssets.h"
#include "ui/gpu/UiContext.h"
#include "ui/loading/GpuPreloaderView.h"

namespace ui::loading {

using ui::gpu::UiContext;

ConnectingLine ConnectingLine::make(std::string_view framesPrefix) {
    ConnectingLine line;
    line.group = platform::gpu::Container::create("connecting");
    std::vector<platform::gpu::Texture> frames;
    if (auto* assets = UiContext::services().assets) {
        frames = assets->getTextures(framesPrefix);
    }
    float spinnerWidth = 0;
    float spinnerHeight = 0;
    if (!frames.empty()) {
        line.animation = platform::gpu::MovieClip::create(std::move(frames), 30);
        line.group->addChild(line.animation);
        spinnerWidth = line.animation->width();
        spinnerHeight = line.animation->height();
        if (auto* clock = UiContext::services().animationClock) {
            clock->add(line.animation);
        }
    }
    auto text = ui::gpu::FontAssets::createTextField(
        200, 30, 25, 0xFFFFFF, ui::gpu::FontAssets::btnLabelFilters(), platform::gpu::HAlign::Left);
    text->setAutoScale(false);
    text->setWordWrap(false);
    text->setText(GpuPreloaderView::CONNECTING_LINE);
    // The field widens to its text.
    text->setWidth(std::max(200.0f, text->textBounds().width + 4));
    // The text starts past the spinner and is centred on it, so the two
    // never overlap whatever the spinner's size.
    constexpr float GAP = 8;
    const float textHeight = std::max(text->height(), text->textBounds().height);
    text->setPosition(spinnerWidth > 0 ? spinnerWidth + GAP : 0,
                      std::max(0.0f, (spinnerHeight - textHeight) / 2));
    line.group->addChild(text);
    return line;
}

void ConnectingLine::release() {
    if (animation) {
        if (auto* clock = UiContext::services().animationClock) {
            clock->remove(*animation);
        }
    }
    if (group) {
        group->removeChildren();
        group->removeFromParent();
    }
}

}  // namespace ui::loading
