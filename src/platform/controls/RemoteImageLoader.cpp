/*
 * Runs one image load at a time through the shared bulk loader. setSource adds an item and listens
 * for its end; loaded takes the picture, removes the item and tells the owner. itemName_ is
 * non-empty just while a load is pending, which is how cancel knows whether there is anything to
 * remove.
 */
#include "platform/controls/RemoteImageLoader.h"

namespace platform::controls {

namespace {
std::uint64_t nextLoad = 1;
}

RemoteImageLoader::RemoteImageLoader(loader::BulkLoader& loader, float width, float height)
    : loader_(loader), width_(width), height_(height) {}

RemoteImageLoader::~RemoteImageLoader() {
    // Ended before cancel, so a notice raised during the removal would find the watch false and
    // not enter a half-destroyed object.
    alive_.end();
    cancel();
}

std::shared_ptr<RemoteImageLoader> RemoteImageLoader::create(loader::BulkLoader& loader,
                                                             float width, float height) {
    return std::make_shared<RemoteImageLoader>(loader, width, height);
}

void RemoteImageLoader::cancel() {
    if (!itemName_.empty()) {
        loader_.remove(itemName_);
        itemName_.clear();
    }
}

void RemoteImageLoader::setSource(const std::string& url) {
    // Must come before itemName_ is replaced, or the pending item could no longer be removed by
    // name.
    cancel();
    source_ = url;
    if (image_) {
        image_->removeFromParent();
        image_.reset();
    }
    if (url.empty()) {
        return;
    }
    // Each load has a name of its own, so two loaders of one address never
    // share an item that one of them removes.
    itemName_ = "RemoteImageLoader#" + std::to_string(nextLoad++);
    auto item = loader_.add(itemName_, url, {loader::ItemType::Image, 0, TRIES});
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    // One handler serves success and all failures; loaded tells them apart by the item's status.
    auto done = [this, alive](loader::LoaderItem& finished) {
        if (alive) {
            loaded(finished);
        }
    };
    item->addListener(loader::Notice::Complete, done);
    item->addListener(loader::Notice::Failed, done);
    item->addListener(loader::Notice::IoError, done);
    item->addListener(loader::Notice::SecurityError, done);
    // Started only after the listeners are attached, so they cannot miss a notice.
    loader_.start();
}

void RemoteImageLoader::loaded(const loader::LoaderItem& item) {
    // Taken before the item is removed below. Any status but Complete leaves it null, which counts
    // as failure.
    auto picture = item.status() == loader::ItemStatus::Complete ? item.content().image : nullptr;
    // The loader keeps no copy of what this control shows.
    loader_.remove(itemName_);
    // Cleared before the listeners run, so one of them may call setSource again and the new load's
    // name is kept.
    itemName_.clear();
    if (!picture) {
        if (onFailed_) {
            onFailed_();
        }
        return;
    }
    image_ = gpu::Image::create(gpu::Texture(picture));
    image_->setWidth(width_);
    image_->setHeight(height_);
    addChild(image_);
    if (onComplete_) {
        onComplete_();
    }
}

void RemoteImageLoader::dispose() {
    // Leaves itemName_ empty, so the destructor's own cancel then does nothing.
    cancel();
    Container::dispose();
}

}  // namespace platform::controls
