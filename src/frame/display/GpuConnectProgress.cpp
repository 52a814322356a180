/*
 * Builds the connect loader from plain quads, laid out in the bar's own coordinates, and then
 * centres the whole container on the stage.
 */
#include "frame/display/GpuConnectProgress.h"

#include "platform/gpu/Quad.h"

namespace frame::display {

std::shared_ptr<GpuConnectProgress> GpuConnectProgress::create(int stageWidth, int stageHeight) {
    auto loader = std::make_shared<GpuConnectProgress>();
    loader->setName(NAME);
    constexpr float BAR_WIDTH = 160;
    constexpr float BAR_HEIGHT = 40;
    auto bar = platform::gpu::Quad::create(BAR_WIDTH, BAR_HEIGHT, 0x000000);
    bar->setAlpha(0.6f);
    loader->addChild(bar);
    for (int i = 0; i < 3; ++i) {
        auto dot = platform::gpu::Quad::create(12, 12, 0xFFFFFF);
        // The dots start at x = 44, 74 and 104 (80 - 36 + 30 * i), so they span 44 to 116 around
        // the bar's middle at 80.
        dot->setPosition(BAR_WIDTH / 2 - 36 + 30.0f * static_cast<float>(i), BAR_HEIGHT / 2 - 6);
        loader->addChild(dot);
    }
    loader->setPosition((static_cast<float>(stageWidth) - BAR_WIDTH) / 2,
                        (static_cast<float>(stageHeight) - BAR_HEIGHT) / 2);
    loader->setTouchable(false);
    return loader;
}

}  // namespace frame::display
