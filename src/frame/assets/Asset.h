// The base of the four asset classes: one item of the shared bulk loader,
// named by the asset's name. The item's first notice of completion or
// failure ends the asset's listening: the data is read (or is empty after a
// failure), the callback is called once with the asset and "event.finish"
// follows. An asset with an empty address is registered but never queued.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/assets/IAsset.h"
#include "platform/bind/Subscription.h"
#include "platform/loader/BulkLoader.h"
#include "platform/runtime/TimerQueue.h"

namespace frame::assets {

// The loader and the timers every asset works with; both outlive the assets.
struct AssetContext {
    platform::loader::BulkLoader* loader = nullptr;
    platform::runtime::TimerQueue* timers = nullptr;
};

class Asset : public IAsset, public std::enable_shared_from_this<Asset> {
public:
    static constexpr const char* FINISH = "event.finish";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* ERROR = "error";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* REUSE_DELAY_NAME = "reuse";
    static constexpr std::int64_t REUSE_DELAY_MS = 10;

    const std::string& url() const override { return pathUrl_; }
    const std::string& name() const override { return assetName_; }
    bool checkLoad() const override { return checkLoadFlag_; }
    const std::any& data() const override { return resultData_; }
    int percent() const override;
    void checkData(AssetCallback callback) override;
    void destroy() override;

    int priority() const { return priority_; }
    const platform::loader::LoaderItemPtr& loaderItem() const { return loaderItem_; }

protected:
    Asset(AssetContext context, std::string name, bool mustLoad, std::string url,
          AssetCallback callback, int priority);
    // Adds the loader item with these settings and listens to it; nothing
    // for an empty address.
    void init(platform::loader::ItemSettings settings);
    // Reads the data from the finished item; the classes differ in what they keep.
    virtual void readData(const platform::loader::LoaderItem& item) = 0;

    void onComplete();
    void onError(const char* type);
    void finishLoading(bool failed);

    std::any resultData_;

private:
    AssetContext context_;
    std::string assetName_;
    bool checkLoadFlag_;
    std::string pathUrl_;
    AssetCallback callback_;
    int priority_;
    platform::loader::LoaderItemPtr loaderItem_;
    std::vector<platform::loader::LoaderItem::ListenerId> listening_;
    platform::bind::Subscription reuseCall_;
};

}  // namespace frame::assets
