// The leaderboard's ranking rules: the window of five ranks, the split of
// the neighbours, their filtering and the re-ranking of cached boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/shop/boards/BoardRanking.h"
#include "screens/shop/boards/BoardRecords.h"

namespace {

using frame::vos::PlayerVO;
using frame::vos::UserPtr;
using frame::vos::UserVO;
using screens::shop::boards::BoardRanking;
using screens::shop::boards::BoardRecords;
using screens::shop::boards::BoardState;

UserPtr user(const std::string& id, double wins) {
    auto made = std::make_shared<UserVO>();
    made->userId = id;
    made->username = id;
    made->wins = wins;
    return made;
}

// A board of topLength users with wins 1000, 999, ...; the neighbours
// around a player ranked `rank` with `wins`.
BoardState board(int topLength, int above, int below, double playerWins) {
    // Higher users run down to one win above the player and lower users start one win below:
    // board(3, 3, 3, 100) gives h0 103, h1 102, h2 101, then l0 99, l1 98, l2 97. The rank is left
    // to the caller.
    BoardState state;
    for (int i = 0; i < topLength; ++i) {
        state.top.push_back(user("t" + std::to_string(i), 1000 - i));
    }
    for (int i = 0; i < above; ++i) {
        state.higher.push_back(user("h" + std::to_string(i), playerWins + above - i));
    }
    for (int i = 0; i < below; ++i) {
        state.lower.push_back(user("l" + std::to_string(i), playerWins - 1 - i));
    }
    return state;
}

std::vector<std::string> ids(const std::vector<UserPtr>& users) {
    std::vector<std::string> out;
    for (const auto& u : users) {
        out.push_back(u->userId.get());
    }
    return out;
}

TEST(BoardRanking, TheWindowShowsTwoAboveAndTwoBelowNumberedAroundThePlayer) {
    // Ranked 7 with a top list of 3: ranks 5 and 6 above, 8 and 9 below.
    BoardState state = board(3, 3, 3, 100);
    state.userRank = 7;
    auto me = user("me", 100);
    // Sorting comes before the window is taken: it numbers the neighbours and can correct
    // userRank, which the window's first rank depends on.
    BoardRanking::sortPlayers(state, me, "wins");
    auto shown = BoardRanking::window(state, me, false, false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ids(shown->users), (std::vector<std::string>{"h1", "h2", "me", "l0", "l1"}));
    EXPECT_EQ(shown->firstRank, 5);
}

TEST(BoardRanking, TheFirstAndSecondRanksShiftTheWindow) {
    struct Case {
        int rank;
        int firstShown;
        std::string first;
    };
    for (const Case& c : {Case{1, 1, "me"}, Case{2, 1, "t0"}}) {
        // No neighbours are given, so the window is filled from the top list: rank 1 shows me and
        // t0 to t3, rank 2 shows t0, me and t1 to t3. Both start at rank 1, as there is no rank
        // above it.
        BoardState state = board(5, 0, 0, 0);
        auto me = user("me", 2000);
        // The player is in the top list at the given rank.
        state.top.insert(state.top.begin() + (c.rank - 1), user("me", 2000));
        state.userRank = c.rank;
        BoardRanking::sortPlayers(state, me, "wins");
        auto shown = BoardRanking::window(state, me, false, false);
        ASSERT_TRUE(shown) << "rank " << c.rank;
        ASSERT_EQ(shown->users.size(), 5u);
        EXPECT_EQ(shown->users.front()->userId.get(), c.first) << "rank " << c.rank;
        EXPECT_EQ(shown->firstRank, c.firstShown);
    }
}

TEST(BoardRanking, APlayerAtTheEndOfThePoolSeesFourAbove) {
    // Nobody stands below, so the two free places go to users above: with four of them over rank
    // 20 the window starts at 20 - 4 = 16.
    BoardState state = board(3, 4, 0, 10);
    state.userRank = 20;
    auto me = user("me", 10);
    BoardRanking::sortPlayers(state, me, "wins");
    auto shown = BoardRanking::window(state, me, false, false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(ids(shown->users), (std::vector<std::string>{"h0", "h1", "h2", "h3", "me"}));
    EXPECT_EQ(shown->firstRank, 16);
}

TEST(BoardRanking, FriendsAndTopUsersNeverAppearAmongTheNeighbours) {
    BoardState state = board(3, 4, 2, 50);
    state.userRank = 30;
    // Filtering comes before numbering. h3 is the neighbour nearest the player; once it is gone,
    // h2 takes rank 29, whereas the other order would leave a gap there.
    BoardRanking::validateUsers(state, {"h3", "t0", "me"});
    auto me = user("me", 50);
    BoardRanking::sortPlayers(state, me, "wins");
    EXPECT_EQ(ids(state.higher), (std::vector<std::string>{"h0", "h1", "h2"}));
    EXPECT_EQ(state.higher.back()->leaderboardRank.get(), 29) << "numbered on from the player";
}

TEST(BoardRanking, APlayerRightAfterTheTopListIsRankedTopLengthPlusOne) {
    // The ten top users do not include the player, so rank 3 cannot stand and becomes 10 + 1 = 11.
    // The window then starts at 11 - 2 = 9 with t8 and t9, the last two of the top list.
    BoardState state = board(10, 0, 2, 5);
    state.userRank = 3;  // the server's rank, inside the top list that does not hold the player
    auto me = user("me", 5);
    BoardRanking::sortPlayers(state, me, "wins");
    EXPECT_EQ(state.userRank, 11);
    auto shown = BoardRanking::window(state, me, false, false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->firstRank, 9);
}

TEST(BoardRanking, TheNoteStandsInForTheWindowWithoutADailyRecordOrATopList) {
    auto me = user("me", 5);
    BoardState daily = board(5, 2, 2, 5);
    daily.userRank = 40;
    // The third argument marks the daily board and the fourth a missing daily record. It takes
    // both to bring up the note, as the next line shows.
    EXPECT_FALSE(BoardRanking::window(daily, me, true, true)) << "no daily record";
    EXPECT_TRUE(BoardRanking::window(daily, me, false, true)) << "the check is the daily board's";
    BoardState empty;
    EXPECT_FALSE(BoardRanking::window(empty, me, false, false)) << "no top list";
}

TEST(BoardRanking, ACachedBoardMovesThePlayerUpPastOvertakenNeighbours) {
    PlayerVO player;
    player.userId = "me";
    player.wins = 48;  // was 45 when the board was cached at rank 60
    std::vector<UserPtr> higher{user("a", 50), user("b", 47), user("c", 46)};
    higher[0]->leaderboardRank = 57;
    higher[1]->leaderboardRank = 58;
    higher[2]->leaderboardRank = 59;
    nlohmann::json entry = {{"topPlayers", BoardRecords::recordsOf(board(50, 0, 0, 0).top)},
                            {"higherPlayers", BoardRecords::recordsOf(higher)},
                            {"lowerPlayers", nlohmann::json::array()},
                            {"userRank", 60},
                            {"period", "global"},
                            {"metric", "wins"},
                            {"modifier", "none"},
                            {"user_data", false}};
    std::map<std::string, nlohmann::json> cache{{"global_wins_none", entry}};
    // The record goes only into the copy held by the cache; entry keeps user_data false and serves
    // the case without a record further down.
    cache["global_wins_none"]["user_data"] = {{"wins", 45}};
    // 48 wins pass c with 46 and b with 47 but not a with 50. That is two places up, 60 - 2 = 58.
    BoardRanking::rerankCache(cache, player, "https://graph.example");
    ASSERT_EQ(cache.count("global_wins_none"), 1u);
    EXPECT_EQ(cache["global_wins_none"]["userRank"], 58) << "past b and c, behind a";

    // Near the end of the top list, or without a record, the board is fetched again.
    player.wins = 2000;
    // 2000 wins exceed even the top list's best of 1000, so the cached neighbours say nothing
    // about the new rank and the entry is dropped.
    BoardRanking::rerankCache(cache, player, "https://graph.example");
    EXPECT_EQ(cache.count("global_wins_none"), 0u);
    std::map<std::string, nlohmann::json> noRecord{{"global_wins_none", entry}};
    // Back at 48 wins the new rank could be worked out as before, so the missing record alone
    // explains why this entry goes.
    player.wins = 48;
    BoardRanking::rerankCache(noRecord, player, "https://graph.example");
    EXPECT_EQ(noRecord.count("global_wins_none"), 0u);
}

}  // namespace
