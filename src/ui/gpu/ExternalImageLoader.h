// The avatars' and flags' picture loader of the running app: each load is an
// image asset of the external asset manager under the caller's name, on the
// shared bulk loader, which reads web addresses only over https (plain http
// only to loopback) and packaged paths only inside the application folder,
// bounds a download and tries a picture twice. A load that fails, is refused
// or is no picture answers without texture; forgetting a name removes its
// asset, cancelling what is pending.
#pragma once

#include <string>

#include "ui/gpu/ImageLoader.h"

namespace frame::assets {
class ExternalAssetManager;
}

namespace ui::gpu {

class ExternalImageLoader final : public ImageLoader {
public:
    // The manager must outlive the loader.
    explicit ExternalImageLoader(frame::assets::ExternalAssetManager& assets);

    void load(const std::string& name, const std::string& address, Done done) override;
    void forget(const std::string& name) override;

private:
    frame::assets::ExternalAssetManager& assets_;
};

}  // namespace ui::gpu
