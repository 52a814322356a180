// An XML document; its data is the document's text, checked to be plain XML.
#pragma once

#include "frame/assets/Asset.h"

namespace frame::assets {

class XMLAsset : public Asset {
public:
    static constexpr int MUST_LOAD_PRIORITY = 10000;
    static constexpr int PRIORITY = 1100;
    static constexpr int TRIES = 5;

    static std::shared_ptr<XMLAsset> create(AssetContext context, std::string name, bool mustLoad,
                                            std::string url = {}, AssetCallback callback = {});

protected:
    XMLAsset(AssetContext context, std::string name, bool mustLoad, std::string url,
             AssetCallback callback);
    void readData(const platform::loader::LoaderItem& item) override;
};

}  // namespace frame::assets
