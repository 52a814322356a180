// Any other content, its type taken from the address: a text or data file
// gives its bytes as a std::string; a packaged folder (a sound package) gives
// the platform::loader::ItemContent with the folder and its file names.
#pragma once

#include "frame/assets/Asset.h"

namespace frame::assets {

class SimpleAsset : public Asset {
public:
    static constexpr int MUST_LOAD_PRIORITY = 1000;
    static constexpr int PRIORITY = 110;
    static constexpr int TRIES = 5;

    // type: Auto takes the type from the address.
    static std::shared_ptr<SimpleAsset> create(
        AssetContext context, std::string name, bool mustLoad, std::string url = {},
        AssetCallback callback = {},
        platform::loader::ItemType type = platform::loader::ItemType::Auto);

protected:
    SimpleAsset(AssetContext context, std::string name, bool mustLoad, std::string url,
                AssetCallback callback);
    void readData(const platform::loader::LoaderItem& item) override;
};

}  // namespace frame::assets
