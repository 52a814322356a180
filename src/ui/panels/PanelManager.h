// The panel manager's steps, shared by AddPanelCommand and RemovePanelCommand:
// opening, queueing and placing panels by their flags, removal requests with
// their follow-up events, removal notices, drop-all and the alert
// visibility pass. Its state lives in UIModel; panels and layer containers
// live in the view registry (classic layers as DisplayObjectContainer, GPU
// layers as platform::gpu::Container).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/core/events/UIEvent.h"
#include "frame/models/UIModel.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/ViewRegistry.h"
#include "ui/panels/Panel.h"

namespace ui::panels {

class PanelManager {
public:
    PanelManager(frame::models::UIModel& model, platform::mvc::ViewRegistry& views,
                 platform::mvc::EventDispatcher& core)
        : model_(model), views_(views), core_(core) {}

    void open(std::vector<std::shared_ptr<Panel>>& panels);
    void remove(const std::vector<std::string>& names,
                std::shared_ptr<platform::mvc::Event> afterCompleteEvent);
    void removed(const std::shared_ptr<Panel>& panel);
    void removeAll();
    void checkVisible();

    // The panel registered under the name, or nullptr.
    std::shared_ptr<Panel> registered(const std::string& name) const;

private:
    void addToQueue(std::shared_ptr<Panel> panel);
    void place(const std::shared_ptr<Panel>& panel);
    // Releases the oldest follow-up, else the head of the waiting queue.
    void releaseNext(bool queueToo);

    frame::models::UIModel& model_;
    platform::mvc::ViewRegistry& views_;
    platform::mvc::EventDispatcher& core_;
};

}  // namespace ui::panels
