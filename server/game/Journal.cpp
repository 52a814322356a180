/*
 * Holds requests in a bounded queue: new entries join at the back, and once it is full each one
 * pushes out the oldest at the front.
 */
#include "server/game/Journal.h"

#include <algorithm>

namespace server::game {

nlohmann::json JournalEntry::toJson() const {
    return {{"connection", connection},
            {"user", user},
            {"kind", kind},
            {"command", command},
            {"params", params}};
}

void Journal::add(JournalEntry entry) {
    // Room is made before the push, so the size never passes CAPACITY.
    if (entries_.size() == CAPACITY) {
        entries_.pop_front();
    }
    entries_.push_back(std::move(entry));
}

std::size_t Journal::count(const std::string& command) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [&command](const JournalEntry& entry) { return entry.command == command; }));
}

}  // namespace server::game
