/*
 * Takes one asset from queueing its loader item to reporting the result. init connects the item's
 * notices to onComplete and onError, and both go through finishLoading, which settles the data,
 * drops the listeners, calls the callback and sends the finish event before the complete or error
 * event follows. A reused asset takes the same path again from a timer. init and finishLoading
 * call shared_from_this, so a shared_ptr must already own the asset.
 */
#include "frame/assets/Asset.h"

namespace frame::assets {

using platform::loader::LoaderItem;
using platform::loader::Notice;

Asset::Asset(AssetContext context, std::string name, bool mustLoad, std::string url,
             AssetCallback callback, int priority)
    : context_(context),
      assetName_(std::move(name)),
      checkLoadFlag_(mustLoad),
      pathUrl_(std::move(url)),
      callback_(std::move(callback)),
      priority_(priority) {}

void Asset::init(platform::loader::ItemSettings settings) {
    if (pathUrl_.empty() || context_.loader == nullptr) {
        return;
    }
    settings.priority = priority_;
    loaderItem_ = context_.loader->add(assetName_, pathUrl_, settings);
    // The item's listeners keep the asset alive until it has finished, also
    // when the registry has forgotten it.
    auto self = shared_from_this();
    listening_.push_back(
        loaderItem_->addListener(Notice::Complete, [self](LoaderItem&) { self->onComplete(); }));
    listening_.push_back(loaderItem_->addListener(Notice::Progress, [self](LoaderItem&) {
        platform::mvc::Event progress(PROGRESS);
        self->dispatchEvent(progress);
    }));
    listening_.push_back(
        loaderItem_->addListener(Notice::Failed, [self](LoaderItem&) { self->onError(ERROR); }));
    listening_.push_back(loaderItem_->addListener(Notice::SecurityError,
                                                  [self](LoaderItem&) { self->onError(ERROR); }));
    listening_.push_back(loaderItem_->addListener(
        Notice::IoError, [self](LoaderItem&) { self->onError(IO_ERROR); }));
}

int Asset::percent() const {
    if (!loaderItem_) {
        return 0;
    }
    // The cast truncates, so a progress of 0.999 gives 99, not 100.
    return static_cast<int>(loaderItem_->progress() * 100);
}

void Asset::checkData(AssetCallback callback) {
    callback_ = std::move(callback);
    if (context_.timers == nullptr) {
        return;
    }
    // The weak pointer keeps the waiting call from prolonging the asset's life; if the asset is
    // gone by then, nothing happens.
    std::weak_ptr<Asset> weak = weak_from_this();
    reuseCall_ = context_.timers->callLater(REUSE_DELAY_MS, [weak] {
        if (auto self = weak.lock()) {
            self->onComplete();
        }
    });
}

void Asset::onComplete() {
    finishLoading(false);
    platform::mvc::Event complete(COMPLETE);
    dispatchEvent(complete);
}

void Asset::onError(const char* type) {
    // The callback run in here may destroy the asset, which clears loaderItem_, so the item is
    // tested again before its error text is read.
    finishLoading(true);
    platform::mvc::Event failure(type, loaderItem_ ? loaderItem_->errorText() : std::string());
    dispatchEvent(failure);
}

void Asset::finishLoading(bool failed) {
    if (!loaderItem_) {
        return;
    }
    // Removing the listeners below can release the last references to this asset, so a local one
    // holds it until the finish event is out.
    auto keep = shared_from_this();
    if (failed || !loaderItem_->finished() ||
        loaderItem_->status() != platform::loader::ItemStatus::Complete) {
        resultData_.reset();
    } else {
        readData(*loaderItem_);
    }
    for (auto id : listening_) {
        loaderItem_->removeListener(id);
    }
    listening_.clear();
    if (callback_) {
        // Called through a copy, because the callback may call destroy(), which empties callback_
        // while the call is still running.
        AssetCallback callback = callback_;
        callback(*this);
    }
    platform::mvc::Event finish(FINISH);
    dispatchEvent(finish);
}

void Asset::destroy() {
    reuseCall_.reset();
    if (loaderItem_) {
        for (auto id : listening_) {
            loaderItem_->removeListener(id);
        }
        listening_.clear();
        // Another item may be registered under this name by now, and removing by name alone would
        // take that one out.
        if (context_.loader != nullptr && context_.loader->get(assetName_) == loaderItem_) {
            context_.loader->remove(assetName_);
        }
    }
    callback_ = nullptr;
    resultData_.reset();
    loaderItem_.reset();
}

}  // namespace frame::assets
