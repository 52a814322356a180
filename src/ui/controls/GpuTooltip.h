// A text bubble that explains a view (a button shows it while held). It is
// translated at every showing, centred over its base view, above it when it
// fits and below it otherwise, on top of every panel layer; it hides on a
// touch on itself, on any panel request, on the tutorial game's start and on
// a win of either side.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/bind/Subscription.h"
#include "platform/gpu/NineSliceImage.h"
#include "platform/gpu/Point.h"
#include "platform/gpu/TextField.h"
#include "ui/gpu/GpuAbstractView.h"

namespace ui::controls {

class GpuTooltip : public ui::gpu::GpuAbstractView {
public:
    static constexpr const char* HIDING_EVENTS[] = {"UIEvent::AddPanel", "UIEvent::RemovePanel",
                                                    "WorldEvent::StartTutorialGame",
                                                    "WorldEvent::AIWin", "WorldEvent::PlayerWin"};

    // baseView is not owned; the tooltip follows it while both live.
    GpuTooltip(std::string key, std::map<std::string, std::string> params,
               std::shared_ptr<platform::gpu::Node> baseView, float maxWith = 300,
               platform::gpu::Point offset = {});

    void setShow(bool show);
    bool isShown() const { return shown_; }
    void update(std::string key, std::map<std::string, std::string> params);
    platform::gpu::TextField* text() const { return text_.get(); }
    platform::gpu::NineSliceImage* background() const { return background_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;

private:
    void stopListening();

    std::string key_;
    std::map<std::string, std::string> params_;
    std::weak_ptr<platform::gpu::Node> baseView_;
    float maxWith_;
    platform::gpu::Point offset_;
    std::shared_ptr<platform::gpu::NineSliceImage> background_;
    std::shared_ptr<platform::gpu::TextField> text_;
    bool shown_ = false;
    platform::gpu::NodeListenerId touchListener_ = 0;
    platform::bind::SubscriptionBag hideListeners_;
};

}  // namespace ui::controls
