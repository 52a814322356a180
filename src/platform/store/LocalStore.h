// The local persistent objects: named JSON objects, each one row of a single
// SQLite file. A save is one transaction, so after a crash every object is
// either its previous or its new content, never a mixture. An object that is
// missing or cannot be read back loads as an empty object.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/SqliteDatabase.h"

namespace platform::store {

class LocalStore {
public:
    static constexpr std::size_t MAX_OBJECT_BYTES = 8 * 1024 * 1024;

    // Opens or creates the file; a damaged file is moved aside first. When the
    // file cannot be used at all the store lives in memory for this run.
    static std::unique_ptr<LocalStore> openFile(const std::filesystem::path& file);
    static std::unique_ptr<LocalStore> openInMemory();

    nlohmann::json load(std::string_view name);
    // Replaces the object's row; false (and logged) when it was not written.
    bool save(std::string_view name, const nlohmann::json& object);

    bool persistent() const { return !database_->inMemory(); }
    const std::optional<std::filesystem::path>& movedAside() const {
        return database_->movedAside();
    }

private:
    explicit LocalStore(std::unique_ptr<SqliteDatabase> database);

    std::unique_ptr<SqliteDatabase> database_;
};

}  // namespace platform::store
