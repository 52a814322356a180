// A named asset of the external asset manager, loaded apart from the GPU
// asset manager; its caller gets it back through a callback.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/mvc/EventDispatcher.h"

namespace frame::assets {

class IAsset;
using AssetCallback = std::function<void(IAsset&)>;

class IAsset : public platform::mvc::EventDispatcher {
public:
    virtual const std::string& url() const = 0;
    virtual const std::string& name() const = 0;
    virtual bool checkLoad() const = 0;
    // Empty until loaded, and after a failure.
    virtual const std::any& data() const = 0;
    // 0..100.
    virtual int percent() const = 0;
    // Replaces the callback and, 10 ms later, reports the asset again.
    virtual void checkData(AssetCallback callback) = 0;
    virtual void destroy() = 0;
};

using IAssetPtr = std::shared_ptr<IAsset>;

}  // namespace frame::assets
