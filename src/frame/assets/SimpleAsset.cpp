/*
 * Stores loaded content in one of two forms, so a reader of data() must cast to the one that
 * matches the item's type.
 */
#include "frame/assets/SimpleAsset.h"

namespace frame::assets {

SimpleAsset::SimpleAsset(AssetContext context, std::string name, bool mustLoad, std::string url,
                         AssetCallback callback)
    : Asset(context, std::move(name), mustLoad, std::move(url), std::move(callback),
            mustLoad ? MUST_LOAD_PRIORITY : PRIORITY) {}

std::shared_ptr<SimpleAsset> SimpleAsset::create(AssetContext context, std::string name,
                                                 bool mustLoad, std::string url,
                                                 AssetCallback callback,
                                                 platform::loader::ItemType type) {
    std::shared_ptr<SimpleAsset> asset(
        new SimpleAsset(context, std::move(name), mustLoad, std::move(url), std::move(callback)));
    asset->init({type, 0, TRIES});
    return asset;
}

void SimpleAsset::readData(const platform::loader::LoaderItem& item) {
    // Asks the item, because the type given to create may have been Auto. A package keeps its
    // whole ItemContent; other types keep just the text, as a std::string.
    if (item.type() == platform::loader::ItemType::Package) {
        resultData_ = item.content();
    } else {
        resultData_ = item.content().text;
    }
}

}  // namespace frame::assets
