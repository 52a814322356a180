// The lobby's full-screen picture of the current saloon. It loads the lobby
// picture folder once per run, cross-fades to the new saloon's picture on
// every change and scales the picture to cover the stage.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "frame/vos/SaloonVO.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/tween/Handle.h"
#include "screens/lobby/LobbyServices.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby {

class GpuBackgroundsView : public ui::gpu::GpuAbstractView {
public:
    static constexpr const char* FOLDER = "assets/backgrounds/lobby";
    static constexpr double FADE_SECONDS = 0.35;
    static constexpr double RETRY_SECONDS = 0.05;
    // Portrait x by saloon number - 1; RIGHT aligns the picture to the
    // stage's right edge, 50 units beyond it.
    static constexpr float RIGHT = 1e9f;
    static constexpr float CRD[9] = {-10, RIGHT, RIGHT, -90, RIGHT, -10, 0, 0, 0};

    explicit GpuBackgroundsView(std::shared_ptr<PictureLoader> pictures);

    // The lobby folder has loaded once in this run; the carousel waits for it.
    static bool isAssetLoad();
    static void resetStatics();

    void setBackground(const frame::vos::SaloonPtr& saloon);
    platform::gpu::Image* currBackground() const { return currBackground_.get(); }
    platform::gpu::Image* oldBackground() const { return oldBackground_.get(); }
    platform::gpu::Container* bg() const { return bg_.get(); }
    int salonIndex() const { return salonIndex_; }
    void layout();

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    void onLoaded();
    void show();

    std::shared_ptr<PictureLoader> pictures_;
    std::shared_ptr<platform::gpu::Container> bg_;
    std::shared_ptr<platform::gpu::Image> currBackground_;
    std::shared_ptr<platform::gpu::Image> oldBackground_;
    frame::vos::SaloonPtr currentSalon_;
    int salonIndex_ = 0;
    platform::tween::Handle tween_;
    platform::tween::Handle retry_;
    platform::bind::Subscription resizeWatch_;
    // Saloons whose own picture file was asked for already, so a missing
    // picture is never requested again.
    std::set<std::string> requested_;
    // Outlives the view in pending load callbacks, which then do nothing.
    platform::mvc::OwnerToken alive_;
};

}  // namespace screens::lobby
