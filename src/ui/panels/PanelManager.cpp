/*
 * Decides which panels are open, which wait and when the next may come. A request to open is
 * checked against the registry and the panel is then placed on a layer, queued or dropped. A
 * removal marks names as pending and starts each way out; the panel's notice comes back through
 * removed, and once no name is pending, releaseNext sends a stored event or requests the head of
 * the queue. Dispatched events can lead back here, so the lists are changed before an event goes
 * out.
 */
#include "ui/panels/PanelManager.h"

#include <algorithm>

#include "frame/core/DisplayLayers.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/debug/Log.h"
#include "platform/gpu/Container.h"

namespace ui::panels {

using frame::core::events::UIEvent;

namespace {
constexpr const char* MODULE = "PanelManager";
}

std::shared_ptr<Panel> PanelManager::registered(const std::string& name) const {
    return views_.getView<Panel>(name);
}

void PanelManager::open(std::vector<std::shared_ptr<Panel>>& panels) {
    // Every check uses the registry as it was when the request came, so a
    // panel opened earlier in this request is not seen by later ones.
    const platform::mvc::ViewRegistry::Snapshot snapshot = views_.getViews();
    auto inSnapshot = [&snapshot](const std::string& name) {
        auto found = snapshot.find(name);
        return found != snapshot.end() && found->second.is<Panel>();
    };
    // Iterates over a copy, because panels is cleared inside the loop and a nested request could
    // change it.
    for (const std::shared_ptr<Panel>& panel : std::vector<std::shared_ptr<Panel>>(panels)) {
        if (!panel) {
            continue;
        }
        int count = 0;
        for (const auto& [name, handle] : snapshot) {
            // Static panels do not count: with only a static one open, count is 0 and a panel that
            // may not cascade still opens.
            if (auto live = handle.as<Panel>(); live && !live->isStatic) {
                ++count;
            }
        }
        const std::string name = panel->pname();
        // The new panel waits while the open one of its class is asked to go; the rest of the
        // request is dropped.
        if (panel->isOverEverything && inSnapshot(name)) {
            addToQueue(panel);
            panels.clear();
            UIEvent removal = UIEvent::withNames(UIEvent::REMOVE_PANEL, {name});
            core_.dispatchEvent(removal);
            return;
        }
        if (inSnapshot(name) || (!panel->isCascadeAllowed && count > 0)) {
            if (panel->isQueueAllowed) {
                addToQueue(panel);
            }
            continue;
        }
        // This also meets the second of two panels of one class in the same request, and queues it
        // whatever isQueueAllowed says.
        if (views_.hasView(name)) {
            // Opened meanwhile by a nested request: wait for it to go.
            addToQueue(panel);
            continue;
        }
        // Registered before it is placed, so that code run by the stage step already finds it
        // under its name.
        views_.addView<Panel>(name, panel);
        place(panel);
        UIEvent added = UIEvent::withNames(UIEvent::ON_PANEL_ADDED, {name});
        core_.dispatchEvent(added);
    }
    panels.clear();
    checkVisible();
}

void PanelManager::addToQueue(std::shared_ptr<Panel> panel) {
    auto& queue = model_.waitingQueue;
    if (std::find(queue.begin(), queue.end(), panel) != queue.end()) {
        return;
    }
    queue.push_back(std::move(panel));
    // The lowest priority value comes first, equal values in order of arrival: 1, 2 with a new 1
    // becomes 1, new 1, 2.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
}

void PanelManager::place(const std::shared_ptr<Panel>& panel) {
    using frame::core::DISPLAY_LAYERS;
    struct Rule {
        bool applies;
        size_t layer;
    };
    // The first rule that applies and whose classic layer is registered wins: a panel with both
    // isAlwaysOnTop and isHUD tries 3, then 1, then 0.
    const Rule rules[] = {
        {panel->isOverEverything, 4}, {panel->isAlwaysOnTop, 3}, {panel->isHUD, 1}, {true, 0}};
    for (const Rule& rule : rules) {
        if (!rule.applies) {
            continue;
        }
        const auto& layer = DISPLAY_LAYERS[rule.layer];
        auto classic = views_.getView<platform::classic::DisplayObjectContainer>(
            std::string(layer.classicName));
        if (!classic) {
            continue;
        }
        if (panel->dispatcher == nullptr) {
            panel->dispatcher = &core_;
        }
        panel->setName(panel->pname());
        // The GPU half first, so its views take their stage step before the
        // classic half builds the content.
        if (auto gpu = views_.getView<platform::gpu::Container>(std::string(layer.gpuName));
            gpu && panel->gpuView) {
            gpu->addChild(panel->gpuView);
        }
        classic->addChild(panel);
        return;
    }
    platform::debug::Log::warn(MODULE, panel->pname() + " has no layer to go to");
}

void PanelManager::remove(const std::vector<std::string>& names,
                          std::shared_ptr<platform::mvc::Event> afterCompleteEvent) {
    if (afterCompleteEvent) {
        model_.afterCompleteEvents.push_back(std::move(afterCompleteEvent));
    }
    auto& pending = model_.removingQueue;
    std::vector<std::pair<std::string, std::shared_ptr<Panel>>> appended;
    // Every name is marked pending before any panel starts to go. A panel without a transition can
    // send its notice at once; were A and B handled one by one, A's notice would find nothing
    // pending and release the next screen while B is still open.
    for (const std::string& name : names) {
        std::shared_ptr<Panel> panel = registered(name);
        if (!panel || std::find(pending.begin(), pending.end(), name) != pending.end()) {
            continue;
        }
        panel->setMouseEnabled(false);
        panel->setMouseChildren(false);
        pending.push_back(name);
        appended.emplace_back(name, panel);
    }
    // With nothing to wait for, the stored event goes out now, but the queue stays, since no panel
    // has closed.
    if (pending.empty() && !model_.afterCompleteEvents.empty()) {
        releaseNext(false);
    }
    for (const auto& [name, panel] : appended) {
        // An earlier removal in this loop may have taken the panel away or put another in its
        // place.
        if (registered(name) == panel) {
            panel->removePanel();
        }
    }
    checkVisible();
}

void PanelManager::removed(const std::shared_ptr<Panel>& panel) {
    if (!panel) {
        return;
    }
    const std::string name = panel->pname();
    // A late notice of a panel that drop-all took away must not close a newer
    // panel of the same class, nor release what waits for that one.
    if (registered(name) != panel) {
        platform::debug::Log::debug(MODULE, "notice of " + name + " that is no longer open");
        checkVisible();
        return;
    }
    auto& pending = model_.removingQueue;
    pending.erase(std::remove(pending.begin(), pending.end(), name), pending.end());
    views_.removeView(name);
    if (pending.empty()) {
        releaseNext(true);
    }
    checkVisible();
}

// Releases at most one thing per call, events before panels: with one of each waiting, the panel
// stays for a later release.
void PanelManager::releaseNext(bool queueToo) {
    if (!model_.afterCompleteEvents.empty()) {
        std::shared_ptr<platform::mvc::Event> next = model_.afterCompleteEvents.front();
        model_.afterCompleteEvents.erase(model_.afterCompleteEvents.begin());
        core_.dispatchEvent(*next);
        return;
    }
    if (queueToo && !model_.waitingQueue.empty()) {
        // Taken off before it is requested, so a nested release cannot open
        // the same head a second time.
        std::shared_ptr<Panel> head = model_.waitingQueue.front();
        model_.waitingQueue.erase(model_.waitingQueue.begin());
        UIEvent request = UIEvent::withPanels(UIEvent::ADD_PANEL, {head});
        core_.dispatchEvent(request);
    }
}

void PanelManager::removeAll() {
    // Every list goes too: a name whose notice never comes would otherwise
    // hold back every later screen.
    model_.waitingQueue.clear();
    model_.removingQueue.clear();
    model_.afterCompleteEvents.clear();
    for (const auto& [name, handle] : views_.getViews()) {
        std::shared_ptr<Panel> panel = handle.as<Panel>();
        if (!panel) {
            continue;
        }
        // A panel on the stage is cut off without a transition. One with no parent goes through
        // removePanel, whose notice may already have unregistered it, hence the check below.
        if (panel->parent() != nullptr) {
            panel->removeFromParent();
        } else {
            panel->removePanel();
        }
        if (registered(name) == panel) {
            views_.removeView(name);
        }
    }
    checkVisible();
}

// An alert in topContainer shows only while it is the last child: of alerts A and B, A is hidden
// and B shown. A panel that is no alert keeps its own state but still hides the alerts under it.
void PanelManager::checkVisible() {
    auto top = views_.getView<platform::classic::DisplayObjectContainer>("topContainer");
    if (!top) {
        return;
    }
    const auto children = top->children();
    for (size_t i = 0; i < children.size(); ++i) {
        auto* panel = dynamic_cast<Panel*>(children[i].get());
        if (panel != nullptr && panel->isAlert()) {
            panel->setShow(i + 1 == children.size());
        }
    }
}

}  // namespace ui::panels
