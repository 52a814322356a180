// A picture; its data is the decoded pixels (std::shared_ptr of
// platform::gpu::TextureSource). toSize draws it to cover a box.
#pragma once

#include "frame/assets/Asset.h"
#include "platform/gpu/TextureSource.h"

namespace frame::assets {

class ImageAsset : public Asset {
public:
    static constexpr int MUST_LOAD_PRIORITY = 100;
    static constexpr int PRIORITY = 11;
    static constexpr int TRIES = 2;

    static std::shared_ptr<ImageAsset> create(AssetContext context, std::string name, bool mustLoad,
                                              std::string url = {}, AssetCallback callback = {});

    std::shared_ptr<platform::gpu::TextureSource> picture() const;
    // A new opaque white bitmap of the picture scaled by
    // s = m / min(m, shorter side) + 0.1 (m the box's shorter side), with the
    // picture's centre on the centre of the width x height box; the copy
    // belongs to the caller. nullptr before the picture has loaded.
    std::shared_ptr<platform::gpu::TextureSource> toSize(int width, int height);
    void destroy() override;

protected:
    ImageAsset(AssetContext context, std::string name, bool mustLoad, std::string url,
               AssetCallback callback);
    void readData(const platform::loader::LoaderItem& item) override;

private:
    std::shared_ptr<platform::gpu::TextureSource> sized_;
};

}  // namespace frame::assets
