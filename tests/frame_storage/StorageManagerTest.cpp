/*
 * Runs StorageManager on real files in a temporary folder. The manager keeps two stores: plain
 * JSON objects and, apart from them, credentials for each user. Changes live in memory until a
 * flush, so the tests read the object file through a second connection, which sees only what was
 * flushed. To detect a flush they plant a marker there: a flush writes the manager's own data over
 * the record and the marker is gone.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frame/storage/StorageManager.h"
#include "platform/debug/Log.h"
#include "platform_store/TempDir.h"

namespace frame::storage {
namespace {

using nlohmann::json;
using platform::debug::LogCapture;
using platform::store::CredentialStore;
using platform::store::LocalStore;
using test_support::TempDir;

const std::string NAME = "com.tarnwell.vm.mob.0001";

// A manager on files in a fresh folder, and a second connection to the same
// object file that sees what is on the device.
class StorageManagerTest : public testing::Test {
protected:
    // Each call makes a new manager on the same files, so destroying one and opening another
    // stands for a restart.
    std::unique_ptr<StorageManager> open() {
        return std::make_unique<StorageManager>(NAME, dir_.path());
    }
    json onDevice() { return device()->load(NAME); }
    // Writes a marker row behind the manager's back; it survives only while
    // the manager does not flush.
    void putMarker() { ASSERT_TRUE(device()->save(NAME, {{"marker", true}})); }
    // Saving replaces the whole record, and the manager's memory has no marker, so a missing
    // marker means that a flush took place. Plant it again after each flush.
    bool markerSurvived() { return onDevice().contains("marker"); }

    TempDir dir_;

private:
    LocalStore* device() {
        // Opened on first use and then kept, so a test that does not look at the device makes no
        // second connection.
        if (!device_) {
            device_ = LocalStore::openFile(dir_.path() / StorageManager::OBJECTS_FILE);
        }
        return device_.get();
    }
    // Declared after dir_ and so destroyed before it: the connection closes while the folder still
    // exists.
    std::unique_ptr<LocalStore> device_;
};

TEST_F(StorageManagerTest, FirstRunReadsDefaultsAndPutsThemOnTheDevice) {
    auto storage = open();
    EXPECT_EQ(storage->activeUser(), "unidentified");
    EXPECT_FALSE(storage->isRegisteredGuest());
    const json stored = onDevice();
    // The fallbacks here differ from the expected values, so a key missing on the device fails the
    // check and does not pass as a default.
    EXPECT_EQ(stored.value("activeUser", ""), "unidentified") << stored.dump();
    EXPECT_EQ(stored.value("isRegisteredGuest", true), false) << stored.dump();
}

TEST_F(StorageManagerTest, ValuesSurviveARestart) {
    {
        // The inner scope destroys the first manager, so the values below can come only from the
        // files.
        auto storage = open();
        storage->setActiveUser("g1");
        storage->setIsRegisteredGuest(true);
        storage->setSoDataRev("12|v1.9.41");
        storage->setSoGateways({"127.0.0.1:9933", "10.0.0.2:9933"});
        // data() hands out the live object. The manager cannot notice a write made through it, so
        // this needs the explicit flushData, unlike the setters.
        storage->data()["loc"] = "fr_FR";
        storage->flushData();
    }
    auto storage = open();
    EXPECT_EQ(storage->activeUser(), "g1");
    EXPECT_TRUE(storage->isRegisteredGuest());
    EXPECT_EQ(storage->soDataRev(), "12|v1.9.41");
    EXPECT_EQ(storage->soGateways(), (std::vector<std::string>{"127.0.0.1:9933", "10.0.0.2:9933"}));
    EXPECT_EQ(storage->data()["loc"], "fr_FR");
    // A value that was not stored reads as JSON null, not as an empty object.
    EXPECT_EQ(storage->soGameData(), json()) << "gameData was never written";
}

TEST_F(StorageManagerTest, SettersFlushOnlyWhenTheValueChanges) {
    auto storage = open();
    storage->setActiveUser("g1");
    storage->setIsRate(true);
    storage->setSoDataRev("1|v");
    storage->setSoGameData({{"a", 1}});

    // Planted after the first round of setters, whose own flushes would have wiped it.
    putMarker();
    storage->setActiveUser("g1");
    storage->setIsRate(true);
    storage->setSoDataRev("1|v");
    storage->setSoGameData({{"a", 1}});
    EXPECT_TRUE(storage->isRate());
    EXPECT_TRUE(markerSurvived()) << "storing an unchanged value wrote the store";

    storage->setActiveUser("g2");
    EXPECT_FALSE(markerSurvived()) << "a changed active user was not flushed";
    EXPECT_EQ(onDevice().value("activeUser", ""), "g2");
}

TEST_F(StorageManagerTest, GatewaysAreFlushedEvenWhenUnchanged) {
    auto storage = open();
    storage->setSoGateways({"h:1"});
    putMarker();
    // Unlike the setters in the test above, this one does not compare with the stored value first.
    storage->setSoGateways({"h:1"});
    EXPECT_FALSE(markerSurvived());
}

TEST_F(StorageManagerTest, RegisteredGuestIsStoredWhenNothingWasStoredEvenIfFalse) {
    auto storage = open();
    putMarker();
    // The setter tells an absent value from a stored false. The first call writes although the
    // value would read as false anyway; the second finds it stored and leaves the marker alone.
    storage->setIsRegisteredGuest(false);
    EXPECT_FALSE(markerSurvived());
    EXPECT_EQ(onDevice().value("isRegisteredGuest", true), false);
    putMarker();
    storage->setIsRegisteredGuest(false);
    EXPECT_TRUE(markerSurvived());
}

TEST_F(StorageManagerTest, ReadingIsRateWhileFalseFlushesOnEveryRead) {
    auto storage = open();
    // The second pass shows that the flush is not just the first storing of a default: it happens
    // again when false is already there.
    for (int read = 0; read < 2; ++read) {
        putMarker();
        EXPECT_FALSE(storage->isRate());
        EXPECT_FALSE(markerSurvived()) << "read " << read << " of a false isRate did not flush";
    }
    storage->setIsRate(true);
    putMarker();
    EXPECT_TRUE(storage->isRate());
    EXPECT_TRUE(markerSurvived()) << "reading a true isRate flushed";
}

TEST_F(StorageManagerTest, UserRecordIsCreatedAndFlushedOnFirstUse) {
    auto storage = open();
    storage->setActiveUser("g1");
    // Bound by reference, so the write to record below lands in the manager's own data and the
    // next request shows it.
    json& record = storage->userData();
    EXPECT_EQ(record, json::object());
    // No flushData was called: creating the record wrote it to the device.
    EXPECT_EQ(onDevice()["users"], (json{{"g1", json::object()}}));
    record["locale"] = "de";
    EXPECT_EQ(storage->getUserData()["locale"], "de") << "a second request gave another record";
}

TEST_F(StorageManagerTest, UserRecordAndCredentialsFollowTheActiveUser) {
    {
        auto storage = open();
        storage->setActiveUser("guest-1");
        storage->userData()["locale"] = "fr";
        storage->setUserCredential(StorageManager::PASSWORD, "pass-guest");
        storage->flushData();

        // From here userData and the credentials belong to fb-2. The record of guest-1 stays under
        // its own key in users.
        storage->setActiveUser("fb-2");
        storage->userData()["locale"] = "de";
        storage->setUserCredential(StorageManager::PASSWORD, "pass-fb");
        storage->setUserCredential(StorageManager::TOKEN, "token-fb");
        storage->flushData();
    }
    auto storage = open();
    EXPECT_EQ(storage->activeUser(), "fb-2");
    EXPECT_EQ(storage->userData()["locale"], "de");
    EXPECT_EQ(storage->getUserCredential(StorageManager::PASSWORD), "pass-fb");
    EXPECT_EQ(storage->getUserCredential(StorageManager::TOKEN), "token-fb");
    EXPECT_EQ(storage->data()["users"]["guest-1"]["locale"], "fr") << "the older record was lost";
    // guest-1 is no longer active, so its credentials are read through the overload that names the
    // user.
    EXPECT_EQ(storage->getUserCredential("guest-1", StorageManager::PASSWORD), "pass-guest");
    // guest-1 was not given a token, and the one of fb-2 must not show up in its place.
    EXPECT_EQ(storage->getUserCredential("guest-1", StorageManager::TOKEN), std::nullopt);
}

TEST_F(StorageManagerTest, CredentialsNeverReachThePlainStore) {
    // Created before the manager, so that anything logged while the stores open is captured too.
    LogCapture log;
    auto storage = open();
    storage->setActiveUser("g1");
    storage->setUserCredential(StorageManager::PASSWORD, "pass-on-api");
    // A writer that puts a credential straight into the record.
    storage->userData()["token"] = "token-in-record";
    // The flush moves the token out of the record into the credential store. The checks below find
    // neither its key nor its value in the plain file, yet getUserCredential returns it.
    storage->flushData();

    const std::string plain = onDevice().dump();
    EXPECT_EQ(plain.find("pass-on-api"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("token-in-record"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("\"token\""), std::string::npos) << plain;
    EXPECT_EQ(storage->getUserCredential(StorageManager::TOKEN), "token-in-record");
    EXPECT_FALSE(log.contains("token-in-record")) << "a credential value was logged";
    EXPECT_FALSE(log.contains("pass-on-api")) << "a credential value was logged";

    // Closes the first manager so that the token must come from the credential file, not from
    // memory.
    storage.reset();
    EXPECT_EQ(open()->getUserCredential("g1", StorageManager::TOKEN), "token-in-record");
}

TEST_F(StorageManagerTest, AbsentPasswordIsStoredAsAbsent) {
    auto storage = open();
    storage->setUserCredential(StorageManager::PASSWORD, "p");
    // Puts the password on the device first, so the second flush has something to remove.
    storage->flushData();
    storage->setUserCredential(StorageManager::PASSWORD, std::nullopt);
    storage->flushData();
    storage.reset();
    EXPECT_EQ(open()->getUserCredential(StorageManager::PASSWORD), std::nullopt);
}

TEST_F(StorageManagerTest, SuspendedFlushingKeepsChangesInMemoryUntilResumed) {
    auto storage = open();
    storage->setActiveUser("g1");
    // Suspended after g1 was flushed, so the device holds a known older value to compare with.
    storage->setIsFlushingSuspended(true);
    EXPECT_TRUE(storage->isFlushingSuspended());

    storage->setActiveUser("g2");
    storage->data()["loc"] = "es_ES";
    storage->setUserCredential(StorageManager::PASSWORD, "later");
    // An explicit flush is held back as well, for the objects and the credentials alike.
    storage->flushData();
    EXPECT_EQ(storage->activeUser(), "g2");
    EXPECT_EQ(onDevice().value("activeUser", ""), "g1") << "a suspended flush reached the device";
    EXPECT_FALSE(onDevice().contains("loc"));
    EXPECT_EQ(CredentialStore::openFile(dir_.path() / StorageManager::CREDENTIALS_FILE)
                  ->get("g2", StorageManager::PASSWORD),
              std::nullopt);

    // Resuming flushes by itself: no flushData follows, yet both stores receive the pending
    // changes.
    storage->setIsFlushingSuspended(false);
    EXPECT_EQ(onDevice().value("activeUser", ""), "g2");
    EXPECT_EQ(onDevice().value("loc", ""), "es_ES");
    EXPECT_EQ(CredentialStore::openFile(dir_.path() / StorageManager::CREDENTIALS_FILE)
                  ->get("g2", StorageManager::PASSWORD),
              "later");
}

TEST_F(StorageManagerTest, CredentialFileIsOwnerOnly) {
    auto storage = open();
    storage->setUserCredential(StorageManager::TOKEN, "t");
    storage->flushData();
    const auto file = dir_.path() / StorageManager::CREDENTIALS_FILE;
    // 0600 lets the owner alone read and write the file. The folder has 0700 because entering a
    // folder also takes the execute bit. Both are checked after a flush, when the credential has
    // been written.
    EXPECT_EQ(test_support::permissions(file), 0600u);
    EXPECT_EQ(test_support::permissions(file.parent_path()), 0700u);
}

TEST_F(StorageManagerTest, DamagedStoreGivesDefaultsAndIsKeptAside) {
    const auto file = dir_.path() / StorageManager::OBJECTS_FILE;
    const std::string garbage(8192, 'Z');
    // The damaged file must be in place before the manager opens it.
    test_support::writeFile(file, garbage);
    LogCapture log;
    auto storage = open();
    EXPECT_EQ(storage->activeUser(), "unidentified");
    EXPECT_FALSE(storage->isRegisteredGuest());
    auto aside = file;
    // Appends to the file name itself; the / operator would name a file inside a folder instead.
    // The bytes are compared to show that the damaged store was moved, not rewritten.
    aside += ".corrupt-1";
    EXPECT_EQ(test_support::readFile(aside), garbage);
    EXPECT_TRUE(log.contains("damaged"));
}

TEST(StorageManagerInMemoryTest, EmptyNameKeepsDataInMemoryAndFlushDoesNothing) {
    TempDir dir;
    auto storage = std::make_unique<StorageManager>("", dir.path());
    EXPECT_EQ(storage->activeUser(), "unidentified");
    storage->setActiveUser("g1");
    storage->userData()["locale"] = "it";
    storage->setUserCredential(StorageManager::PASSWORD, "p");
    storage->flushData();
    EXPECT_EQ(storage->userData()["locale"], "it");
    EXPECT_EQ(storage->getUserCredential(StorageManager::PASSWORD), "p");
    // Checked after a flush with both a record and a credential pending, so it covers both stores.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "an unnamed store touched the disk";

    // Built while the first manager still holds g1, so any state shared between instances would
    // show.
    StorageManager again("", nullptr, nullptr);
    EXPECT_EQ(again.activeUser(), "unidentified") << "in-memory data leaked between instances";
}

}  // namespace
}  // namespace frame::storage
