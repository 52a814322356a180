// Writes of the boards as one unit, inside a batch of the player store or on
// their own: released, they stay; left unreleased (a failed step), they are
// rolled back when the savepoint goes.
#pragma once

#include <sqlite3.h>

#include <string>

namespace server::leaderboard {

class Savepoint {
public:
    // The name is one of the store's own constants, never outside input.
    Savepoint(sqlite3* database, const char* name) : database_(database), name_(name) {
        open_ = sqlite3_exec(database_, ("SAVEPOINT " + name_).c_str(), nullptr, nullptr,
                             nullptr) == SQLITE_OK;
    }
    ~Savepoint() {
        if (open_) {
            sqlite3_exec(database_, ("ROLLBACK TO " + name_).c_str(), nullptr, nullptr, nullptr);
            sqlite3_exec(database_, ("RELEASE " + name_).c_str(), nullptr, nullptr, nullptr);
        }
    }
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    bool open() const { return open_; }
    bool release() {
        if (!open_ || sqlite3_exec(database_, ("RELEASE " + name_).c_str(), nullptr, nullptr,
                                   nullptr) != SQLITE_OK) {
            return false;
        }
        open_ = false;
        return true;
    }

private:
    sqlite3* database_;
    std::string name_;
    bool open_ = false;
};

}  // namespace server::leaderboard
