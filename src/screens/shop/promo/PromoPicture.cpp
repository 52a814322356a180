/*
 * Starts the load in the constructor, notes success or failure in the loader's callback, and has
 * the destructor detach the node and make the loader forget the name.
 */
#include "screens/shop/promo/PromoPicture.h"

#include "platform/gpu/Container.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::promo {

using ui::gpu::UiContext;

PromoPicture::PromoPicture(std::string name, std::string address)
    : name_(std::move(name)), address_(std::move(address)) {
    // A transparent texture stands in until the load succeeds, so image() has a node from the
    // start, even for a picture that fails.
    image_ = platform::gpu::Image::create(UiContext::colorTexture(0x00000000));
    image_->setVisible(false);
    image_->setTouchable(false);
    ui::gpu::ImageLoader* loader = UiContext::services().images;
    if (loader == nullptr || address_.empty()) {
        failed_ = true;
        return;
    }
    // The callback may come after this object is gone, so it tests the watch before touching a
    // member.
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    loader->load(name_, address_, [this, alive](std::optional<platform::gpu::Texture> texture) {
        if (!alive) {
            return;
        }
        if (!texture) {
            failed_ = true;
            return;
        }
        image_->setTexture(*texture);
        image_->readjustSize();
        loaded_ = true;
    });
}

PromoPicture::~PromoPicture() {
    alive_.end();
    if (image_ && image_->parent() != nullptr) {
        image_->parent()->removeChild(*image_);
    }
    if (ui::gpu::ImageLoader* loader = UiContext::services().images) {
        loader->forget(name_);
    }
}

}  // namespace screens::shop::promo
