// The requests the game server received, oldest first, for tests to read.
// Passwords are never recorded.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

namespace server::game {

struct JournalEntry {
    std::uint64_t connection = 0;
    std::string user;     // login name, empty before login
    std::string kind;     // wire kind
    std::string command;  // extension command, when there is one
    nlohmann::json params;

    nlohmann::json toJson() const;
};

class Journal {
public:
    // Only the newest entries are kept, so a long run does not grow without end.
    static constexpr std::size_t CAPACITY = 10'000;

    void add(JournalEntry entry);
    const std::deque<JournalEntry>& entries() const { return entries_; }
    std::size_t count(const std::string& command) const;
    void clear() { entries_.clear(); }

private:
    std::deque<JournalEntry> entries_;
};

}  // namespace server::game
