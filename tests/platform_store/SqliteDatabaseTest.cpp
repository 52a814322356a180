// The schema of a store is made in one transaction: all of its tables or,
// when a statement fails, none of them.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "platform/store/SqliteDatabase.h"
#include "platform/store/SqliteStatement.h"
#include "platform_store/TempDir.h"

namespace {

using platform::store::SqliteDatabase;
using platform::store::SqliteStatement;

int tableCount(sqlite3* database) {
    SqliteStatement count(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    return count.step() == SqliteStatement::Step::Row ? static_cast<int>(count.integer(0)) : -1;
}

// Commits seen while a statement runs on the connection.
int commitsDuring(sqlite3* database, const std::string& sql) {
    int commits = 0;
    sqlite3_commit_hook(
        database,
        [](void* counter) {
            ++*static_cast<int*>(counter);
            return 0;
        },
        &commits);
    sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_commit_hook(database, nullptr, nullptr);
    return commits;
}

SqliteDatabase::Options schemaOf(std::vector<std::string> statements) {
    SqliteDatabase::Options options;
    options.schema = std::move(statements);
    options.logModule = "schema-test";
    return options;
}

TEST(SqliteDatabaseSchema, ANewFileGetsEveryTableOfItsSchema) {
    test_support::TempDir folder;
    auto database = SqliteDatabase::open(
        folder.path() / "tables.sqlite",
        schemaOf({"CREATE TABLE IF NOT EXISTS a (x)", "CREATE TABLE IF NOT EXISTS b (y)",
                  "CREATE INDEX IF NOT EXISTS a_x ON a (x)"}));
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(tableCount(database->handle()), 2);
    // The schema left no transaction open: a write commits on its own.
    EXPECT_EQ(commitsDuring(database->handle(), "INSERT INTO a VALUES (1)"), 1);
}

TEST(SqliteDatabaseSchema, ASchemaThatFailsHalfWayLeavesNoTableBehind) {
    test_support::TempDir folder;
    const std::vector<std::string> broken = {"CREATE TABLE IF NOT EXISTS a (x)",
                                             "CREATE TABLE IF NOT EXISTS b (y)",
                                             "CREATE INDEX c ON no_such_table (z)"};
    for (bool inMemory : {true, false}) {
        SCOPED_TRACE(inMemory ? "in memory" : "file");
        auto database =
            inMemory ? SqliteDatabase::openInMemory(schemaOf(broken))
                     : SqliteDatabase::open(folder.path() / "broken.sqlite", schemaOf(broken));
        EXPECT_EQ(database, nullptr) << "a store whose schema fails must not open";
    }
    // What the failed open left in the file: no half-made schema.
    auto reopened = SqliteDatabase::open(folder.path() / "broken.sqlite", schemaOf({}));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(tableCount(reopened->handle()), 0);
}

}  // namespace
