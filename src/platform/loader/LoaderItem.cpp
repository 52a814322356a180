/*
 * Holds one item's listeners and calls those registered for a notice, in the order they were
 * added, while BulkLoader changes the item's state.
 */
#include "platform/loader/LoaderItem.h"

#include <algorithm>

namespace platform::loader {

LoaderItem::LoaderItem(std::string name, std::string url, ItemSettings settings,
                       std::uint64_t order)
    : name_(std::move(name)),
      url_(std::move(url)),
      settings_(settings),
      type_(settings.type),
      order_(order) {
    settings_.maxTries = std::max(settings_.maxTries, 1);
}

LoaderItem::ListenerId LoaderItem::addListener(Notice notice, Listener listener) {
    ListenerId id = nextListener_++;
    listeners_.emplace(id, Entry{notice, std::move(listener)});
    return id;
}

void LoaderItem::removeListener(ListenerId id) {
    listeners_.erase(id);
}

void LoaderItem::notify(Notice notice) {
    std::vector<ListenerId> ids;
    for (const auto& [id, entry] : listeners_) {
        if (entry.notice == notice) {
            ids.push_back(id);
        }
    }
    // Only ids collected beforehand are visited, so a listener added during the call misses this
    // notice.
    for (ListenerId id : ids) {
        // A listener may remove others, or the item may be destroyed.
        auto found = listeners_.find(id);
        if (found == listeners_.end() || status_ == ItemStatus::Destroyed) {
            continue;
        }
        // Called through a copy, because a listener that removes itself erases the entry its
        // function is stored in.
        Listener listener = found->second.listener;
        listener(*this);
    }
}

}  // namespace platform::loader
