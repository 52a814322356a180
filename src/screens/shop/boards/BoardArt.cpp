/*
 * Looks board art up by name and hands it out as textures, images or nine-slice panels. Single
 * names get "0000" appended and go through UiContext, while families come as a list from the asset
 * manager. Images and panels are made untouchable, so they do not take touches themselves.
 */
#include "screens/shop/boards/BoardArt.h"

#include <algorithm>

#include "platform/assets/AssetManager.h"
#include "screens/shop/boards/PanelArt.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::boards {

using platform::gpu::Texture;
using ui::gpu::UiContext;

namespace {
constexpr std::uint32_t MISSING = 0xFF9AA5B1;
}

Texture BoardArt::texture(const std::string& name) {
    return UiContext::texture(name + "0000").value_or(UiContext::colorTexture(MISSING));
}

std::vector<Texture> BoardArt::frames(const std::string& prefix) {
    auto* assets = UiContext::services().assets;
    // Without an asset manager the family is empty, so frame gives the plain colour for every
    // index.
    return assets != nullptr ? assets->getTextures(prefix) : std::vector<Texture>{};
}

Texture BoardArt::frame(const std::string& prefix, std::size_t index) {
    auto all = frames(prefix);
    return index < all.size() ? all[index] : UiContext::colorTexture(MISSING);
}

std::shared_ptr<platform::gpu::Image> BoardArt::image(const std::string& name) {
    auto picture = platform::gpu::Image::create(texture(name));
    picture->setTouchable(false);
    return picture;
}

std::shared_ptr<platform::gpu::NineSliceImage> BoardArt::nineSlice(const std::string& name,
                                                                   float width, float height,
                                                                   float border) {
    Texture art = texture(name);
    // The border is capped at one pixel under half the art: with art 40 wide and a border of 30
    // the inset is 19, leaving a middle of 2.
    const float insetX = std::min(border, art.width() / 2 - 1);
    const float insetY = std::min(border, art.height() / 2 - 1);
    auto slice = PanelArt::create(art, {insetX, insetY, std::max(1.0f, art.width() - 2 * insetX),
                                        std::max(1.0f, art.height() - 2 * insetY)});
    slice->setSize(width, height);
    slice->setTouchable(false);
    return slice;
}

}  // namespace screens::shop::boards
