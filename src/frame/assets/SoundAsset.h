// A single sound; its data is the decoded sound (platform::audio::SoundPtr).
#pragma once

#include "frame/assets/Asset.h"

namespace frame::assets {

// Adds to Asset just the sound's priorities, its number of tries and the choice of content to
// keep.
class SoundAsset : public Asset {
public:
    static constexpr int MUST_LOAD_PRIORITY = 10;
    static constexpr int PRIORITY = 1;
    static constexpr int TRIES = 5;

    // The way for outside code to get an instance, since the constructor is protected and leaves
    // init uncalled.
    static std::shared_ptr<SoundAsset> create(AssetContext context, std::string name, bool mustLoad,
                                              std::string url = {}, AssetCallback callback = {});

protected:
    SoundAsset(AssetContext context, std::string name, bool mustLoad, std::string url,
               AssetCallback callback);
    void readData(const platform::loader::LoaderItem& item) override;
};

}  // namespace frame::assets
