/*
 * Keeps two tables, panel class to maker and sub-view class to host panel, and answers from them.
 * create finds the maker for the descriptor's class and calls it, while builds joins both tables
 * for a yes or no. The tables are shared by the whole process and take no lock, so calls must not
 * overlap between threads.
 */
#include "ui/panels/PanelFactory.h"

#include <map>

#include "platform/debug/Log.h"

namespace ui::panels {

using frame::core::events::PanelRequest;

namespace {

constexpr const char* MODULE = "PanelFactory";

// A function-local static is built on first use, so a registration during another file's static
// initialization finds the table ready.
std::map<std::string, PanelFactory::Maker>& makers() {
    static std::map<std::string, PanelFactory::Maker> table;
    return table;
}

std::map<std::string, std::string>& subViewHosts() {
    static std::map<std::string, std::string> table;
    return table;
}

}  // namespace

void PanelFactory::registerPanel(const std::string& className, Maker maker) {
    makers()[className] = std::move(maker);
}

void PanelFactory::unregisterPanel(const std::string& className) {
    makers().erase(className);
}

bool PanelFactory::has(const std::string& className) {
    return makers().count(className) != 0;
}

std::vector<std::string> PanelFactory::classNames() {
    std::vector<std::string> names;
    for (const auto& entry : makers()) {
        names.push_back(entry.first);
    }
    return names;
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
    // The maker's result is passed on as it is, so nullptr can also come from here, without a log
    // line.
    return found->second(request);
}

void PanelFactory::registerSubView(const std::string& viewClass, const std::string& hostPanel) {
    subViewHosts()[viewClass] = hostPanel;
}

void PanelFactory::unregisterSubView(const std::string& viewClass) {
    subViewHosts().erase(viewClass);
}

std::string PanelFactory::hostOf(const std::string& viewClass) {
    auto found = subViewHosts().find(viewClass);
    return found != subViewHosts().end() ? found->second : std::string();
}

std::vector<std::string> PanelFactory::subViewNames() {
    std::vector<std::string> names;
    for (const auto& entry : subViewHosts()) {
        names.push_back(entry.first);
    }
    return names;
}

bool PanelFactory::builds(const std::string& className) {
    if (has(className)) {
        return true;
    }
    // Looks one step deep: if view A names host B, B itself needs a maker; a B that is only a
    // sub-view gives false.
    const std::string host = hostOf(className);
    return !host.empty() && has(host);
}

}  // namespace ui::panels
