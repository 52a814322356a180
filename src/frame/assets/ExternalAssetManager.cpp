/*
 * Keeps a registry of assets by name and starts the shared loader for them. createAsset either
 * hands back a loaded asset or builds one of the class that fits the kind, registers it and makes
 * sure the loader runs; removeAsset takes it out and destroys it. The progress methods read the
 * same registry and count only must-load assets. The current instance is a plain pointer set from
 * outside and not owned here.
 */
#include "frame/assets/ExternalAssetManager.h"

#include "frame/assets/ImageAsset.h"
#include "frame/assets/SimpleAsset.h"
#include "frame/assets/SoundAsset.h"
#include "frame/assets/XMLAsset.h"

namespace frame::assets {

namespace {
ExternalAssetManager* current = nullptr;
}

ExternalAssetManager::ExternalAssetManager(platform::loader::BulkLoader& loader,
                                           platform::runtime::TimerQueue& timers)
    : loader_(loader), context_{&loader, &timers} {}

ExternalAssetManager::~ExternalAssetManager() {
    // Another manager may already be the current one, and its registration must survive the end of
    // this one.
    if (current == this) {
        current = nullptr;
    }
}

ExternalAssetManager* ExternalAssetManager::instance() {
    return current;
}
void ExternalAssetManager::setInstance(ExternalAssetManager* manager) {
    current = manager;
}

IAssetPtr ExternalAssetManager::createAsset(const std::string& name, const std::string& url,
                                            bool mustLoad, bool reuse, const std::string& kind,
                                            AssetCallback callback) {
    if (reuse) {
        auto found = assets_.find(name);
        // Only an asset that already holds data is reused; one still loading or failed is replaced
        // below. The match is by name alone, so the given address and kind play no part in it.
        if (found != assets_.end() && found->second->data().has_value()) {
            found->second->checkData(std::move(callback));
            return found->second;
        }
    }
    IAssetPtr asset;
    if (kind == IMAGE) {
        asset = ImageAsset::create(context_, name, mustLoad, url, std::move(callback));
    } else if (kind == SOUND) {
        asset = SoundAsset::create(context_, name, mustLoad, url, std::move(callback));
    } else if (kind == XML) {
        asset = XMLAsset::create(context_, name, mustLoad, url, std::move(callback));
    } else {
        platform::loader::ItemType type = platform::loader::ItemType::Auto;
        if (kind == PACKAGE) {
            type = platform::loader::ItemType::Package;
        } else if (kind == TEXT) {
            type = platform::loader::ItemType::Text;
        }
        asset = SimpleAsset::create(context_, name, mustLoad, url, std::move(callback), type);
    }
    assets_[name] = asset;
    startLoad();
    return asset;
}

void ExternalAssetManager::removeAsset(const std::string& name) {
    auto found = assets_.find(name);
    if (found == assets_.end()) {
        return;
    }
    // The local pointer keeps the asset alive once it has left the map, so destroy() runs on a
    // live object that the registry no longer lists.
    IAssetPtr asset = found->second;
    assets_.erase(found);
    asset->destroy();
}

void ExternalAssetManager::startLoad() {
    if (!loader_.isRunning()) {
        loader_.start();
    }
}

int ExternalAssetManager::isMustLoadAll() const {
    for (const auto& [name, asset] : assets_) {
        if (!asset->checkLoad()) {
            continue;
        }
        if (asset->percent() < 100) {
            return 1;
        }
        if (!asset->data().has_value()) {
            return 2;
        }
    }
    return 0;
}

int ExternalAssetManager::allMustLoadAllPercent() const {
    int total = 0;
    int count = 0;
    for (const auto& [name, asset] : assets_) {
        if (asset->checkLoad()) {
            total += asset->percent();
            ++count;
        }
    }
    // A whole-number average: assets at 100, 50 and 33 percent give 183 / 3 = 61. Without a
    // must-load asset the result is 0, not 100.
    return count == 0 ? 0 : total / count;
}

IAssetPtr ExternalAssetManager::getAssetByName(const std::string& name) const {
    auto found = assets_.find(name);
    return found == assets_.end() ? nullptr : found->second;
}

}  // namespace frame::assets
