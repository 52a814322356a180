#include "ui/controls/GpuAvatarSimple.h"

#include "platform/gpu/RenderTexture.h"

namespace ui::controls {

GpuAvatarSimple::GpuAvatarSimple(const AvatarUser& user, std::uint32_t color, int width, int height)
    : platform::gpu::Image(platform::gpu::Texture::fromColor(width, height, color)),
      width_(width),
      height_(height),
      assetName_("n" + std::to_string(GpuAvatarGame::counter++)) {
    // The anonymous picture reuses the photo's name; an empty address or a
    // missing anonymous picture leaves the placeholder.
    photo_.start({assetName_ + "name", user.photo, assetName_ + "name", "", false},
                 [this](std::optional<platform::gpu::Texture> texture) {
                     if (texture) {
                         onPhoto(*texture);
                     }
                 });
}

GpuAvatarSimple::~GpuAvatarSimple() = default;

void GpuAvatarSimple::onPhoto(const platform::gpu::Texture& texture) {
    // Drawn into a bitmap of the box, which crops what covers beyond it.
    auto photo =
        GpuAvatarGame::coverImage(texture, static_cast<float>(width_), static_cast<float>(height_));
    auto target = platform::gpu::RenderTexture::create(width_, height_);
    target->draw(*photo);
    setTexture(target->texture());
    setSmoothing(Smoothing::Trilinear);
    drawn_ = true;
}

void GpuAvatarSimple::destroy() {
    photo_.cancel();
    setTexture(platform::gpu::Texture());
    removeFromParent();
}

}  // namespace ui::controls
