/*
 * Turns each of the three closing events into one call on a PanelManager built for that call,
 * which can be short-lived because its state is in the model. Arguments come from the UIEvent's
 * own fields first and from the event's generic data otherwise, so plain events work too.
 */
#include "ui/panels/RemovePanelCommand.h"

#include <nlohmann/json.hpp>

#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "ui/panels/PanelManager.h"

namespace ui::panels {

using frame::core::events::UIEvent;

namespace {

// Names given as data by callers that build the request without its fields.
std::vector<std::string> namesFromData(const platform::mvc::Event& event) {
    if (const auto* names = event.dataAs<std::vector<std::string>>()) {
        return *names;
    }
    if (const auto* name = event.dataAs<std::string>()) {
        return {*name};
    }
    // Items that are not strings are skipped, so ["WaitPanel", 3] gives one name; data of another
    // type gives an empty list.
    std::vector<std::string> names;
    if (const auto* json = event.dataAs<nlohmann::json>(); json != nullptr && json->is_array()) {
        for (const auto& item : *json) {
            if (item.is_string()) {
                names.push_back(item.get<std::string>());
            }
        }
    }
    return names;
}

}  // namespace

void RemovePanelCommand::inject(const platform::mvc::Injector& injector) {
    model_ = injector.get<frame::models::UIModel>();
    views_ = injector.get<platform::mvc::ViewRegistry>();
    core_ = injector.getNamed<platform::mvc::EventDispatcher>("core");
}

void RemovePanelCommand::execute(platform::mvc::Event& event) {
    if (model_ == nullptr || views_ == nullptr || core_ == nullptr) {
        platform::debug::Log::error("RemovePanelCommand", "the panel manager is not set up");
        return;
    }
    auto* request = dynamic_cast<UIEvent*>(&event);
    PanelManager manager(*model_, *views_, *core_);
    if (event.type() == UIEvent::REMOVE_ALL) {
        manager.removeAll();
    } else if (event.type() == UIEvent::ON_PANEL_REMOVED) {
        std::shared_ptr<Panel> panel;
        // With neither source present the panel stays null, and removed() is still called with it.
        if (request != nullptr && !request->panels.empty()) {
            panel = request->panels.front();
        } else if (const auto* given = event.dataAs<std::shared_ptr<Panel>>()) {
            panel = *given;
        }
        manager.removed(panel);
    } else {
        std::vector<std::string> names =
            request != nullptr && !request->names.empty() ? request->names : namesFromData(event);
        // The call is made even with no names, so a follow-up event still reaches the manager. A
        // plain Event cannot carry one and passes nullptr.
        manager.remove(names, request != nullptr ? request->afterCompleteEvent : nullptr);
    }
}

}  // namespace ui::panels
