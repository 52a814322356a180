#include "ui/controls/GpuAvatarSimple.h"

#include "platform/gpu/RenderTexture.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

using ui::gpu::UiContext;

GpuAvatarSimple::GpuAvatarSimple(const AvatarUser& user, std::uint32_t color, int width, int height)
    : platform::gpu::Image(platform::gpu::Texture::fromColor(width, height, color)),
      width_(width),
      height_(height),
      assetName_("n" + std::to_string(GpuAvatarGame::counter++)) {
    ui::gpu::ImageLoader* loader = UiContext::services().images;
    if (loader == nullptr || user.photo.empty()) {
        return;
    }
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    loader->load(assetName_ + "name", user.photo,
                 [this, alive](std::optional<platform::gpu::Texture> texture) {
                     if (alive) {
                         onPhoto(std::move(texture), false);
                     }
                 });
}

GpuAvatarSimple::~GpuAvatarSimple() {
    alive_.end();
}

void GpuAvatarSimple::onPhoto(std::optional<platform::gpu::Texture> texture, bool fallback) {
    if (!texture) {
        ui::gpu::ImageLoader* loader = UiContext::services().images;
        // The packaged picture is asked for once; a missing one leaves the placeholder.
        if (fallback || loader == nullptr) {
            return;
        }
        loader->forget(assetName_ + "name");
        const platform::mvc::OwnerToken::Watch alive = alive_.watch();
        loader->load(assetName_ + "name", GpuAvatarGame::ANONYMOUS,
                     [this, alive](std::optional<platform::gpu::Texture> anonymous) {
                         if (alive) {
                             onPhoto(std::move(anonymous), true);
                         }
                     });
        return;
    }
    auto photo = platform::gpu::Image::create(*texture);
    photo->setWidth(static_cast<float>(width_));
    photo->setHeight(static_cast<float>(height_));
    auto target = platform::gpu::RenderTexture::create(width_, height_);
    target->draw(*photo);
    setTexture(target->texture());
    setSmoothing(Smoothing::Trilinear);
    drawn_ = true;
}

void GpuAvatarSimple::destroy() {
    alive_.end();
    if (ui::gpu::ImageLoader* loader = UiContext::services().images) {
        loader->forget(assetName_ + "name");
    }
    setTexture(platform::gpu::Texture());
    removeFromParent();
}

}  // namespace ui::controls
