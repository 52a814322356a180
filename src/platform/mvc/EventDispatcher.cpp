/*
 * Keeps listeners per event type in a list sorted by descending priority and calls them in that
 * order. The lists live in a shared table, so a subscription from listen() can refer to it weakly.
 * Dispatch walks a copy of the list, which lets listeners subscribe and unsubscribe while it runs.
 */
#include "platform/mvc/EventDispatcher.h"

#include <algorithm>

namespace platform::mvc {

EventDispatcher::EventDispatcher() : table_(std::make_shared<Table>()) {}

EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                             int priority) {
    auto& list = table_->byType[type];
    auto entry = std::make_shared<Entry>(Entry{nextId_++, priority, std::move(listener)});
    // After every entry of the same or a higher priority: subscription order
    // breaks ties.
    auto at = std::find_if(list.begin(), list.end(),
                           [priority](const auto& e) { return e->priority < priority; });
    // Adding priority 5 to a list of 5, 0 stops at the 0 and gives 5, 5, 0 with the new entry
    // second.
    list.insert(at, entry);
    return entry->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto found = table_->byType.find(type);
    if (found == table_->byType.end()) {
        return;
    }
    std::erase_if(found->second, [id](const auto& e) { return e->id == id; });
    if (found->second.empty()) {
        table_->byType.erase(found);
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    // Goes by the count, not by the presence of a list, because a subscription from listen() can
    // leave an empty list behind.
    return listenerCount(type) > 0;
}

size_t EventDispatcher::listenerCount(const std::string& type) const {
    auto found = table_->byType.find(type);
    return found == table_->byType.end() ? 0 : found->second.size();
}

bind::Subscription EventDispatcher::listen(const std::string& type, Listener listener,
                                           int priority) {
    ListenerId id = addEventListener(type, std::move(listener), priority);
    // The weak pointer lets the subscription outlive the dispatcher; once the table is gone,
    // removal does nothing.
    std::weak_ptr<Table> weak = table_;
    return bind::Subscription([weak, type, id] {
        if (auto table = weak.lock()) {
            auto found = table->byType.find(type);
            if (found != table->byType.end()) {
                std::erase_if(found->second, [id](const auto& e) { return e->id == id; });
            }
        }
    });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    return notifyListeners(event);
}

bool EventDispatcher::notifyListeners(Event& event) {
    auto found = table_->byType.find(event.type());
    if (found == table_->byType.end()) {
        return !event.isPropagationStopped();
    }
    // The snapshot keeps the entries alive even when a listener removes
    // itself or others during this dispatch.
    std::vector<std::shared_ptr<Entry>> snapshot = found->second;
    // A listener added during this dispatch waits for the next one, and one removed during it is
    // still called.
    for (const auto& entry : snapshot) {
        entry->listener(event);
        // stopPropagation() alone does not end the loop: the remaining listeners still run, and
        // only the return value becomes false.
        if (event.isImmediatePropagationStopped()) {
            break;
        }
    }
    return !event.isPropagationStopped();
}

}  // namespace platform::mvc
