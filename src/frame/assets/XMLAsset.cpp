/*
 * Loads an XML document as text: create calls init with the Xml type, and readData keeps the
 * resulting string without building a document tree.
 */
#include "frame/assets/XMLAsset.h"

namespace frame::assets {

XMLAsset::XMLAsset(AssetContext context, std::string name, bool mustLoad, std::string url,
                   AssetCallback callback)
    : Asset(context, std::move(name), mustLoad, std::move(url), std::move(callback),
            mustLoad ? MUST_LOAD_PRIORITY : PRIORITY) {}

std::shared_ptr<XMLAsset> XMLAsset::create(AssetContext context, std::string name, bool mustLoad,
                                           std::string url, AssetCallback callback) {
    std::shared_ptr<XMLAsset> asset(
        new XMLAsset(context, std::move(name), mustLoad, std::move(url), std::move(callback)));
    // The type is fixed to Xml here, so it does not depend on the address as Auto would.
    asset->init({platform::loader::ItemType::Xml, 0, TRIES});
    return asset;
}

void XMLAsset::readData(const platform::loader::LoaderItem& item) {
    resultData_ = item.content().text;
}

}  // namespace frame::assets
