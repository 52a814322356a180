#include "screens/lobby/LobbyServices.h"

#include "frame/display/GpuSpace.h"

namespace screens::lobby {
namespace {

class GpuRootPictures final : public PictureLoader {
public:
    void load(const std::string& path, std::function<void()> done) override {
        if (frame::display::GpuSpace::assetManager() == nullptr) {
            // No GPU root, so nothing can arrive: the load has ended.
            done();
            return;
        }
        frame::display::GpuSpace::loadAsset(path, std::move(done));
    }
};

// The cross-promotion file is registered by its popup's data step, which the
// game does not fetch yet, so the lobby's promotion requests keep waiting.
class UnregisteredPromotion final : public PromotionData {
public:
    bool isPromoDataReady() const override { return false; }
};

}  // namespace

LobbyServices LobbyServices::packaged() {
    LobbyServices services;
    services.pictures = std::make_shared<GpuRootPictures>();
    services.promotion = std::make_shared<UnregisteredPromotion>();
    return services;
}

std::string LobbyServices::missing() const {
    if (!pictures) {
        return "the lobby picture loader";
    }
    if (!promotion) {
        return "the cross-promotion data";
    }
    if (!menu.openUrl) {
        return "the corner menu's link opener";
    }
    if (!menu.isFBConnected) {
        return "the corner menu's login kind";
    }
    if (!menu.callsMap) {
        return "the corner menu's call catalogue";
    }
    return {};
}

}  // namespace screens::lobby
