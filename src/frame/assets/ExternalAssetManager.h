// Named assets on one bulk loader (5 connections, logging off): users'
// photos and the cross-promotion data from the web; flags, the fallback
// picture and the sound packages from the application package. A caller
// names the asset and gets it back through its callback, once, when the
// load has ended well or not; it removes the asset by name when its view
// goes. The composition root builds the one instance.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/assets/Asset.h"

namespace frame::assets {

class ExternalAssetManager {
public:
    static constexpr int CONNECTIONS = 5;
    // Kinds: image, sound and xml choose their asset class; any other gives
    // SimpleAsset, which takes "package" as a folder of the application
    // package, "text" as text and any other kind by the address.
    static constexpr const char* IMAGE = "image";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* XML = "xml";
    static constexpr const char* MEDIA = "media";
    static constexpr const char* PACKAGE = "package";
    static constexpr const char* TEXT = "text";

    ExternalAssetManager(platform::loader::BulkLoader& loader,
                         platform::runtime::TimerQueue& timers);
    ~ExternalAssetManager();

    // The instance of the run, or nullptr.
    static ExternalAssetManager* instance();
    static void setInstance(ExternalAssetManager* manager);

    // With reuse and a loaded asset of that name, that asset calls the new
    // callback 10 ms later and is returned; otherwise a new asset replaces
    // the registration (the earlier one is neither destroyed nor told).
    IAssetPtr createAsset(const std::string& name, const std::string& url, bool mustLoad = false,
                          bool reuse = false, const std::string& kind = MEDIA,
                          AssetCallback callback = {});
    void removeAsset(const std::string& name);
    void startLoad();

    // 1: a must-load asset is below 100 percent; 2: one is at 100 without
    // data; else 0. The first such asset in name order decides.
    int isMustLoadAll() const;
    int allMustLoadAllPercent() const;
    const std::map<std::string, IAssetPtr>& getAssets() const { return assets_; }
    IAssetPtr getAssetByName(const std::string& name) const;

    platform::loader::BulkLoader& loader() { return loader_; }

private:
    platform::loader::BulkLoader& loader_;
    AssetContext context_;
    std::map<std::string, IAssetPtr> assets_;
};

}  // namespace frame::assets
