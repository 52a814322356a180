/*
 * Builds the cover from two quads: a background as large as the stage and, added after it so that
 * it draws on top, a centred bar.
 */
#include "frame/display/LoaderResize.h"

#include "platform/gpu/Quad.h"

namespace frame::display {

std::shared_ptr<LoaderResize> LoaderResize::create(float stageWidth, float stageHeight) {
    auto cover = std::make_shared<LoaderResize>();
    cover->setName(NAME);
    cover->addChild(platform::gpu::Quad::create(stageWidth, stageHeight, 0x101820));
    auto bar = platform::gpu::Quad::create(stageWidth / 3, 8, 0xE0C060);
    bar->setPosition(stageWidth / 3, stageHeight / 2 - 4);
    cover->addChild(bar);
    return cover;
}

}  // namespace frame::display
