/*
 * Loads one sound: create picks the priority from mustLoad and calls init with the Sound type, and
 * readData later publishes the decoded result through resultData_.
 */
#include "frame/assets/SoundAsset.h"

namespace frame::assets {

SoundAsset::SoundAsset(AssetContext context, std::string name, bool mustLoad, std::string url,
                       AssetCallback callback)
    : Asset(context, std::move(name), mustLoad, std::move(url), std::move(callback),
            mustLoad ? MUST_LOAD_PRIORITY : PRIORITY) {}

std::shared_ptr<SoundAsset> SoundAsset::create(AssetContext context, std::string name,
                                               bool mustLoad, std::string url,
                                               AssetCallback callback) {
    // Built with new because the constructor is protected; the shared_ptr already owns the asset
    // when init is called.
    std::shared_ptr<SoundAsset> asset(
        new SoundAsset(context, std::move(name), mustLoad, std::move(url), std::move(callback)));
    asset->init({platform::loader::ItemType::Sound, 0, TRIES});
    return asset;
}

void SoundAsset::readData(const platform::loader::LoaderItem& item) {
    resultData_ = item.content().sound;
}

}  // namespace frame::assets
