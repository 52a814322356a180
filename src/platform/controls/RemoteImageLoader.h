// An image that loads its picture from an address through the bulk loader:
// a web address (https, or http to loopback) or a packaged path. Until the
// picture arrives, and after a failure, it shows nothing; the picture is
// stretched to the loader's size.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/loader/BulkLoader.h"
#include "platform/mvc/OwnerToken.h"

namespace platform::controls {

class RemoteImageLoader : public gpu::Container {
public:
    static constexpr int TRIES = 2;

    static std::shared_ptr<RemoteImageLoader> create(loader::BulkLoader& loader, float width,
                                                     float height);
    RemoteImageLoader(loader::BulkLoader& loader, float width, float height);
    ~RemoteImageLoader() override;

    // Drops the previous load and starts this one; "" shows nothing.
    void setSource(const std::string& url);
    const std::string& source() const { return source_; }
    bool isLoaded() const { return image_ != nullptr; }
    // The picture, once loaded.
    std::shared_ptr<gpu::Image> image() const { return image_; }

    void onComplete(std::function<void()> listener) { onComplete_ = std::move(listener); }
    void onFailed(std::function<void()> listener) { onFailed_ = std::move(listener); }
    void dispose() override;

private:
    void cancel();
    void loaded(const loader::LoaderItem& item);

    loader::BulkLoader& loader_;
    float width_;
    float height_;
    std::string source_;
    std::string itemName_;
    std::shared_ptr<gpu::Image> image_;
    std::function<void()> onComplete_;
    std::function<void()> onFailed_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace platform::controls
