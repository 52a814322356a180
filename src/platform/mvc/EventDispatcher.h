// Listeners by event type string. They run by priority (higher first), then in
// the order they subscribed. The set of listeners is fixed when a dispatch
// begins: one added during the dispatch misses it, one removed during it still
// receives it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bind/Subscription.h"
#include "platform/mvc/Event.h"

namespace platform::mvc {

using Listener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

class EventDispatcher {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(const std::string& type, Listener listener, int priority = 0);
    void removeEventListener(const std::string& type, ListenerId id);
    bool hasEventListener(const std::string& type) const;
    size_t listenerCount(const std::string& type) const;

    // addEventListener with a handle that removes the listener when it ends.
    [[nodiscard]] bind::Subscription listen(const std::string& type, Listener listener,
                                            int priority = 0);

    // Runs the listeners of the event's type; returns false when one stopped it.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

protected:
    // Runs the listeners only, without what a subclass adds to dispatching.
    bool notifyListeners(Event& event);

private:
    struct Entry {
        ListenerId id;
        int priority;
        Listener listener;
    };
    struct Table {
        std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> byType;
    };
    std::shared_ptr<Table> table_;
    ListenerId nextId_ = 1;
};

}  // namespace platform::mvc
