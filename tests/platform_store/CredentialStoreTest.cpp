/*
 * Checks the credential store mostly on real files in a temporary folder: who may read them, what
 * survives a reopening, and what happens to a damaged file. Values are filed under a user id and a
 * key. Letting one store go and opening the same path again plays the part of the next run of the
 * program.
 */
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/debug/Log.h"
#include "platform/store/CredentialStore.h"
#include "platform_store/TempDir.h"

namespace platform::store {
namespace {

using platform::debug::LogCapture;
using test_support::permissions;
using test_support::TempDir;

TEST(CredentialStoreTest, FileAndNewFolderAreOwnerOnly) {
    TempDir dir;
    // The folder does not exist yet, so openFile has to create it as well as the file.
    const auto folder = dir / "private";
    const auto file = folder / "credentials.db";
    auto store = CredentialStore::openFile(file);
    ASSERT_TRUE(store->persistent());
    ASSERT_TRUE(store->set("g1", "password", "s3cret"));
    EXPECT_EQ(permissions(file), 0600u) << "credential file is readable by others";
    EXPECT_EQ(permissions(folder), 0700u) << "credential folder is open to others";
}

TEST(CredentialStoreTest, ExistingFileWithWidePermissionsIsNarrowed) {
    TempDir dir;
    const auto file = dir / "credentials.db";
    // The store is a temporary and is gone at the end of the statement, so the file is closed
    // before its mode is changed.
    CredentialStore::openFile(file)->set("g1", "token", "t");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    auto store = CredentialStore::openFile(file);
    // Opening alone must narrow the mode; nothing has been written since.
    EXPECT_EQ(permissions(file), 0600u);
    EXPECT_EQ(store->get("g1", "token"), "t");
}

TEST(CredentialStoreTest, ValuesAreKeptPerUserAndKeyAcrossRuns) {
    TempDir dir;
    const auto file = dir / "credentials.db";
    {
        auto store = CredentialStore::openFile(file);
        ASSERT_TRUE(store->set("g1", "password", "p1"));
        ASSERT_TRUE(store->set("g1", "token", "t1"));
        ASSERT_TRUE(store->set("fb2", "password", "p2"));
        // Setting a key again replaces its value; the other key of g1 and the same key of fb2 must
        // not change.
        ASSERT_TRUE(store->set("g1", "password", "p1-new"));
        ASSERT_TRUE(store->set("fb2", "empty", ""));
    }
    auto store = CredentialStore::openFile(file);
    EXPECT_EQ(store->get("g1", "password"), "p1-new");
    EXPECT_EQ(store->get("g1", "token"), "t1");
    EXPECT_EQ(store->get("fb2", "password"), "p2");
    EXPECT_EQ(store->get("fb2", "token"), std::nullopt);
    EXPECT_EQ(store->get("fb2", "empty"), "") << "an empty value is a value, not an absence";
    ASSERT_TRUE(store->remove("g1", "password"));
    EXPECT_EQ(store->get("g1", "password"), std::nullopt);
    EXPECT_EQ(store->get("g1", "token"), "t1");
}

TEST(CredentialStoreTest, HostileUserIdsReadOnlyTheirOwnRow) {
    auto store = CredentialStore::openInMemory();
    ASSERT_TRUE(store->set("victim", "password", "p"));
    // The quotes in the id must be taken as plain text. Read as part of a query, the condition
    // would match every row.
    EXPECT_EQ(store->get("x' OR '1'='1", "password"), std::nullopt);
    // Removing something that is not there still counts as success, and the other user's row
    // stays.
    ASSERT_TRUE(store->remove("' OR 1=1 --", "password"));
    EXPECT_EQ(store->get("victim", "password"), "p");
}

TEST(CredentialStoreTest, ValuesNeverReachTheLog) {
    TempDir dir;
    const std::string secret = "very-secret-value-1234";
    // Capturing starts before the first store is opened, so it covers every call below.
    LogCapture log;
    {
        auto store = CredentialStore::openFile(dir / "credentials.db");
        store->set("g1", "password", secret);
        store->get("g1", "password");
        store->remove("g1", "password");
        // The password was removed above; this value stays, so the file still holds the secret
        // when it is damaged.
        store->set("g1", "token", secret);
    }
    // A damaged file is reported while it still holds the value.
    std::string bytes = test_support::readFile(dir / "credentials.db");
    // Overwrites the first 16 bytes and keeps the length, leaving the rest of the file as it was.
    bytes.replace(0, 16, std::string(16, 'X'));
    test_support::writeFile(dir / "credentials.db", bytes);
    auto reopened = CredentialStore::openFile(dir / "credentials.db");
    // The reopened store starts without the old values, while the damaged file is kept beside it
    // under a new name.
    EXPECT_EQ(reopened->get("g1", "token"), std::nullopt);
    EXPECT_GT(log.lines().size(), 0u) << "the damaged file should have been reported";
    EXPECT_FALSE(log.contains(secret)) << "a credential value was logged";
    EXPECT_EQ(permissions(dir / "credentials.db.corrupt-1"), 0600u)
        << "the copy moved aside must stay owner-only";
}

}  // namespace
}  // namespace platform::store
