/*
 * Checks which leaderboard records a round end sends and which changes in the player's coins and
 * wins cause them. LeaderboardCalls::init takes the current counts as a baseline, and a later
 * round end reports the difference and moves the baseline on. The tests change the player between
 * those two steps and read the collected posts, so init has to come before the changes that are to
 * be reported.
 */
#include <cmath>
#include <limits>

#include "StatsFixture.h"
#include "platform/codec/Md5.h"
#include "services/stats/Stats.h"

namespace {

using services::stats::LeaderboardCalls;
using services::stats::Stats;
using stats_test::keysOf;

class LeaderboardCallsTest : public stats_test::StatsFixture {
protected:
    // The round data is the same at each call, so a difference between posts comes from the
    // player's counts.
    void friendsRoundEnd() {
        Stats::friendsRoundEnd({.saloonId = "s2",
                                .duration = 60,
                                .userCardsOnFoundations = 10,
                                .botCardsOnFoundations = 10});
    }
};

TEST_F(LeaderboardCallsTest, DeltasSinceTheBaselineGoOutAsDailyAndGlobalRecords) {
    auto player = givePlayer(1000, 7);
    // Takes 1000 coins and 7 wins as the baseline. The changes below then give deltas of 150 coins
    // and 1 win, while the totals are sent as 1150 and 8.
    LeaderboardCalls::init();
    player->coins = 1150;
    player->wins = 8;
    token = "tk";
    friendsRoundEnd();
    ASSERT_EQ(posts.size(), 1u)
        << "a friend challenge end with changed coins must reach the leaderboard";
    const auto& post = posts[0];
    EXPECT_EQ(post.url, "https://relay.test/lb");
    EXPECT_EQ(post.fields.at("userId"), "1001");
    // The hash covers the token followed by the user id, "tk" and "1001".
    EXPECT_EQ(post.fields.at("hash"), platform::codec::Md5::hex("tk1001"));
    EXPECT_EQ(post.types(), (std::vector<std::string>{"daily_top_vm", "global_top_vm"}));
    const auto& daily = post.records[0];
    // The whole key set is compared, so an extra field fails the test just as a missing one does.
    EXPECT_EQ(keysOf(daily),
              (std::set<std::string>{"userId", "userName", "photo", "wins", "total_wins", "coins",
                                     "coins_balance", "country", "type"}));
    EXPECT_EQ(daily["wins"], 1);
    EXPECT_EQ(daily["total_wins"], 8);
    EXPECT_EQ(daily["coins"], 150);
    EXPECT_EQ(daily["coins_balance"], 1150);
    EXPECT_EQ(daily["country"], "at");
    EXPECT_EQ(daily["userName"], "Ana");
    EXPECT_EQ(player->dailyCoins.get(), 150);
    EXPECT_EQ(player->dailyWins.get(), 1);
    EXPECT_EQ(LeaderboardCalls::totalCoins(), 1150.0) << "the baseline moves with each record sent";

    // A loss of coins is a negative delta.
    player->coins = 1100;
    friendsRoundEnd();
    // Counted from the moved baseline: 1100 - 1150 = -50. Against the first baseline of 1000 it
    // would be +100.
    EXPECT_EQ(posts.back().records[0]["coins"], -50);
    // Wins didn't change this time, but the change in coins is enough to send the record.
    EXPECT_EQ(posts.back().records[0]["wins"], 0);
}

TEST_F(LeaderboardCallsTest, UnchangedCountsSendNothing) {
    auto player = givePlayer(500, 2);
    LeaderboardCalls::init();
    friendsRoundEnd();
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(player->dailyCoins.get(), 0);
    EXPECT_EQ(player->dailyWins.get(), 0);
}

TEST_F(LeaderboardCallsTest, NoBaselineOrNoWinsCountSendsNothingRatherThanNaN) {
    auto player = givePlayer(500, 2);
    friendsRoundEnd();
    EXPECT_TRUE(posts.empty()) << "a round end before the first baseline sent a record";

    // NaN compares unequal to everything, itself included, so a plain test for a changed count
    // would take it for a change at each round end.
    player->wins = std::numeric_limits<double>::quiet_NaN();
    LeaderboardCalls::init();
    // A real change of 200 coins, which must still not be sent or added to the daily coins while
    // the wins are unusable.
    player->coins = 700;
    friendsRoundEnd();
    EXPECT_TRUE(posts.empty()) << "a wins count that is not a number reached the relay";
    EXPECT_EQ(player->dailyCoins.get(), 0);
}

TEST_F(LeaderboardCallsTest, HeadToHeadRoundEndReportsTheLeaderboardBeforeTheRoundEnd) {
    auto player = givePlayer(500, 2);
    LeaderboardCalls::init();
    // Wins alone change here, which is enough for a leaderboard post.
    player->wins = 3;
    Stats::pvpRoundEnd({.userWon = true,
                        .saloonId = "s2",
                        .coins = 50,
                        .xp = 10,
                        .duration = 90,
                        .totalPot = 100,
                        .opponent = true,
                        .userCardsOnFoundations = 20,
                        .botCardsOnFoundations = 10});
    ASSERT_EQ(posts.size(), 2u);
    // The order of the posts matters: the leaderboard post has to be out before the round end is
    // reported.
    EXPECT_EQ(posts[0].types(), (std::vector<std::string>{"daily_top_vm", "global_top_vm"}));
    EXPECT_EQ(posts[1].types(), (std::vector<std::string>{"round_end_pvp"}));
}

}  // namespace
