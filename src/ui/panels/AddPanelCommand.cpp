/*
 * Opens the panels an event asks for. execute() takes the ready panels of a UIEvent or, failing
 * that, gets one from the event's data, and hands the list to a temporary PanelManager built on
 * the three injected objects.
 */
#include "ui/panels/AddPanelCommand.h"

#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "ui/panels/PanelFactory.h"
#include "ui/panels/PanelManager.h"

namespace ui::panels {

void AddPanelCommand::inject(const platform::mvc::Injector& injector) {
    model_ = injector.get<frame::models::UIModel>();
    views_ = injector.get<platform::mvc::ViewRegistry>();
    core_ = injector.getNamed<platform::mvc::EventDispatcher>("core");
}

void AddPanelCommand::execute(platform::mvc::Event& event) {
    if (model_ == nullptr || views_ == nullptr || core_ == nullptr) {
        platform::debug::Log::error("AddPanelCommand", "the panel manager is not set up");
        return;
    }
    auto* request = dynamic_cast<frame::core::events::UIEvent*>(&event);
    std::vector<std::shared_ptr<Panel>> fromData;
    // A reference to one of two lists: the event's own, or the local one, whose later additions
    // are therefore seen through it.
    std::vector<std::shared_ptr<Panel>>& panels =
        request != nullptr && !request->panels.empty() ? request->panels : fromData;
    if (panels.empty()) {
        // The data may be a finished panel, a PanelRequest or a bare JSON descriptor, which is
        // wrapped so that both descriptions go through PanelFactory. Data of another type leaves
        // the list empty.
        if (const auto* panel = event.dataAs<std::shared_ptr<Panel>>()) {
            fromData.push_back(*panel);
        } else if (const auto* described = event.dataAs<frame::core::events::PanelRequest>()) {
            fromData.push_back(PanelFactory::create(*described));
        } else if (const auto* descriptor = event.dataAs<nlohmann::json>()) {
            frame::core::events::PanelRequest wrapped;
            wrapped.descriptor = *descriptor;
            fromData.push_back(PanelFactory::create(wrapped));
        }
    }
    PanelManager(*model_, *views_, *core_).open(panels);
}

}  // namespace ui::panels
