// The player data table: a round trip of every field and a row that
// survives reopening the database file.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <unistd.h>
#include <filesystem>

#include "server/game/PlayerStore.h"
#include "server/game/data/PlayerDataStore.h"

namespace {

using server::game::data::PlayerData;
using server::game::data::PlayerDataStore;

// Records are written to SQLite and read back through PlayerDataStore, which works on the database
// handle owned by a PlayerStore. One test closes and reopens a database file between save and
// find, the other damages stored columns by hand. sample() supplies the record for both, and
// expectSame() compares the reopened one field by field, so a new PlayerData field has to be added
// to both helpers to be covered.
PlayerData sample() {
    PlayerData player;
    // The quote would end an SQL string literal early if the id were pasted into the statement, so
    // the id reads back unchanged only if it is treated as plain data.
    player.userId = "1234567890'; DROP TABLE player_data; --";
    player.userName = "Zoë";
    player.cash = 11;
    player.coins = 2200;
    // The half point would be lost if experience were stored as a whole number.
    player.xp = 450.5;
    player.level = 4;
    player.score = 90;
    player.wins = 7;
    player.friendCounts = 2;
    player.xpMultiplier = 3;
    player.sex = "m";
    player.language = "de_DE";
    player.friends = "5,6";
    player.saloons = {"s1", "s2"};
    player.cooldown = {{"pvp_s1", 1766700000123}};
    player.currentSaloon = "s2";
    player.awardedLevel = 4;
    return player;
}

void expectSame(const PlayerData& a, const PlayerData& b) {
    EXPECT_EQ(a.userId, b.userId);
    EXPECT_EQ(a.userName, b.userName);
    EXPECT_EQ(a.cash, b.cash);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.xp, b.xp);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.friendCounts, b.friendCounts);
    EXPECT_EQ(a.xpMultiplier, b.xpMultiplier);
    EXPECT_EQ(a.sex, b.sex);
    EXPECT_EQ(a.language, b.language);
    EXPECT_EQ(a.friends, b.friends);
    EXPECT_EQ(a.saloons, b.saloons);
    EXPECT_EQ(a.cooldown, b.cooldown);
    EXPECT_EQ(a.currentSaloon, b.currentSaloon);
    EXPECT_EQ(a.awardedLevel, b.awardedLevel);
}

TEST(PlayerDataStore, SavedPlayerReadsBackFieldForFieldAndSurvivesReopening) {
    // The process id keeps test runs going on at the same time from sharing a file. Removing it
    // first clears what an aborted run with the same id may have left.
    const auto file = std::filesystem::temp_directory_path() /
                      ("h_data_store_" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(file);
    {
        // The block ends the store and then its database before the file is opened again, so the
        // second block can only see what reached the file.
        auto players = server::game::PlayerStore::open(file.string());
        ASSERT_TRUE(players);
        auto store = PlayerDataStore::attach(players->handle());
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->find("nobody").has_value());
        ASSERT_TRUE(store->save(sample()));
        PlayerData changed = sample();
        // 3 instead of the sample's 11 shows which of the two saves was kept.
        changed.cash = 3;
        ASSERT_TRUE(store->save(changed)) << "a second save replaces the row";
    }
    {
        auto players = server::game::PlayerStore::open(file.string());
        auto store = PlayerDataStore::attach(players->handle());
        ASSERT_TRUE(store);
        auto found = store->find(sample().userId);
        ASSERT_TRUE(found.has_value()) << "the row did not survive reopening";
        PlayerData expected = sample();
        expected.cash = 3;
        expectSame(*found, expected);
    }
    std::filesystem::remove(file);
}

TEST(PlayerDataStore, BrokenStoredListsReadAsEmpty) {
    auto players = server::game::PlayerStore::open(":memory:");
    auto store = PlayerDataStore::attach(players->handle());
    ASSERT_TRUE(store->save(sample()));
    // The change goes through the same handle because another connection to :memory: would open
    // its own empty database. '{oops' is not JSON at all, while '[1]' is valid JSON but a list
    // where a map is expected.
    ASSERT_EQ(sqlite3_exec(players->handle(),
                           "UPDATE player_data SET saloons = '{oops', cooldown = '[1]'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    auto found = store->find(sample().userId);
    // Damaged columns must not hide the player: the row is still found, with just those two fields
    // empty.
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->saloons.empty());
    EXPECT_TRUE(found->cooldown.empty());
}

}  // namespace
