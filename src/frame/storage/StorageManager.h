// The framework's local persistent store: one JSON object kept between runs,
// with typed accessors for the keys the start-up chain and the account use and
// a record per user that has been active on the device. The user's services
// password and access token go to the protected credential store, never into
// the plain record.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/CredentialStore.h"
#include "platform/store/LocalStore.h"

namespace frame::storage {

class StorageManager {
public:
    // The default active user; the settings set it once at start.
    static std::string UNIDENTIFIED_ACCOUNT;

    // Credential key names of a user's record.
    static constexpr const char* PASSWORD = "password";
    static constexpr const char* TOKEN = "token";

    // Files below the data directory.
    static constexpr const char* OBJECTS_FILE = "local_objects.db";
    static constexpr const char* CREDENTIALS_FILE = "private/credentials.db";

    // Opens the object `name` in `objects` and keeps credentials in
    // `credentials`. An empty name keeps everything in memory for this run and
    // makes flushing do nothing; the stores may then be null.
    StorageManager(std::string name, std::shared_ptr<platform::store::LocalStore> objects,
                   std::shared_ptr<platform::store::CredentialStore> credentials);
    // Opens both stores below `dataDirectory` (see the file names above).
    StorageManager(std::string name, const std::filesystem::path& dataDirectory);

    StorageManager(const StorageManager&) = delete;
    StorageManager& operator=(const StorageManager&) = delete;

    // Callers read and write keys here directly and flush themselves.
    nlohmann::json& data() { return data_; }
    const nlohmann::json& data() const { return data_; }

    // Writes the store (and changed credentials) unless flushing is suspended.
    void flushData();

    bool isFlushingSuspended() const { return flushingSuspended_; }
    // Resuming (false) flushes once.
    void setIsFlushingSuspended(bool suspended);

    // The active user's record, created (and flushed) when missing.
    nlohmann::json& getUserData();
    nlohmann::json& userData() { return getUserData(); }

    std::string activeUser();
    void setActiveUser(const std::string& userId);

    bool isRegisteredGuest();
    void setIsRegisteredGuest(bool registered);

    bool isRate();
    void setIsRate(bool rated);

    std::optional<std::string> soDataRev() const;
    void setSoDataRev(const std::string& revision);

    // Null when nothing is stored.
    nlohmann::json soGameData() const;
    void setSoGameData(const nlohmann::json& gameData);

    std::optional<std::vector<std::string>> soGateways() const;
    void setSoGateways(const std::vector<std::string>& gateways);

    // Credentials of the active user (or of a given user id). Setting nullopt
    // removes the credential. Like every other write, a change reaches the
    // device at the next flush.
    std::optional<std::string> getUserCredential(const std::string& key);
    std::optional<std::string> getUserCredential(const std::string& userId, const std::string& key);
    void setUserCredential(const std::string& key, std::optional<std::string> value);
    void setUserCredential(const std::string& userId, const std::string& key,
                           std::optional<std::string> value);

    const std::string& name() const { return name_; }

private:
    bool persistent() const { return !name_.empty() && objects_ != nullptr; }
    void storeAndFlush(const char* key, nlohmann::json value);
    // Moves credential keys that were written into a plain record into the
    // pending credential writes.
    void takeCredentialsOutOfRecords();
    void writePendingCredentials();

    std::string name_;
    std::shared_ptr<platform::store::LocalStore> objects_;
    std::shared_ptr<platform::store::CredentialStore> credentials_;
    nlohmann::json data_ = nlohmann::json::object();
    bool flushingSuspended_ = false;
    // Credential writes not yet on the device, by (user id, key); nullopt
    // removes.
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> pendingCredentials_;
};

}  // namespace frame::storage
