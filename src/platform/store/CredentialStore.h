// Protected credentials (access tokens, service passwords) by user id and key
// name, in an SQLite file of their own that only the owner may read (file
// 0600, folder 0700). Values are never logged; failures name the key only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/SqliteDatabase.h"

namespace platform::store {

class CredentialStore {
public:
    static std::unique_ptr<CredentialStore> openFile(const std::filesystem::path& file);
    static std::unique_ptr<CredentialStore> openInMemory();

    std::optional<std::string> get(std::string_view userId, std::string_view key);
    bool set(std::string_view userId, std::string_view key, std::string_view value);
    bool remove(std::string_view userId, std::string_view key);

    bool persistent() const { return !database_->inMemory(); }

private:
    explicit CredentialStore(std::unique_ptr<SqliteDatabase> database);

    std::unique_ptr<SqliteDatabase> database_;
};

}  // namespace platform::store
