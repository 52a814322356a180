// The closing half of the panel manager: "UIEvent::RemovePanel",
// "UIEvent::OnPanelRemoved" and "UIEvent::RemoveAll", told apart by type.
#pragma once

#include "platform/mvc/Command.h"

namespace frame::models {
class UIModel;
}
namespace platform::mvc {
class EventDispatcher;
class ViewRegistry;
}  // namespace platform::mvc

namespace ui::panels {

class RemovePanelCommand : public platform::mvc::Command {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    frame::models::UIModel* model_ = nullptr;
    platform::mvc::ViewRegistry* views_ = nullptr;
    platform::mvc::EventDispatcher* core_ = nullptr;
};

}  // namespace ui::panels
