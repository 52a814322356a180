/*
 * Drives the statistics hooks and record functions against a fixture that turns each relay post
 * into plain data, then checks which records go out, with which keys and values. A call on Stats
 * or StatCalls builds records, StatCalls batches them with a type, game id and timestamp, and the
 * fixture's listener appends the decoded post to posts. StatCalls, StatsVars and the relay address
 * are static state shared by the tests, so each test relies on the fixture's set-up to start from
 * known values. Key sets are compared whole, so a field that is added or dropped fails a test just
 * as a wrong value does.
 */
#include <set>
#include <string>

#include "StatsFixture.h"
#include "frame/vos/TournamentVO.h"
#include "platform/codec/Md5.h"
#include "services/stats/Stats.h"

namespace {

using services::stats::StatCalls;
using services::stats::Stats;
using services::stats::StatsVars;
using stats_test::keysOf;
using Keys = std::set<std::string>;

class StatCallsTest : public stats_test::StatsFixture {
protected:
    // Puts a tournament with a single first step of the given size on the model. The tests expect
    // the number of rounds and the tournament type to follow from that size: 8 entrants give 3
    // rounds and type 4, 16 give 4 rounds and type 8.
    void startTournament(std::size_t entrants) {
        auto tournament = std::make_shared<frame::vos::TournamentVO>();
        tournament->steps.emplace_back(entrants);
        model->tournament = tournament;
    }
    // Ends a head-to-head round with fixed results, so that the opponent flag is the only
    // difference between two calls. With false the tests expect an extra record for the bot, with
    // true they do not.
    void pvpRoundEnd(bool opponent) {
        Stats::pvpRoundEnd({.userWon = true,
                            .saloonId = "s2",
                            .coins = 50,
                            .xp = 10,
                            .userJokers = 1,
                            .botJokers = 2,
                            .botStuck = true,
                            .botEnded = true,
                            .duration = 95,
                            .totalPot = 100,
                            .opponent = opponent,
                            .userCardsOnFoundations = 30,
                            .botCardsOnFoundations = 12});
    }
};

// Follows the online record through its three triggers: the first init, the timer and a second
// init. Only the timer's record has initialLogin false.
TEST_F(StatCallsTest, OnlineRecordAtEachLoginThenEvery300Seconds) {
    // Read before init on purpose: the platform suffix is joined to the id by init, which the
    // record checked below then carries as zivavozuraz_otheros.
    EXPECT_EQ(StatCalls::gameId(), "zivavozuraz");
    StatCalls::init();
    ASSERT_EQ(posts.size(), 1u);
    const auto& first = posts[0].records.at(0);
    EXPECT_EQ(keysOf(first),
              (Keys{"initialLogin", "gameId", "platform", "uid", "timestamp", "type"}));
    EXPECT_EQ(first["type"], "log_online_users");
    EXPECT_EQ(first["initialLogin"], true);
    EXPECT_EQ(first["gameId"], "zivavozuraz_otheros");
    EXPECT_EQ(first["platform"], "guest_otheros");
    EXPECT_EQ(first["uid"], "1001");
    // The fixture's clock stands at 1700000000123 ms, so the division by 1000 must drop the 123.
    EXPECT_EQ(first["timestamp"], 1700000000) << "timestamp must be whole seconds";
    ASSERT_EQ(timers.liveCount(), 1u);
    EXPECT_EQ(timers.entries.back().delayMs, 300000);

    // Firing marks the old timer dead before its callback runs, so the single live timer counted
    // afterwards is a new one armed by that callback.
    ASSERT_TRUE(timers.fire());
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].records.at(0)["initialLogin"], false);
    EXPECT_EQ(timers.liveCount(), 1u) << "the online record must re-arm itself";

    // A reconnection posts at once and keeps a single timer.
    fbConnected = true;
    // The second init has to cancel the timer that is still pending. Without that, two chains of
    // online records would run side by side, each arming its successor.
    StatCalls::init();
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[2].records.at(0)["platform"], "facebook_otheros");
    EXPECT_EQ(StatCalls::gameId(), "zivavozuraz_otheros") << "the suffix is added once";
    EXPECT_EQ(timers.liveCount(), 1u);
}

// The merge adds one post of its own and sends no online record at once, so there are two posts in
// all: the login and the merge.
TEST_F(StatCallsTest, GuestMergeRestartsTheOnlineTimer) {
    StatCalls::init();
    StatCalls::mobileMerge("guest-77");
    ASSERT_EQ(posts.size(), 2u);
    const auto& merge = posts[1].records.at(0);
    EXPECT_EQ(keysOf(merge), (Keys{"gameId", "platform", "uid", "guestId", "timestamp", "type"}));
    EXPECT_EQ(merge["guestId"], "guest-77");
    EXPECT_EQ(merge["type"], "mobile_merge");
    EXPECT_EQ(timers.liveCount(), 1u) << "only one online timer may run after a merge";
}

// Without a game model, an ordinary record and the online record are treated differently: the
// first stays in the batch for later, the second is dropped and leaves no timer behind.
TEST_F(StatCallsTest, BeforeTheGameModelIsSetRecordsWaitAndOnlineIsSkipped) {
    StatCalls::gameModel = nullptr;
    StatCalls::mobileMerge("g1");
    EXPECT_TRUE(posts.empty());
    // The record is kept although no post was possible, as the batch is emptied only once it can
    // be handed over.
    EXPECT_EQ(StatCalls::batch().size(), 1u);
    StatCalls::init();
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(timers.liveCount(), 0u) << "a skipped online record must not re-arm";

    StatCalls::gameModel = model.get();
    // The first record made with a model present takes the waiting one along in the same post,
    // oldest first. The online record from init is absent from the list, which shows that it was
    // never batched.
    StatCalls::recordJokerUse();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].types(), (std::vector<std::string>{"mobile_merge", "helpers"}));
}

// The hash covers the token text followed directly by the user id, with no separator, so a relay
// can recompute it from the two other fields.
TEST_F(StatCallsTest, PostCarriesTokenTextAndItsHash) {
    StatCalls::recordJokerUse();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].url, "https://relay.test/stats");
    EXPECT_EQ(posts[0].fields["userId"], "1001");
    // An absent token is sent as the four letters null and not as an empty field. The hash must
    // use the same text, here null1001, or the two fields would disagree.
    EXPECT_EQ(posts[0].fields["token"], "null");
    EXPECT_EQ(posts[0].fields["hash"], platform::codec::Md5::hex("null1001"));

    // The environment reads the fixture's token at each call, so the second post sees the new
    // value without another set-up.
    token = "tok-xyz";
    StatCalls::recordJokerUse();
    EXPECT_EQ(posts[1].fields["token"], "tok-xyz");
    EXPECT_EQ(posts[1].fields["hash"], platform::codec::Md5::hex("tok-xyz1001"));
    EXPECT_EQ(posts.size(), 2u) << "every record function posts at once";
}

// A missing relay address is handled unlike a missing game model: here the records are thrown
// away, because keeping them would let the batch grow for the whole session.
TEST_F(StatCallsTest, NoRelayAddressSendsNothingAndKeepsNothing) {
    services::web::CallsMap::AWS_RELAY_ENDPOINT.clear();
    StatCalls::recordJokerUse();
    StatCalls::recordPvpAttempt(false);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(StatCalls::batch().empty()) << "records piled up without a relay";
}

// Plays one attempt and two round ends. The attempt creates an instance id, and the round end that
// follows must repeat it so that the two records can be joined.
TEST_F(StatCallsTest, HeadToHeadAgainstABotAndAgainstAHuman) {
    // There is no instance id before the first attempt; the attempt below fills it with 32
    // characters.
    EXPECT_TRUE(StatCalls::instanceId().is_null());
    model->isVirtual = true;
    // The flag is set before the round starts because the attempt record reads it and then clears
    // it. A value left over would mark the next attempt as paid with a ticket too.
    StatCalls::ticketPaidPvp = true;
    Stats::pvpRoundStart("s2", true, false);
    ASSERT_EQ(posts.size(), 1u);
    const auto& attempt = posts[0].records.at(0);
    EXPECT_EQ(keysOf(attempt), (Keys{"game_type", "uid", "ticket_paid", "opponent", "instance_id",
                                     "saloon_id", "gameId", "timestamp", "type"}));
    EXPECT_EQ(attempt["type"], "attempts_pvp");
    EXPECT_EQ(attempt["game_type"], "pvp");
    EXPECT_EQ(attempt["opponent"], false);
    EXPECT_EQ(attempt["ticket_paid"], true);
    EXPECT_FALSE(StatCalls::ticketPaidPvp) << "the flag is cleared after the attempt";
    EXPECT_EQ(attempt["instance_id"].get<std::string>().size(), 32u);

    // StatsVars is filled with the same values that pvpRoundEnd passes: a win, 95 seconds, 2 bot
    // jokers and 12 bot cards. The expected records therefore agree whichever of the two sources a
    // field is taken from.
    auto& vars = StatsVars::instance();
    vars.user_won = true;
    vars.game_duration = 95;
    vars.bot_joker_count = 2;
    vars.opponent_cards_foundation = 12;
    pvpRoundEnd(false);
    ASSERT_EQ(posts.size(), 2u);
    // One round end against a bot gives two records but a single post, with the user's record
    // ahead of the bot's. The indexes 0 and 1 below depend on that order.
    EXPECT_EQ(posts[1].types(), (std::vector<std::string>{"round_end_pvp", "bot_stats_pvp"}));
    const auto& end = posts[1].records[0];
    EXPECT_EQ(keysOf(end), (Keys{"uid",
                                 "game_duration",
                                 "joker_count_user",
                                 "joker_count_bot",
                                 "user_stuck",
                                 "bot_stuck",
                                 "cards_foundation_user",
                                 "cards_foundation_bot",
                                 "user_winner",
                                 "bot_winner",
                                 "instance_id",
                                 "coins_won",
                                 "xp_gained",
                                 "endgame_user",
                                 "endgame_bot",
                                 "total_pot",
                                 "saloon_id",
                                 "opponent",
                                 "bot_id",
                                 "gameId",
                                 "timestamp",
                                 "type"}));
    EXPECT_EQ(end["bot_id"], "Pr1");
    EXPECT_EQ(end["bot_winner"], false);
    EXPECT_EQ(end["instance_id"], attempt["instance_id"])
        << "round end must carry the attempt's instance";
    const auto& bot = posts[1].records[1];
    EXPECT_EQ(keysOf(bot),
              (Keys{"uid", "game_duration", "joker_count", "stuck", "cards_foundation", "winner",
                    "instance_id", "endgame_trigger", "saloon_id", "gameId", "timestamp", "type"}));
    // In the bot's own record uid holds the bot's id, while the user's record names the same bot
    // under bot_id.
    EXPECT_EQ(bot["uid"], "Pr1");
    EXPECT_EQ(bot["cards_foundation"], 12);

    // The same round against a human: the bot record must be left out, and the list has just the
    // round end.
    pvpRoundEnd(true);
    EXPECT_EQ(posts.back().types(), (std::vector<std::string>{"round_end_pvp"}));
}

// The same call gives a pvp or a tourney record, depending on the state of the model.
TEST_F(StatCallsTest, JokerRecordInHeadToHeadAndTournament) {
    model->isVirtual = true;
    StatCalls::recordJokerUse();
    const auto& pvp = posts.at(0).records.at(0);
    EXPECT_EQ(keysOf(pvp), (Keys{"uid", "round_number", "is_final", "is_bot", "game_type",
                                 "instance_id", "saloon_id", "gameId", "timestamp", "type"}));
    // A head-to-head game is a single round, so it is reported as round 1 and as final at the same
    // time.
    EXPECT_EQ(pvp["round_number"], 1);
    EXPECT_EQ(pvp["is_final"], true);
    EXPECT_EQ(pvp["is_bot"], true);
    EXPECT_EQ(pvp["game_type"], "pvp");

    startTournament(8);
    model->isVirtual = false;
    // The model counts rounds from 0 while the joker record counts from 1, so round 1 is sent as
    // round_number 2. With 8 entrants there are 3 rounds, hence is_final is false.
    model->round = 1;
    StatCalls::recordJokerUse();
    const auto& tourney = posts.at(1).records.at(0);
    EXPECT_EQ(tourney["round_number"], 2);
    EXPECT_EQ(tourney["is_final"], false);
    EXPECT_EQ(tourney["is_bot"], true);
    EXPECT_EQ(tourney["game_type"], "tourney");
}

// Guards the upper limit of the round count, which depends on the number of entrants and is not a
// constant.
TEST_F(StatCallsTest, TournamentAttemptsStopAfterTheLastRound) {
    startTournament(8);
    StatCalls::ticketPaidTournament = true;
    // Rounds 0, 1 and 2 each give a record with round_number 1, 2 and 3. Round 3 lies beyond the
    // last round of 8 entrants and must send nothing, which leaves three posts after four calls.
    for (int round = 0; round < 4; ++round) {
        model->round = round;
        StatCalls::recordTourneyAttempt();
    }
    ASSERT_EQ(posts.size(), 3u) << "an 8-entrant tournament has 3 rounds";
    const auto& first = posts[0].records.at(0);
    EXPECT_EQ(keysOf(first),
              (Keys{"uid", "round_number", "ticket_paid", "tournament_type", "bot_id",
                    "instance_id", "saloon_id", "gameId", "timestamp", "type"}));
    EXPECT_EQ(first["ticket_paid"], true);
    EXPECT_EQ(first["tournament_type"], 4);
    EXPECT_EQ(first["bot_id"], "Pr1");
    EXPECT_EQ(posts[2].records.at(0)["round_number"], 3);
    // The ticket flag was set once before the loop. The first attempt reports and clears it, so
    // the second one is sent as not paid.
    EXPECT_EQ(posts[1].records.at(0)["ticket_paid"], false);

    // The same zero-based round 3 that was refused for 8 entrants is now valid, since 16 entrants
    // halve to 8, 4, 2 and 1 in four rounds.
    startTournament(16);
    model->round = 3;
    StatCalls::recordTourneyAttempt();
    ASSERT_EQ(posts.size(), 4u) << "a 16-entrant tournament has a fourth round";
    EXPECT_EQ(posts[3].records.at(0)["tournament_type"], 8);
}

// Covers the final, whose end gives both the user's and the bot's record, and then an earlier
// round that must not be marked as final.
TEST_F(StatCallsTest, TournamentFinalWonSendsRoundEndWithItsBot) {
    startTournament(8);
    auto player = givePlayer(100, 3);
    // The highest saloon is taken from this list: s3 gives user_max_saloon 3, although the call
    // below passes highestSaloon as 1.
    player->saloons = std::vector<std::string>{"s1", "s3"};
    model->playerScore = 900;
    model->opponentScore = 1250;
    StatsVars::instance().bot_click_endgame_ahead = true;
    model->round = 3;
    Stats::tournamentRoundEnd({.userWon = true,
                               .roundNumber = 3,
                               .tournamentType = 4,
                               .saloonId = "s2",
                               .coins = 10,
                               .xp = 5,
                               .botJokers = 1,
                               .isFinal = true,
                               .duration = 80,
                               .botCardsOnFoundations = 20,
                               .userCardsOnFoundations = 52,
                               .model = model.get(),
                               .botEndedAhead = true,
                               .highestSaloon = 1});
    // A lower bound, not an exact count: the checks that follow read only the first post and leave
    // open whether the round end raises more.
    ASSERT_GE(posts.size(), 1u);
    const auto& post = posts[0];
    ASSERT_EQ(post.types(), (std::vector<std::string>{"round_end_tourney", "bot_stats_tourney"}));
    const auto& end = post.records[0];
    EXPECT_EQ(keysOf(end), (Keys{"uid",
                                 "game_duration",
                                 "round_number",
                                 "user_max_saloon",
                                 "tournament_type",
                                 "is_final",
                                 "joker_count_user",
                                 "joker_count_bot",
                                 "user_stuck",
                                 "bot_stuck",
                                 "cards_foundation_user",
                                 "cards_foundation_bot",
                                 "user_winner",
                                 "bot_winner",
                                 "instance_id",
                                 "coins_won",
                                 "xp_gained",
                                 "endgame_user",
                                 "endgame_bot",
                                 "endgame_trigger_ahead",
                                 "total_pot",
                                 "saloon_id",
                                 "opponent",
                                 "score_diff",
                                 "bot_id",
                                 "gameId",
                                 "timestamp",
                                 "type"}));
    EXPECT_EQ(end["round_number"], 3);
    EXPECT_EQ(end["is_final"], true);
    EXPECT_EQ(end["user_max_saloon"], 3);
    // The user has 900 points and the opponent 1250. The record carries the distance of 350
    // without a minus sign, even though the user is the one behind.
    EXPECT_EQ(end["score_diff"], 350);
    EXPECT_EQ(end["opponent"], false);
    EXPECT_EQ(end["bot_id"], "Pr3");
    const auto& bot = post.records[1];
    EXPECT_EQ(keysOf(bot),
              (Keys{"uid", "game_duration", "joker_count", "round_number", "is_final", "stuck",
                    "cards_foundation", "winner", "score_diff", "instance_id", "endgame_trigger",
                    "endgame_trigger_ahead", "saloon_id", "gameId", "timestamp", "type"}));
    EXPECT_EQ(bot["endgame_trigger_ahead"], true);
    EXPECT_EQ(bot["uid"], "Pr4");

    // Fields left out here keep their defaults, among them isFinal. Round 2 of 3 must therefore be
    // reported as not final.
    Stats::tournamentRoundEnd({.userWon = true,
                               .roundNumber = 2,
                               .tournamentType = 4,
                               .saloonId = "s2",
                               .model = model.get()});
    EXPECT_EQ(posts.back().records[0]["is_final"], false);
}

// These hooks can be called at any point of a game, so they must accept the calls without raising
// a post or failing.
TEST_F(StatCallsTest, HooksWithoutRecordsSendNothing) {
    Stats::friendsRoundStart("s2", true, true);
    Stats::tournamentRoundStart(1, 4, "s2", false, model.get());
    Stats::bonusRoundStart("s2");
    Stats::bonusRoundEnd(
        {.userWon = true, .coins = 1, .xp = 2, .saloonId = "s2", .score = 10, .tickets = 1});
    Stats::seedsRoundStart();
    Stats::seedsRoundEnd(10, true, 1);
    Stats::ticketAdd("5", 3);
    Stats::ticketSpent("1", 2);
    EXPECT_TRUE(posts.empty());
}

// reset does not return the object to its freshly built state. Saloon, tournament type, pot and
// user id outlive it, while the per-round counters and flags go back to zero or false.
TEST_F(StatCallsTest, ResetOfStatsVarsKeepsTheCarriedFields) {
    auto& vars = StatsVars::instance();
    vars.saloon_id = "s4";
    vars.tournament_type = 8;
    vars.total_pot = 300;
    vars.userId = "1001";
    vars.user_joker_count = 3;
    vars.is_user_stuck = true;
    vars.round_number = 2;
    vars.reset();
    EXPECT_EQ(vars.saloon_id, "s4");
    EXPECT_EQ(vars.tournament_type, 8);
    EXPECT_EQ(vars.total_pot, 300);
    EXPECT_EQ(vars.userId, "1001");
    EXPECT_EQ(vars.user_joker_count, 0);
    EXPECT_FALSE(vars.is_user_stuck);
    EXPECT_EQ(vars.round_number, 0);
}

}  // namespace

namespace {

// The engine knows StatsVars only through the EngineStats interface. This test checks that both
// views share one set of counters and that a call through the interface ends in a relay post.
TEST_F(StatCallsTest, StatsVarsServeAsTheEngineStatisticsRecord) {
    engine::support::EngineStats& engineStats = StatsVars::instance();
    engineStats.cards_foundation += 3;
    // Called through the engine's type on purpose: the helpers record appears only if the call is
    // passed on to the sender behind StatsVars.
    engineStats.recordJokerUse();
    ASSERT_EQ(posts.size(), 1u) << "the engine's joker notice did not reach the relay";
    EXPECT_EQ(posts[0].types(), (std::vector<std::string>{"helpers"}));
    EXPECT_EQ(StatsVars::instance().cards_foundation, 3);
    StatsVars::instance().reset();
    EXPECT_EQ(engineStats.cards_foundation, 0) << "reset must clear the engine's counters too";
}

}  // namespace
