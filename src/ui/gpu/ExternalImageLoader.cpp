/*
 * Turns picture requests into image assets of the external asset manager and hands the finished
 * picture back as a texture.
 */
#include "ui/gpu/ExternalImageLoader.h"

#include <utility>

#include "frame/assets/ExternalAssetManager.h"
#include "frame/assets/ImageAsset.h"

namespace ui::gpu {

ExternalImageLoader::ExternalImageLoader(frame::assets::ExternalAssetManager& assets)
    : assets_(assets) {}

void ExternalImageLoader::load(const std::string& name, const std::string& address, Done done) {
    assets_.createAsset(name, address, false, false, frame::assets::ExternalAssetManager::IMAGE,
                        [done = std::move(done)](frame::assets::IAsset& asset) {
                            // An asset of another class casts to null and one without a picture
                            // yields null; both end in the empty answer, so done is called on
                            // either branch.
                            auto* image = dynamic_cast<frame::assets::ImageAsset*>(&asset);
                            auto picture = image != nullptr ? image->picture() : nullptr;
                            if (picture) {
                                done(platform::gpu::Texture(std::move(picture)));
                            } else {
                                done(std::nullopt);
                            }
                        });
}

// Works by name alone, so the name must be the one given to load().
void ExternalImageLoader::forget(const std::string& name) {
    assets_.removeAsset(name);
}

}  // namespace ui::gpu
