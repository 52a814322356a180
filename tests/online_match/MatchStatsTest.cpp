// The statistics counters that head-to-head starts and rematches write for
// the round-end reports (pot, saloon, opponent kind, ticket-paid flag), and
// the attempt record each start leaves in the statistics batch. No game model
// is given to the statistics sender here, so the records wait in its batch.
#include "online_match/MatchFixture.h"

#include <functional>

#include "services/stats/StatCalls.h"
#include "services/stats/StatsVars.h"

namespace {

using frame::core::events::WorldEvent;
using match_test::json;
using match_test::MatchFixture;
using services::stats::StatCalls;
using services::stats::StatsVars;

const char* RECORD = R"(Marie,x,123456,5,42,fr_FR,1001,["s1","s2"])";

class MatchStats : public MatchFixture {
protected:
    MatchStats() { clean(); }
    ~MatchStats() override { clean(); }

    static void clean() {
        StatCalls::resetState();
        StatsVars::instance() = StatsVars();
    }
    // Values no start writes, so a counter left alone shows.
    static void stale(bool ticketPaid, bool opponent) {
        StatsVars& vars = StatsVars::instance();
        vars.total_pot = 7;
        vars.saloon_id = "s9";
        vars.pvp_ticket_paid = ticketPaid;
        vars.opponent = opponent;
    }
    static json rematchRecord(bool victory) {
        return {{"salloons", "[\"s1\"]"}, {"virtual", false},  {"id", "1001"},
                {"name", "Marie"},        {"flag", "fr"},      {"photo", ""},
                {"saloonId", "s2"},       {"victory", victory}};
    }
    // The attempt records in the statistics batch.
    static std::vector<json> attempts() {
        std::vector<json> found;
        for (const json& record : StatCalls::batch()) {
            if (record.value("type", "") == "attempts_pvp") {
                found.push_back(record);
            }
        }
        return found;
    }
};

// Each way into a head-to-head game, in the saloon s3 (stake 300) with
// counters left from an earlier game: what the counters read once the game
// starts, and the one attempt record it sends.
TEST_F(MatchStats, EveryHeadToHeadStartWritesThePotSaloonOpponentAndTicketFlag) {
    enum class Start { Search, Rematch };
    struct Case {
        const char* name;
        Start start;
        // The search's answer, or the rematch's answer and its "startGame".
        json answer;
        json startData;
        bool victory;           // the rematch record's
        bool ticketPaidBefore;  // a cooldown paid with tickets sets it before a search
        bool opponentBefore;    // the last game's opponent kind
        bool ticketPaid;
        bool opponent;
    };
    const json botIdentity = json{{"name", "Bot"}, {"photo", ""}, {"flag", "it"}}.dump();
    const Case cases[] = {
        {"search, bot", Start::Search, "ok", nullptr, false, false, true, false, false},
        {"search, bot, cooldown paid", Start::Search, "ok", nullptr, false, true, true, true,
         false},
        {"search, human", Start::Search, RECORD, nullptr, false, false, false, false, true},
        {"human rematch after a loss", Start::Rematch, "", RECORD, false, false, false, true, true},
        {"human rematch after a win", Start::Rematch, "", RECORD, true, true, false, false, true},
        {"bot rematch after a loss, last game a bot", Start::Rematch, botIdentity, "ok", false,
         false, false, true, false},
        {"bot rematch after a win, last game a human", Start::Rematch, botIdentity, "ok", true,
         true, true, false, true},
    };
    model.currentSaloon = saloons[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clean();
        stale(c.ticketPaidBefore, c.opponentBefore);
        transport.sent.clear();
        model.player.get()->coins = 1000;
        if (c.start == Start::Search) {
            raise(WorldEvent::START_PVP);
            transport.answer("startGame", c.answer);
            if (transport.count("getOpponents") > 0) {
                transport.answer("getOpponents", "[]");
            }
        } else {
            raise(WorldEvent::REMATCH, rematchRecord(c.victory));
            transport.answer("rematch", c.answer);
            EXPECT_TRUE(attempts().empty()) << "the attempt was recorded before the start";
            transport.answer("startGame", c.startData);
        }
        ASSERT_EQ(count("GameEvent::Reset"), 1u) << "the game did not start";
        const StatsVars& vars = StatsVars::instance();
        EXPECT_EQ(vars.total_pot, 300);
        EXPECT_EQ(vars.saloon_id, "s3");
        EXPECT_EQ(vars.pvp_ticket_paid, c.ticketPaid);
        EXPECT_EQ(vars.opponent, c.opponent);

        const std::vector<json> sent = attempts();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["opponent"], c.opponent);
        EXPECT_EQ(sent[0]["saloon_id"], "s3") << "the record went out before the saloon was set";
        EXPECT_EQ(sent[0]["game_type"], "pvp");
        EXPECT_FALSE(sent[0]["instance_id"].is_null()) << "no statistics game id was drawn";

        raise(WorldEvent::DESTROY_GAME_DATA);
        raised.clear();
    }
}

// A start that never comes (a cancelled rematch, a refused match record)
// writes no counter and sends no attempt.
TEST_F(MatchStats, AStartThatDoesNotHappenLeavesTheCountersAlone) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"rematch cancelled",
         [this] {
             raise(WorldEvent::REMATCH, rematchRecord(false));
             transport.answer("rematch", "");
             transport.answer("cancelRematch", nullptr);
             transport.answer("startGame", RECORD);
         }},
        {"rematch start without a record",
         [this] {
             raise(WorldEvent::REMATCH, rematchRecord(false));
             transport.answer("rematch", "");
             transport.answer("startGame", "Marie,x,notaseed");
         }},
        {"search answered with a bad record",
         [this] {
             raise(WorldEvent::START_PVP);
             transport.answer("startGame", "Marie,x,notaseed,5,42,fr_FR,1001,[\"s1\"]");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clean();
        stale(true, true);
        c.run();
        const StatsVars& vars = StatsVars::instance();
        EXPECT_EQ(vars.total_pot, 7);
        EXPECT_EQ(vars.saloon_id, "s9");
        EXPECT_TRUE(vars.pvp_ticket_paid);
        EXPECT_TRUE(vars.opponent);
        EXPECT_TRUE(attempts().empty());
        EXPECT_EQ(model.player.get()->coins.get(), 1000);
    }
}

}  // namespace
