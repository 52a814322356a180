#include "ui/panels/PanelFactory.h"

#include <map>

#include "platform/debug/Log.h"
#include "ui/panels/AlertPanel.h"
#include "ui/panels/ExitRequestPanel.h"
#include "ui/panels/LevelUpPanel.h"
#include "ui/panels/LogoutPanel.h"
#include "ui/panels/OpponentLeftPanel.h"
#include "ui/panels/RateRequestPanel.h"

namespace ui::panels {

using online::data::PanelRequest;
using ui::gpu::TextContent;

namespace {

constexpr const char* MODULE = "PanelFactory";

std::string textField(const nlohmann::json& descriptor, const char* name,
                      const std::string& fallback = "") {
    auto found = descriptor.find(name);
    return found != descriptor.end() && found->is_string() ? found->get<std::string>() : fallback;
}

TextContent specField(const nlohmann::json& descriptor, const char* name) {
    auto found = descriptor.find(name);
    return found != descriptor.end() ? TextContent::fromJson(*found) : TextContent::plain("");
}

std::string firstButton(const nlohmann::json& descriptor) {
    auto found = descriptor.find("buttons");
    if (found != descriptor.end() && found->is_array() && !found->empty() &&
        found->front().is_string()) {
        return found->front().get<std::string>();
    }
    return textField(descriptor, "button");
}

std::map<std::string, PanelFactory::Maker>& makers() {
    static std::map<std::string, PanelFactory::Maker> table = {
        {"AlertPanel",
         [](const PanelRequest& request) -> std::shared_ptr<Panel> {
             const nlohmann::json& d = request.descriptor;
             return std::make_shared<AlertPanel>(
                 specField(d, "title"), specField(d, "message"), firstButton(d),
                 request.closeCallback, request.buttonCallback, textField(d, "design", "alert"),
                 textField(d, "closeKey"));
         }},
        {"ConnectionLostPanel",
         [](const PanelRequest& request) -> std::shared_ptr<Panel> {
             const nlohmann::json& d = request.descriptor;
             return std::make_shared<ConnectionLostPanel>(
                 specField(d, "title"), specField(d, "message"), firstButton(d),
                 request.closeCallback, request.buttonCallback);
         }},
        {"OpponentLeftPanel",
         [](const PanelRequest& request) -> std::shared_ptr<Panel> {
             const nlohmann::json& d = request.descriptor;
             return std::make_shared<OpponentLeftPanel>(specField(d, "title"),
                                                        specField(d, "message"),
                                                        textField(d, "design", "opponentLeft"));
         }},
        {"ExitRequestPanel",
         [](const PanelRequest& request) -> std::shared_ptr<Panel> {
             return std::make_shared<ExitRequestPanel>(request.buttonCallback,
                                                       request.closeCallback);
         }},
        {"LevelUpPanel",
         [](const PanelRequest& request) -> std::shared_ptr<Panel> {
             const nlohmann::json& d = request.descriptor;
             return std::make_shared<LevelUpPanel>(specField(d, "title"), specField(d, "message"),
                                                   firstButton(d), request.closeCallback,
                                                   request.buttonCallback);
         }},
        {"RateRequestPanel",
         [](const PanelRequest& request) -> std::shared_ptr<Panel> {
             return std::make_shared<RateRequestPanel>(request.buttonCallback);
         }},
        {"LogoutPanel",
         [](const PanelRequest& request) -> std::shared_ptr<Panel> {
             return std::make_shared<LogoutPanel>(request.buttonCallback);
         }},
    };
    return table;
}

}  // namespace

void PanelFactory::registerPanel(const std::string& className, Maker maker) {
    makers()[className] = std::move(maker);
}

void PanelFactory::unregisterPanel(const std::string& className) {
    makers().erase(className);
}

std::shared_ptr<Panel> PanelFactory::create(const PanelRequest& request) {
    if (!request.descriptor.is_object()) {
        platform::debug::Log::warn(MODULE, "a panel request without a descriptor object");
        return nullptr;
    }
    const std::string name = request.panel();
    auto found = makers().find(name);
    if (found == makers().end()) {
        platform::debug::Log::warn(MODULE, "no panel class \"" + name + "\" is known");
        return nullptr;
    }
    return found->second(request);
}

}  // namespace ui::panels
