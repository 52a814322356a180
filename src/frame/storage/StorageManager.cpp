/*
 * Keeps one JSON object in memory, loaded at construction, and writes it back whole at each flush.
 * The typed setters change its top-level keys and flush at once, while changes made through data()
 * or a user record wait for the next flush. Credentials take a separate path: they collect in a
 * pending map, and a flush first moves those found in user records there, then writes the pending
 * ones and last saves the object. Without a name or an object store, everything stays in memory.
 */
#include "frame/storage/StorageManager.h"

#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"

namespace frame::storage {
namespace {

using platform::codec::Convert;
using platform::debug::Log;
using platform::store::CredentialStore;
using platform::store::LocalStore;

constexpr const char* MODULE = "storage";

// These are the key names in the saved object, so renaming one makes values already stored under
// the old name unreachable.
constexpr const char* ACTIVE_USER = "activeUser";
constexpr const char* USERS = "users";
constexpr const char* IS_REGISTERED_GUEST = "isRegisteredGuest";
constexpr const char* IS_RATE = "isRate";
constexpr const char* DATA_REV = "dataRev";
constexpr const char* GAME_DATA = "gameData";
constexpr const char* GATEWAYS = "gateways";

// Looks a key up without creating it, as operator[] on a non-const object would. The pointer leads
// into the object itself and must not be kept after the key is erased.
const nlohmann::json* find(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace

// Read each time no active user is stored, so a later change does not affect an id that was
// already written.
std::string StorageManager::UNIDENTIFIED_ACCOUNT = "unidentified";

StorageManager::StorageManager(std::string name, std::shared_ptr<LocalStore> objects,
                               std::shared_ptr<CredentialStore> credentials)
    : name_(std::move(name)), objects_(std::move(objects)), credentials_(std::move(credentials)) {
    if (persistent()) {
        data_ = objects_->load(name_);
        // Credentials that an older build left in the plain records move to
        // the credential store with the next flush.
        takeCredentialsOutOfRecords();
    }
}

// The name is copied and not moved into the delegated call, because the other arguments still test
// it and their order of evaluation is unspecified.
StorageManager::StorageManager(std::string name, const std::filesystem::path& dataDirectory)
    : StorageManager(
          name,
          name.empty()
              ? nullptr
              : std::shared_ptr<LocalStore>(LocalStore::openFile(dataDirectory / OBJECTS_FILE)),
          name.empty() ? nullptr
                       : std::shared_ptr<CredentialStore>(
                             CredentialStore::openFile(dataDirectory / CREDENTIALS_FILE))) {}

void StorageManager::flushData() {
    if (flushingSuspended_ || !persistent()) {
        return;
    }
    // Callers may have put credentials into a record through data() since the last flush, so
    // records are searched again before the object is saved.
    takeCredentialsOutOfRecords();
    writePendingCredentials();
    objects_->save(name_, data_);
}

void StorageManager::setIsFlushingSuspended(bool suspended) {
    // The flag must change before the flush, which returns early while it is set. Suspensions do
    // not nest: one call with false ends them.
    flushingSuspended_ = suspended;
    if (!suspended) {
        flushData();
    }
}

// On an empty store one call flushes three times: for the default active user, for the users
// object and for the new record. The reference leads into data_, so changes made through it need a
// flush by the caller.
nlohmann::json& StorageManager::getUserData() {
    const std::string user = activeUser();
    nlohmann::json& users = data_[USERS];
    if (!users.is_object()) {
        users = nlohmann::json::object();
        flushData();
    }
    auto record = users.find(user);
    // A record that is not an object is replaced by an empty one, and its old value is lost.
    if (record == users.end() || !record->is_object()) {
        users[user] = nlohmann::json::object();
        flushData();
    }
    return users[user];
}

std::string StorageManager::activeUser() {
    const nlohmann::json* stored = find(data_, ACTIVE_USER);
    if (stored == nullptr || !stored->is_string()) {
        storeAndFlush(ACTIVE_USER, UNIDENTIFIED_ACCOUNT);
        return UNIDENTIFIED_ACCOUNT;
    }
    return stored->get<std::string>();
}

void StorageManager::setActiveUser(const std::string& userId) {
    const nlohmann::json* stored = find(data_, ACTIVE_USER);
    // A stored value of another type also compares unequal and is overwritten. An unchanged id
    // causes no flush.
    if (stored == nullptr || *stored != userId) {
        storeAndFlush(ACTIVE_USER, userId);
    }
}

bool StorageManager::isRegisteredGuest() {
    const nlohmann::json* stored = find(data_, IS_REGISTERED_GUEST);
    if (stored == nullptr || !stored->is_boolean()) {
        storeAndFlush(IS_REGISTERED_GUEST, false);
        return false;
    }
    return stored->get<bool>();
}

void StorageManager::setIsRegisteredGuest(bool registered) {
    const nlohmann::json* stored = find(data_, IS_REGISTERED_GUEST);
    if (stored == nullptr || *stored != registered) {
        storeAndFlush(IS_REGISTERED_GUEST, registered);
    }
}

bool StorageManager::isRate() {
    const nlohmann::json* stored = find(data_, IS_RATE);
    if (stored != nullptr && *stored == true) {
        return true;
    }
    storeAndFlush(IS_RATE, false);
    return false;
}

void StorageManager::setIsRate(bool rated) {
    const nlohmann::json* stored = find(data_, IS_RATE);
    if (stored == nullptr || *stored != rated) {
        storeAndFlush(IS_RATE, rated);
    }
}

// Reads without storing a default, unlike activeUser, which lets it stay const. The value may have
// been written through data() as something other than text, hence the conversion.
std::optional<std::string> StorageManager::soDataRev() const {
    const nlohmann::json* stored = find(data_, DATA_REV);
    return stored == nullptr ? std::nullopt : Convert::toText(*stored);
}

void StorageManager::setSoDataRev(const std::string& revision) {
    const nlohmann::json* stored = find(data_, DATA_REV);
    if (stored == nullptr || *stored != revision) {
        storeAndFlush(DATA_REV, revision);
    }
}

nlohmann::json StorageManager::soGameData() const {
    const nlohmann::json* stored = find(data_, GAME_DATA);
    return stored == nullptr ? nlohmann::json() : *stored;
}

void StorageManager::setSoGameData(const nlohmann::json& gameData) {
    // A missing key reads as null, so setting null on an empty store writes nothing. The
    // comparison covers the whole content.
    if (soGameData() != gameData) {
        storeAndFlush(GAME_DATA, gameData);
    }
}

std::optional<std::vector<std::string>> StorageManager::soGateways() const {
    const nlohmann::json* stored = find(data_, GATEWAYS);
    if (stored == nullptr || !stored->is_array()) {
        return std::nullopt;
    }
    return Convert::texts(*stored);
}

void StorageManager::setSoGateways(const std::vector<std::string>& gateways) {
    // There is no comparison with the stored list, so an unchanged list is flushed too.
    storeAndFlush(GATEWAYS, gateways);
}

std::optional<std::string> StorageManager::getUserCredential(const std::string& key) {
    return getUserCredential(activeUser(), key);
}

std::optional<std::string> StorageManager::getUserCredential(const std::string& userId,
                                                             const std::string& key) {
    // A pending write wins over the credential store, so a change can be read back before the
    // flush. A pending nullopt is returned as it is, which hides a credential that the store still
    // holds. When nothing is persistent, this map is the only place credentials live.
    auto pending = pendingCredentials_.find({userId, key});
    if (pending != pendingCredentials_.end()) {
        return pending->second;
    }
    if (!persistent() || credentials_ == nullptr) {
        return std::nullopt;
    }
    return credentials_->get(userId, key);
}

void StorageManager::setUserCredential(const std::string& key, std::optional<std::string> value) {
    setUserCredential(activeUser(), key, std::move(value));
}

void StorageManager::setUserCredential(const std::string& userId, const std::string& key,
                                       std::optional<std::string> value) {
    // Nothing is flushed here, and a second change to the same user and key replaces the first.
    pendingCredentials_[{userId, key}] = std::move(value);
}

void StorageManager::storeAndFlush(const char* key, nlohmann::json value) {
    data_[key] = std::move(value);
    flushData();
}

void StorageManager::takeCredentialsOutOfRecords() {
    auto users = data_.find(USERS);
    if (users == data_.end() || !users->is_object()) {
        return;
    }
    for (auto& [userId, record] : users->items()) {
        if (!record.is_object()) {
            continue;
        }
        for (const char* key : {PASSWORD, TOKEN}) {
            auto found = record.find(key);
            if (found == record.end()) {
                continue;
            }
            Log::warn(MODULE, std::string("credential '") + key +
                                  "' found in a plain user record; moved to the credential store");
            // The value from the record replaces a pending write for the same user and key. A
            // value that is not a string becomes nullopt and so removes the stored credential.
            pendingCredentials_[{userId, key}] =
                found->is_string() ? std::optional<std::string>(found->get<std::string>())
                                   : std::nullopt;
            // This erases from the inner record, so the loop over the users stays valid.
            record.erase(found);
        }
    }
}

void StorageManager::writePendingCredentials() {
    if (credentials_ == nullptr) {
        return;
    }
    // The loop header has no increment because the last statement of the body moves on, by erase
    // or by next. The names userId and key refer into the entry and must not be used after it is
    // erased.
    for (auto entry = pendingCredentials_.begin(); entry != pendingCredentials_.end();) {
        const auto& [userId, key] = entry->first;
        const bool written = entry->second ? credentials_->set(userId, key, *entry->second)
                                           : credentials_->remove(userId, key);
        // A failed write stays pending and is tried again at the next flush.
        entry = written ? pendingCredentials_.erase(entry) : std::next(entry);
    }
}

}  // namespace frame::storage
