// The panel manager's state: panels waiting to show, panels whose removal
// runs, and events to dispatch once the removals are over. Plain lists that
// announce nothing; the panel manager owns their meaning.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::mvc {
class Event;
class EventDispatcher;
}  // namespace platform::mvc
namespace ui::panels {
class Panel;
}

namespace frame::models {

class UIModel {
public:
    explicit UIModel(platform::mvc::EventDispatcher* dispatcher = nullptr,
                     std::string name = "UIModel")
        : dispatcher_(dispatcher), name_(std::move(name)) {}
    UIModel(const UIModel&) = delete;
    UIModel& operator=(const UIModel&) = delete;

    platform::mvc::EventDispatcher* dispatcher() const { return dispatcher_; }
    const std::string& name() const { return name_; }

    // Sorted by the panels' priority.
    std::vector<std::shared_ptr<ui::panels::Panel>> waitingQueue;
    // Registry names of panels whose out-transition runs.
    std::vector<std::string> removingQueue;
    std::vector<std::shared_ptr<platform::mvc::Event>> afterCompleteEvents;

private:
    platform::mvc::EventDispatcher* dispatcher_;
    std::string name_;
};

}  // namespace frame::models
