// The one generic dialog: a title, a message, up to two row buttons and a
// close button on an alert body chosen by its design. It sits in the top
// layer, opens over anything, dims the screen and closes itself on any press
// with a removal request of its class name. Only the top-most alert of the
// top layer shows.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/NineSliceImage.h"
#include "ui/gpu/TextContent.h"
#include "ui/panels/Panel.h"
#include "ui/popup/GpuAlertView.h"

namespace ui::panels {

using PanelCallback = std::function<void()>;

class AlertPanel : public Panel {
public:
    AlertPanel(ui::gpu::TextContent title, ui::gpu::TextContent message, std::string buttonKey,
               PanelCallback closeCallback = {}, PanelCallback buttonCallback = {},
               std::string design = "alert", std::string closeKey = "",
               bool disableButtons = false);

    std::string_view className() const override { return "AlertPanel"; }
    bool isAlert() const override { return true; }

    ui::popup::GpuAlertView& view() const { return *view_; }
    const std::string& design() const { return design_; }
    platform::gpu::Image* cityPicture() const { return cityPicture_.get(); }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    virtual void initButtons(const std::vector<ui::popup::ButtonItem>& items, float offsetY = 0);

protected:
    void onPress(const std::string& key);
    ui::controls::KeyCallback pressHandler();
    frame::models::GameModel* gameModel() const { return gameModel_; }

private:
    std::shared_ptr<ui::popup::GpuAlertView> view_;
    PanelCallback closeCallback_;
    PanelCallback buttonCallback_;
    std::string buttonKey_;
    std::string design_;
    std::string closeKey_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<platform::gpu::Image> cityPicture_;
    std::shared_ptr<platform::gpu::NineSliceImage> cityFrame_;
};

// The lost-connection alert: always its own design, over everything.
class ConnectionLostPanel : public AlertPanel {
public:
    ConnectionLostPanel(ui::gpu::TextContent title, ui::gpu::TextContent message,
                        std::string buttonKey, PanelCallback closeCallback = {},
                        PanelCallback buttonCallback = {});
    std::string_view className() const override { return "ConnectionLostPanel"; }
};

}  // namespace ui::panels
