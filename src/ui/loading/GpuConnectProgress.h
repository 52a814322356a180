// The opaque full-screen overlay shown during a re-login and a
// reconnection: a small animation and the connecting line, centred, laid out
// again at every resize.
#pragma once

#include <memory>

#include "platform/bind/Subscription.h"
#include "platform/gpu/Image.h"
#include "ui/gpu/GpuAbstractView.h"
#include "ui/loading/ConnectingLine.h"

namespace ui::loading {

class GpuConnectProgress : public ui::gpu::GpuAbstractView {
public:
    platform::gpu::Image* background() const { return background_.get(); }
    platform::gpu::Container* group() const { return line_.group.get(); }
    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    void layout();

    std::shared_ptr<platform::gpu::Image> background_;
    ConnectingLine line_;
    platform::bind::Subscription resizeWatch_;
};

}  // namespace ui::loading
