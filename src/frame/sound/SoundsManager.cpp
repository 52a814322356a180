/*
 * Registers a sound package as an asset and, in the callback, passes its folder and files to the
 * sound library.
 */
#include "frame/sound/SoundsManager.h"

#include "frame/sound/Sounds.h"
#include "platform/loader/LoaderItem.h"

namespace frame::sound {

void SoundsManager::loadSoundsPackage(const std::string& package) {
    // The callback captures the library's address instead of this, so it depends on the library's
    // lifetime and not on the manager's.
    SoundLibrary* library = &library_;
    assets_.createAsset(package, std::string(Sounds::PACKAGE_FOLDER) + package, false, false,
                        frame::assets::ExternalAssetManager::PACKAGE,
                        [library, package](frame::assets::IAsset& asset) {
                            const auto* content =
                                std::any_cast<platform::loader::ItemContent>(&asset.data());
                            // The pointer form of any_cast gives null for data of another type,
                            // and nothing is added then.
                            if (content != nullptr) {
                                library->addPackage(package, content->folder, content->files);
                            }
                        });
}

}  // namespace frame::sound
