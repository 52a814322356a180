// The game screen's background: one batch of the saloon's tile "g" over the
// whole stage and its centre picture "w" in the lower half, drawn once the
// game's art is in and again at every resize. The table controls' GPU view
// becomes its child.
#pragma once

#include <memory>

#include "platform/bind/Subscription.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::game::panels {

class GpuGameView : public ui::gpu::GpuAbstractView {
public:
    // True while a game's background is drawn; the deck views wait for it.
    static inline bool IS_ASSETS_LOADED = false;
    static void resetStatics() {
        IS_ASSETS_LOADED = false;
        drawnViews_ = 0;
    }

    ~GpuGameView() override;

    void draw();
    platform::gpu::Container* tileLayer() const { return tiles_.get(); }
    platform::gpu::Container* pictureLayer() const { return picture_.get(); }

    void destroy(bool flag = false) override;

private:
    void clearLayers();

    std::shared_ptr<platform::gpu::Container> tiles_;
    std::shared_ptr<platform::gpu::Container> picture_;
    platform::bind::Subscription resize_;
    bool drawn_ = false;
    // Views that have drawn and not been destroyed: a second screen's
    // background keeps the flag while the first one goes.
    static inline int drawnViews_ = 0;
};

}  // namespace screens::game::panels
