/*
 * Exercises a store of named JSON objects through save, load and reopening, and then through
 * damage at several levels. A file that is damaged as a whole is renamed and replaced by an empty
 * one, while a single bad row just reads as an empty object. Trouble shows up as an empty object,
 * a false result or a store that is not persistent, together with a log line that LogCapture picks
 * up. A store must be closed before a test rewrites its file, hence the inner blocks, the
 * temporaries and the reset.
 */
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/debug/Log.h"
#include "platform/store/LocalStore.h"
#include "platform_store/TempDir.h"

namespace platform::store {
namespace {

using nlohmann::json;
using platform::debug::LogCapture;
using test_support::TempDir;

// Puts a raw row into the file behind the store's back.
void putRawRow(const std::filesystem::path& file, const std::string& name,
               const std::string& data) {
    sqlite3* database = nullptr;
    // A fatal assertion returns from this helper alone; the calling test would carry on with its
    // next line.
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  database, "INSERT OR REPLACE INTO local_objects (name, data) VALUES (?1, ?2)", -1,
                  &statement, nullptr),
              SQLITE_OK);
    // Parameters count from 1, and a length of -1 lets SQLite measure the text up to its
    // terminator.
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, data.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    // The statement has to go first, since sqlite3_close refuses to close a connection that still
    // has one.
    sqlite3_finalize(statement);
    sqlite3_close(database);
}

TEST(LocalStoreTest, SavedObjectsLoadBackAfterReopeningTheFile) {
    TempDir dir;
    const json sound = {{"music", true}, {"sfx", false}};
    const json main = {{"activeUser", "g1"}, {"users", {{"g1", {{"locale", "fr"}}}}}};
    {
        auto store = LocalStore::openFile(dir / "local.db");
        ASSERT_TRUE(store->persistent());
        ASSERT_TRUE(store->save("tarnwell.vm.0001", sound));
        ASSERT_TRUE(store->save("com.tarnwell.vm.mob.0001", main));
        // Saving the same content under the same name again must succeed too.
        ASSERT_TRUE(store->save("com.tarnwell.vm.mob.0001", main));
    }
    // The first store was closed at the end of the block, so these loads have to come from the
    // file.
    auto reopened = LocalStore::openFile(dir / "local.db");
    EXPECT_EQ(reopened->load("tarnwell.vm.0001"), sound);
    EXPECT_EQ(reopened->load("com.tarnwell.vm.mob.0001"), main);
    EXPECT_EQ(reopened->load("never.written"), json::object());
    EXPECT_FALSE(reopened->movedAside().has_value()) << "a healthy file was moved aside";
}

TEST(LocalStoreTest, NamesAreDataNotSql) {
    auto store = LocalStore::openInMemory();
    // Pasted into SQL text, this name would end the string and drop the table; the second object
    // shows that the table is still there.
    const std::string hostile = "x'); DROP TABLE local_objects; --";
    ASSERT_TRUE(store->save(hostile, {{"a", 1}}));
    ASSERT_TRUE(store->save("other", {{"b", 2}}));
    EXPECT_EQ(store->load(hostile), (json{{"a", 1}}));
    EXPECT_EQ(store->load("other"), (json{{"b", 2}}));
}

TEST(LocalStoreTest, InMemoryStoreKeepsObjectsForItsLifetimeOnly) {
    auto store = LocalStore::openInMemory();
    EXPECT_FALSE(store->persistent());
    ASSERT_TRUE(store->save("a", {{"x", 1}}));
    EXPECT_EQ(store->load("a"), (json{{"x", 1}}));
    // A second in-memory store is separate from the first, even while the first is still open.
    EXPECT_EQ(LocalStore::openInMemory()->load("a"), json::object());
}

TEST(LocalStoreTest, FileThatIsNotADatabaseIsMovedAsideBeforeAFreshOneIsMade) {
    TempDir dir;
    const auto file = dir / "local.db";
    const std::string garbage(4096, 'G');
    test_support::writeFile(file, garbage);

    // The capture has to exist before openFile, which is where the damage is found and logged.
    LogCapture log;
    auto store = LocalStore::openFile(file);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->load("any"), json::object()) << "a damaged file must give the defaults";
    ASSERT_TRUE(store->movedAside().has_value());
    EXPECT_EQ(*store->movedAside(), dir / "local.db.corrupt-1");
    EXPECT_EQ(test_support::readFile(dir / "local.db.corrupt-1"), garbage)
        << "the damaged file must be kept as it was";
    EXPECT_TRUE(log.contains("damaged")) << "the damage must be logged";

    ASSERT_TRUE(store->save("any", {{"fresh", true}}));
    // Closes the store, so the load on the next line opens the file again instead of sharing it.
    store.reset();
    EXPECT_EQ(LocalStore::openFile(file)->load("any"), (json{{"fresh", true}}));

    // A second damaged file does not replace the first copy.
    test_support::writeFile(file, std::string(4096, 'H'));
    auto again = LocalStore::openFile(file);
    // The suffix counts up: corrupt-1 is taken by the first copy, so this one becomes corrupt-2.
    EXPECT_EQ(*again->movedAside(), dir / "local.db.corrupt-2");
    EXPECT_EQ(test_support::readFile(dir / "local.db.corrupt-1"), garbage);
}

TEST(LocalStoreTest, DamagedPagesAreDetectedAtOpen) {
    TempDir dir;
    const auto file = dir / "local.db";
    {
        auto store = LocalStore::openFile(file);
        // About 22 KB as JSON: 200 entries of 100 characters plus key and punctuation. Twenty such
        // objects spread the data over many pages.
        json big = json::object();
        for (int i = 0; i < 200; ++i) {
            big["key" + std::to_string(i)] = std::string(100, static_cast<char>('a' + i % 26));
        }
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(store->save("object" + std::to_string(i), big));
        }
    }
    {
        // Checkpointed into the main file by the last close; now scribble
        // over the pages after the first.
        std::string bytes = test_support::readFile(file);
        // Makes sure there are pages to damage, or the loop below would change little or nothing.
        ASSERT_GT(bytes.size(), 3 * 4096u);
        // The first 4096 bytes stay intact, so the file still begins with a valid SQLite header
        // and a look at the header alone would not find the damage.
        for (std::size_t i = 4096; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(0xA5);
        }
        test_support::writeFile(file, bytes);
    }
    LogCapture log;
    auto store = LocalStore::openFile(file);
    EXPECT_TRUE(store->movedAside().has_value()) << "damage inside the file went unnoticed";
    EXPECT_EQ(store->load("object3"), json::object());
}

TEST(LocalStoreTest, RowThatIsNotAJsonObjectGivesDefaultsAndLeavesOthersAlone) {
    TempDir dir;
    const auto file = dir / "local.db";
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // raw rows go in.
    ASSERT_TRUE(LocalStore::openFile(file)->save("good", {{"ok", 1}}));
    // The text breaks off inside the array and does not parse, whereas the next row is valid JSON
    // of the wrong type. The two give different log lines.
    putRawRow(file, "broken", "{\"half\": [1, 2");
    putRawRow(file, "list", "[1,2,3]");

    LogCapture log;
    auto store = LocalStore::openFile(file);
    EXPECT_EQ(store->load("broken"), json::object());
    EXPECT_TRUE(log.contains("object broken is damaged")) << "the damaged row must be logged";
    EXPECT_EQ(store->load("list"), json::object());
    EXPECT_TRUE(log.contains("object list is not an object"));
    EXPECT_EQ(store->load("good"), (json{{"ok", 1}}));
    EXPECT_FALSE(store->movedAside().has_value()) << "one bad row is no reason to drop the file";
}

TEST(LocalStoreTest, ObjectTooLargeToLoadAgainIsNotWritten) {
    auto store = LocalStore::openInMemory();
    ASSERT_TRUE(store->save("a", {{"v", 1}}));
    LogCapture log;
    // The string alone is as long as the limit, so the braces, key and quotes around it push the
    // object over.
    EXPECT_FALSE(store->save("a", {{"v", std::string(LocalStore::MAX_OBJECT_BYTES, 'x')}}));
    EXPECT_EQ(store->load("a"), (json{{"v", 1}})) << "the previous content must be kept";
    EXPECT_TRUE(log.contains("over the limit"));
}

TEST(LocalStoreTest, UnusableLocationFallsBackToMemoryAndSaysSo) {
    TempDir dir;
    test_support::writeFile(dir / "plain-file", "x");
    LogCapture log;
    // The parent path runs through a regular file, so no folder can be made there, whatever rights
    // the test runs with.
    auto store = LocalStore::openFile(dir / "plain-file" / "sub" / "local.db");
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->save("a", {{"v", 1}}));
    EXPECT_EQ(store->load("a"), (json{{"v", 1}}));
    EXPECT_TRUE(log.contains("in memory")) << "the fallback must be logged";
}

}  // namespace
}  // namespace platform::store
