/*
 * Builds the group of spinner and text that the loading views add to themselves, and takes it
 * apart again. make() hands back the animation as well as the group, because release() has to
 * unregister it from the shared clock, which emptying the group does not do here. Placing the
 * group is left to the caller, as is calling release() when the view goes.
 */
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
    // Without an asset manager or matching textures the animation stays null and the group holds
    // the text alone, at the same offset.
    if (!frames.empty()) {
        line.animation = platform::gpu::MovieClip::create(std::move(frames), 30);
        line.group->addChild(line.animation);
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
    // Beside the spinner, whose art is small enough to end before it.
    text->setPosition(TEXT_X, TEXT_Y);
    line.group->addChild(text);
    return line;
}

void ConnectingLine::release() {
    if (animation) {
        if (auto* clock = UiContext::services().animationClock) {
            clock->remove(*animation);
        }
    }
    // Both pointers may be null: a view destroyed before it built its line releases an empty
    // struct.
    if (group) {
        group->removeChildren();
        group->removeFromParent();
    }
}

}  // namespace ui::loading
