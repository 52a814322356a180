/*
 * Composes a flag off screen and shows the result as one image. frame_, with the picture inside
 * holder_, is not added to this container; redraw renders it to a texture and hands that to
 * image_. The constructor draws the empty frame and then starts the load, whose callback fills
 * holder_ and draws again.
 */
#include "ui/controls/GpuFlag.h"

#include "platform/gpu/Quad.h"
#include "platform/gpu/RenderTexture.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

using ui::gpu::UiContext;

int GpuFlag::serial_ = 0;

GpuFlag::GpuFlag(const std::string& address, int width, int height)
    : width_(width), height_(height) {
    frame_ = platform::gpu::Container::create("FlagMc");
    if (auto art = UiContext::texture("FlagMc0000")) {
        auto picture = platform::gpu::Image::create(*art);
        picture->setWidth(static_cast<float>(width_));
        picture->setHeight(static_cast<float>(height_));
        frame_->addChild(picture);
    } else {
        frame_->addChild(platform::gpu::Quad::create(static_cast<float>(width_),
                                                     static_cast<float>(height_), 0xFFFFFF));
    }
    // Added after the background, so the loaded picture is drawn over it.
    holder_ = platform::gpu::Container::create("image_mc");
    frame_->addChild(holder_);
    image_ = platform::gpu::Image::create(
        platform::gpu::Texture::fromColor(width_ + 5, height_ + 5, 0x00000000));
    addChild(image_);
    // Drawn before init, so the frame shows even with an empty address or no loader.
    redraw();
    init(address);
}

GpuFlag::~GpuFlag() {
    alive_.end();
}

void GpuFlag::init(const std::string& address) {
    ui::gpu::ImageLoader* loader = UiContext::services().images;
    if (address.empty() || loader == nullptr) {
        return;
    }
    // The counter is shared by all flags, so each load gets its own name ("flag0", "flag1") and
    // forget can name just this one.
    loadName_ = "flag" + std::to_string(serial_++);
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    loader->load(loadName_, address, [this, alive](std::optional<platform::gpu::Texture> texture) {
        // Checked before any member is touched, because the flag may be gone when the load
        // finishes.
        if (!alive) {
            return;
        }
        if (texture) {
            holder_->removeChildren();
            picture_ = platform::gpu::Image::create(*texture);
            picture_->setWidth(static_cast<float>(width_));
            picture_->setHeight(static_cast<float>(height_));
            holder_->addChild(picture_);
        }
        redraw();
    });
}

void GpuFlag::redraw() {
    auto target = platform::gpu::RenderTexture::create(width_ + 4, height_ + 4);
    // Leaves a margin of 2 on each side: a 50 wide flag is drawn at x 2 in a 54 wide target.
    target->draw(*frame_, platform::gpu::Matrix{1, 0, 0, 1, 2, 2});
    image_->setTexture(target->texture());
    // image_ began with a texture of another size (width_ + 5) and must take on the new one.
    image_->readjustSize();
}

void GpuFlag::destroy() {
    // Ended first, so a result that still arrives is ignored.
    alive_.end();
    if (ui::gpu::ImageLoader* loader = UiContext::services().images; loader && !loadName_.empty()) {
        loader->forget(loadName_);
    }
    image_->removeFromParent();
    frame_->removeChildren();
    removeFromParent();
}

}  // namespace ui::controls
