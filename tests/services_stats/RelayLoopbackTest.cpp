// The statistics and leaderboard senders against the local relays on
// loopback: the relays must receive exactly the records of each flow.
#include <algorithm>
#include <string>
#include <vector>

#include "StatsFixture.h"
#include "frame/vos/TournamentVO.h"
#include "platform/http/CurlHttpClient.h"
#include "server/relay/RelayServer.h"
#include "services/stats/Stats.h"

namespace {

using services::stats::LeaderboardCalls;
using services::stats::StatCalls;
using services::stats::Stats;

// The web API's record of users is not under test here: every caller is
// taken as the user it names.
class AnyCaller final : public server::relay::UserCredentials {
public:
    bool tokenBelongsTo(const std::string&, const std::string&) const override { return true; }
    bool isServicesPassword(const std::string&, const std::string&) const override { return true; }
};

class RelayLoopbackTest : public stats_test::StatsFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that the relay endpoints assigned below are the
        // ones in force when the test runs.
        StatsFixture::SetUp();
        // The endpoints are asked for after a successful start. A failed ASSERT in SetUp also
        // makes gtest skip the test body.
        ASSERT_TRUE(relay.start(0).has_value()) << "the relay did not start";
        services::web::CallsMap::AWS_RELAY_ENDPOINT = relay.endpoints().at("awsRelayEndpoint");
        services::web::CallsMap::AWS_LB_RELAY_ENDPOINT = relay.endpoints().at("awsLBRelayEndpoint");
        // Stands in for the web module's remote-call command: run each raised request.
        core.addEventListener(frame::core::events::RemoteEvent::CALL,
                              [this](platform::mvc::Event& event) {
                                  const auto* call = event.dataAs<services::web::RemoteCall>();
                                  // send only starts the request. The status is recorded when the
                                  // response arrives, which the tests wait for in settle.
                                  http.send(call->request->request(),
                                            [this](const platform::http::HttpResponse& response) {
                                                statuses.push_back(response.status);
                                            });
                              });
    }
    void TearDown() override {
        // The relay is stopped while the fixture it works with is still whole; the base teardown
        // follows.
        relay.stop();
        StatsFixture::TearDown();
    }

    // Drives the HTTP client until no request is open. The number of rounds is limited, so a relay
    // that doesn't answer fails the test instead of hanging it. It has to run before a test reads
    // the relay's posts or the statuses.
    void settle() {
        for (int round = 0; round < 200 && http.pendingCount() > 0; ++round) {
            http.wait(50);
            http.poll();
        }
        ASSERT_EQ(http.pendingCount(), 0u) << "relay requests did not finish";
    }

    // Gives one inner list for each post, with the types in the order of its records. Only the
    // outer list is sorted, so the order of records within a post is still checked.
    std::vector<std::vector<std::string>> statsTypes() const {
        std::vector<std::vector<std::string>> out;
        for (const auto& post : relay.statsRelayPosts()) {
            std::vector<std::string> types;
            for (const auto& record : post.records) {
                types.push_back(record.value("type", ""));
            }
            out.push_back(types);
        }
        // Posts are not serialised, so they may arrive in any order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The post whose first record has this type.
    server::relay::RelayPostRecord postOf(const std::string& type) const {
        for (const auto& post : relay.statsRelayPosts()) {
            // The check for an empty post comes first because records[0] would otherwise read past
            // the end. When several posts start with the same type, the first in the relay's list
            // is returned.
            if (!post.records.empty() && post.records[0].value("type", "") == type) {
                return post;
            }
        }
        ADD_FAILURE() << "no post of " << type;
        return {};
    }

    AnyCaller callers;
    server::relay::RelayServer relay{callers};
    platform::http::CurlHttpClient http;
    std::vector<int> statuses;
};

TEST_F(RelayLoopbackTest, HeadToHeadAgainstABotReachesTheRelayAsAttemptThenRoundEndWithBot) {
    model->isVirtual = true;
    // These characters have a meaning of their own in form data: a plus sign that isn't escaped is
    // read back as a space. A mistake in the encoding would therefore change the token and fail
    // the comparison below.
    token = "tok+/=";
    StatCalls::init();
    Stats::pvpRoundStart("s2", false, false);
    StatCalls::recordJokerUse();
    Stats::pvpRoundEnd({.userWon = true,
                        .saloonId = "s2",
                        .coins = 50,
                        .xp = 10,
                        .userJokers = 1,
                        .duration = 90,
                        .totalPot = 100,
                        .opponent = false,
                        .userCardsOnFoundations = 30,
                        .botCardsOnFoundations = 12});
    settle();

    EXPECT_EQ(statsTypes(),
              (std::vector<std::vector<std::string>>{{"attempts_pvp"},
                                                     {"helpers"},
                                                     {"log_online_users"},
                                                     {"round_end_pvp", "bot_stats_pvp"}}));
    for (const auto& post : relay.statsRelayPosts()) {
        EXPECT_TRUE(post.hashValid) << "the relay could not verify the hash";
        EXPECT_EQ(post.userId, "1001");
        EXPECT_EQ(post.token, "tok+/=") << "the token must arrive unchanged through the form";
    }
    // The fallback is the opposite of the expected value, so a record without the field fails
    // instead of passing by default.
    EXPECT_EQ(postOf("attempts_pvp").records.at(0).value("opponent", true), false);
    const auto end = postOf("round_end_pvp");
    // Stops the test before records[1] is read from a post that is too short.
    ASSERT_EQ(end.records.size(), 2u);
    EXPECT_EQ(end.records[1].value("uid", ""), "Pr1");
    // This test never calls LeaderboardCalls::init, so the round end has nothing to measure a
    // delta from.
    EXPECT_TRUE(relay.leaderboardRelayPosts().empty())
        << "no baseline was taken, so nothing may reach it";
    // One status for each of the four posts listed above; a refused or repeated request would
    // change the list.
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200, 200}));
}

TEST_F(RelayLoopbackTest, TournamentFinalAndLeaderboardDeltas) {
    auto tournament = std::make_shared<frame::vos::TournamentVO>();
    tournament->steps.emplace_back(8);
    model->tournament = tournament;
    auto player = givePlayer(1000, 4);
    // The name holds a character that takes two bytes in UTF-8, so it tests the encoding on the
    // whole way to the relay.
    player->username = "Zoë";
    // The baseline is 1000 coins and 4 wins. It has to be taken before the counts are raised
    // below.
    LeaderboardCalls::init();
    // Four calls, for rounds 0 to 3, but three attempts_tourney posts are expected below, so one
    // of these rounds must send no attempt.
    for (int round = 0; round < 4; ++round) {
        model->round = round;
        StatCalls::recordTourneyAttempt();
    }
    player->coins = 1300;
    player->wins = 5;
    Stats::tournamentRoundEnd({.userWon = true,
                               .roundNumber = 3,
                               .tournamentType = 4,
                               .saloonId = "s2",
                               .coins = 300,
                               .xp = 40,
                               .isFinal = true,
                               .duration = 100,
                               .botCardsOnFoundations = 20,
                               .userCardsOnFoundations = 52,
                               .model = model.get()});
    settle();

    EXPECT_EQ(statsTypes(),
              (std::vector<std::vector<std::string>>{{"attempts_tourney"},
                                                     {"attempts_tourney"},
                                                     {"attempts_tourney"},
                                                     {"round_end_tourney", "bot_stats_tourney"}}));
    const auto end = postOf("round_end_tourney").records.at(0);
    // The fallbacks 0 and false differ from the expected values, so a missing field can't pass.
    EXPECT_EQ(end.value("round_number", 0), 3);
    EXPECT_EQ(end.value("is_final", false), true);

    const auto board = relay.leaderboardRelayPosts();
    // The two leaderboard records travel in one post, separate from the statistics posts.
    ASSERT_EQ(board.size(), 1u);
    EXPECT_TRUE(board[0].hashValid);
    ASSERT_EQ(board[0].records.size(), 2u);
    EXPECT_EQ(board[0].records[0]["type"], "daily_top_vm");
    EXPECT_EQ(board[0].records[1]["type"], "global_top_vm");
    // The deltas come from the player's counts: 1300 - 1000 = 300 coins and, below, 5 - 4 = 1 win.
    EXPECT_EQ(board[0].records[0]["coins"], 300);
    EXPECT_EQ(board[0].records[0]["wins"], 1);
    EXPECT_EQ(board[0].records[0]["userName"], "Zoë") << "a name beyond ASCII must arrive as UTF-8";
}

}  // namespace
