// The game server's matching, results and rematches, seen from raw clients.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "server/game/PlayerStore.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "support/GameServerHarness.h"

namespace {

using nlohmann::json;
using online::server::Server;
using online::server::ServerEvent;
using server::game::match::MatchService;
using test_support::GameServerHarness;

// Drives a match service with one or two scripted clients and checks the messages each receives. A
// test sends lobby commands, then waits for a named message; the waiting polls the server and all
// clients on one thread, so nothing moves between waits. Messages are kept in the order they
// arrive, and a test picks the first or second of a name when a game is played twice. Where two
// players are paired, the second search goes out only after the first one is seen waiting.
struct Player {
    // Comes back with the login done, so a test can send commands at once. The callbacks hold a
    // bare pointer to this object; the harness must not be polled after it is gone.
    Player(GameServerHarness& harness, const std::string& id) : harness(harness), id(id) {
        subscription = server.listen(ServerEvent::DATA, [this](platform::mvc::Event& event) {
            messages.push_back(*event.dataAs<json>());
        });
        harness.alsoPoll([this] { server.poll(); });
        server.connect("127.0.0.1", harness.port, "dunmore2", "Lobby");
        harness.pollUntil([this] { return server.isConnected(); });
        server.login(id, test_support::passwordFor(id));
        harness.pollUntil([&] { return harness.game->sessionByName(id) != nullptr; });
    }
    void send(const std::string& command, json params = json::object()) {
        server.sendLobbyMesage(command, params);
    }
    // The latest message of that name, waiting for it when needed.
    const json* await(const std::string& command, std::size_t nth = 1) {
        // Counts from the oldest message: 1 is the first of that name ever received, 2 the second.
        // Messages are not used up, so the same call can be repeated and gives the same one. The
        // result is null when the wait runs out.
        const json* found = nullptr;
        harness.pollUntil([&] {
            std::size_t seen = 0;
            for (const auto& message : messages) {
                if (message.value("command", "") == command && ++seen == nth) {
                    found = &message;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Does not poll, so it covers only what has arrived already. A count of zero means something
    // only after another wait has given the message time to come.
    std::size_t count(const std::string& command) const {
        std::size_t n = 0;
        for (const auto& message : messages) {
            if (message.value("command", "") == command) {
                ++n;
            }
        }
        return n;
    }

    GameServerHarness& harness;
    std::string id;
    Server server;
    std::vector<json> messages;
    platform::bind::Subscription subscription;
};

class MatchServiceTest : public ::testing::Test {
protected:
    // The options are passed on so that a derived fixture can change the wait for a human. The
    // match service is created on the player data and declared after it, so it is also destroyed
    // before it.
    explicit MatchServiceTest(MatchService::Options options = {}) {
        data = server::game::data::PlayerDataService::create();
        data->install(*harness.game);
        match = MatchService::create(harness.io, *data, options);
        match->install(*harness.game);
    }
    GameServerHarness harness;
    std::unique_ptr<server::game::data::PlayerDataService> data;
    std::unique_ptr<MatchService> match;
};

TEST(MatchRecordText, NamesTheOpponentInTheRecordsOrder) {
    // The seed is the largest 32-bit unsigned number, which shows that it is written unsigned and
    // not as -1. The id comes after the language, and the list closes the record.
    EXPECT_EQ(MatchService::matchRecord("Ann", 4294967295u, 5, 42, "fr_FR", "1001", {"s1", "s2"}),
              R"(Ann,0,4294967295,5,42,fr_FR,1001,["s1","s2"])");
}

TEST_F(MatchServiceTest, TwoSearchersShareARoomAndASeed) {
    Player a(harness, "990001");
    Player b(harness, "990002");
    // Fixes the seed of the next match, so the exact number can be looked for in both records.
    match->useSeedOnce(77);
    a.send("startGame", {{"gameType", "pvp"}});
    ASSERT_TRUE(harness.pollUntil([&] { return match->waitingCount() == 1; }));
    b.send("startGame", {{"gameType", "pvp"}});
    const json* forA = a.await("startGame");
    const json* forB = b.await("startGame");
    ASSERT_TRUE(forA && forB) << "not both were answered";
    const std::string recordA = (*forA)["data"];
    const std::string recordB = (*forB)["data"];
    // Each player gets the other's name in front and the same seed, 77. The search from position 0
    // matches only at the start of the text.
    EXPECT_EQ(recordA.rfind("990002,0,77,", 0), 0u) << recordA;
    EXPECT_EQ(recordB.rfind("990001,0,77,", 0), 0u) << recordB;
    ASSERT_TRUE(a.await("roomUpdate"));
    EXPECT_EQ(a.messages.front().value("command", ""), "login");
    EXPECT_EQ(match->waitingCount(), 0u);
}

// The record's first item is the display name: the social network's, with
// the record's separators taken out, or the id of a player without one.
TEST_F(MatchServiceTest, TheRecordNamesTheOpponentByItsDisplayName) {
    // The name is stored before the player first logs in; the record below has to pick it up from
    // there.
    ASSERT_TRUE(harness.game->players()->recordName("990005", "Ada, [the] First"));
    Player a(harness, "990005");
    Player b(harness, "990006");
    match->useSeedOnce(78);
    a.send("startGame", {{"gameType", "pvp"}});
    ASSERT_TRUE(harness.pollUntil([&] { return match->waitingCount() == 1; }));
    b.send("startGame", {{"gameType", "pvp"}});
    const json* forA = a.await("startGame");
    const json* forB = b.await("startGame");
    ASSERT_TRUE(forA && forB);
    const std::string recordA = (*forA)["data"];
    const std::string recordB = (*forB)["data"];
    // The comma and the "[" are gone because they would split the record or open its list too
    // early; the "]" stays.
    EXPECT_EQ(recordB.rfind("Ada the] First,0,78,", 0), 0u) << recordB;
    // The id is still in the record, right before the list, so a display name does not hide who
    // the opponent is.
    EXPECT_NE(recordB.find(",990005,[\"s1\"]"), std::string::npos) << recordB;
    EXPECT_EQ(recordA.rfind("990006,0,78,", 0), 0u) << recordA;
}

TEST_F(MatchServiceTest, ALoneSearcherPlaysABotAndPaysTheStake) {
    Player a(harness, "990011");
    a.send("startGame", {{"gameType", "pvp"}});
    ASSERT_TRUE(harness.pollUntil([&] { return match->waitingCount() == 1; }));
    // Does at once what would otherwise happen when the wait for a human runs out, so the test
    // does not depend on time.
    match->answerWaitingWithBots(*harness.game);
    const json* answer = a.await("startGame");
    ASSERT_TRUE(answer);
    // Against a bot the data is just "ok"; against a human it is the match record.
    EXPECT_EQ((*answer)["data"], "ok");
    a.send("getUserDBInfo");
    const json* record = a.await("getUserDBInfo");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["data"]["coins"], 450) << "s1's stake is 50 of the 500 start coins";
}

TEST_F(MatchServiceTest, ACancelledSearchIsNotMatched) {
    Player a(harness, "990021");
    Player b(harness, "990022");
    a.send("startGame", {{"gameType", "pvp"}});
    ASSERT_TRUE(harness.pollUntil([&] { return match->waitingCount() == 1; }));
    a.send("cancelGame");
    ASSERT_TRUE(a.await("cancelGame"));
    b.send("startGame", {{"gameType", "pvp"}});
    // The cancel has been answered, so the queue was empty and this one is b alone. Had a still
    // been waiting, the two would have been paired.
    ASSERT_TRUE(harness.pollUntil([&] { return match->waitingCount() == 1; }));
    EXPECT_EQ(a.count("startGame"), 0u);
}

TEST_F(MatchServiceTest, AWinPaysTheWinnerAndTellsTheLoser) {
    Player a(harness, "990031");
    Player b(harness, "990032");
    a.send("startGame", {{"gameType", "pvp"}});
    harness.pollUntil([&] { return match->waitingCount() == 1; });
    b.send("startGame", {{"gameType", "pvp"}});
    ASSERT_TRUE(b.await("startGame"));
    a.send("winGame", {{"score", 900}, {"opponentScore", 100}});
    const json* won = a.await("winGame");
    const json* lost = b.await("loseGame");
    ASSERT_TRUE(won && lost);
    // Both paid a stake of 50 out of 500 coins. The winner gets 100 and has 550; the loser stays
    // at 450.
    EXPECT_EQ((*won)["data"]["coins"], 550);
    EXPECT_EQ((*won)["data"]["score"], 900);
    EXPECT_EQ((*lost)["data"]["coins"], 450);

    // A second report of the same game pays nothing more.
    a.send("winGame", {{"score", 900}, {"opponentScore", 100}});
    // Waits for the second answer, since the first is still in the list and would match at once.
    const json* again = a.await("winGame", 2);
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["data"]["coins"], 550);
    EXPECT_EQ(b.count("loseGame"), 1u);
}

TEST_F(MatchServiceTest, ABonusRoundPaysTheScoresWorthInCoinsOnTopOfTheReward) {
    Player a(harness, "990041");
    a.send("startGame", {{"gameType", "bonus"}});
    // A bonus round needs no opponent, so the answer comes without a wait or a second player.
    const json* started = a.await("startGame");
    ASSERT_TRUE(started);
    EXPECT_EQ((*started)["data"], "ok");
    // s1: 20 coins and 0.5 coins a point; 35 points are worth 17.5, paid as 18.
    a.send("winGame", {{"score", 35}, {"opponentScore", 0}});
    const json* paid = a.await("winGame");
    ASSERT_TRUE(paid);
    // No stake is taken for a bonus round: the sum starts from the full 500 and gives 538.
    EXPECT_EQ((*paid)["data"]["coins"], 500 + 20 + 18);
}

TEST_F(MatchServiceTest, ALeaverLosesAndTheOpponentHearsItLeft) {
    Player a(harness, "990041");
    Player b(harness, "990042");
    a.send("startGame", {{"gameType", "pvp"}});
    harness.pollUntil([&] { return match->waitingCount() == 1; });
    b.send("startGame", {{"gameType", "pvp"}});
    ASSERT_TRUE(b.await("startGame"));
    b.send("loseGame", {{"score", 10}, {"exit", true}, {"opponentScore", 0}});
    // The player who stayed never reported anything; the server sends the win on its own when the
    // other one leaves.
    const json* pushed = a.await("winGame");
    ASSERT_TRUE(pushed);
    EXPECT_EQ((*pushed)["data"]["exit"], true) << "the opponent left through its menu";
    EXPECT_EQ((*pushed)["data"]["logout"], false) << "the opponent's session goes on";
    EXPECT_EQ((*pushed)["data"]["coins"], 550);
    ASSERT_TRUE(b.await("loseGame"));
}

TEST_F(MatchServiceTest, ResultsAndRequestsWithBadParametersAreRefused) {
    Player a(harness, "990051");
    // One bad value for each command: a negative score, a score as text, a size far too large and
    // an unknown game type. All four are sent before any answer is read, which works because each
    // answer carries its command's name.
    a.send("winGame", {{"score", -5}});
    a.send("loseGame", {{"score", "many"}});
    a.send("getOpponents", {{"size", 1000}});
    a.send("startGame", {{"gameType", "chess"}});
    for (const char* command : {"winGame", "loseGame", "getOpponents", "startGame"}) {
        const json* answer = a.await(command);
        ASSERT_TRUE(answer) << command;
        EXPECT_EQ((*answer)["code"], "error") << command;
    }
    a.send("getOpponents", {{"size", 20}});
    // The first answer to this command was the error above, so the good one is the second.
    const json* opponents = a.await("getOpponents", 2);
    ASSERT_TRUE(opponents);
    // The data is JSON text inside the JSON message and has to be parsed a second time.
    EXPECT_EQ(json::parse((*opponents)["data"].get<std::string>()).size(), 20u);
}

TEST_F(MatchServiceTest, BothHumansAskingForARematchPlayAgainAndACancelTellsTheOther) {
    Player a(harness, "990061");
    Player b(harness, "990062");
    a.send("startGame", {{"gameType", "pvp"}});
    harness.pollUntil([&] { return match->waitingCount() == 1; });
    b.send("startGame", {{"gameType", "pvp"}});
    ASSERT_TRUE(b.await("startGame"));
    a.send("winGame", {{"score", 1}, {"opponentScore", 0}});
    ASSERT_TRUE(b.await("loseGame"));

    a.send("rematch", {{"victory", true}});
    // The first request is answered right away, but no game starts until the other player asks as
    // well.
    ASSERT_TRUE(a.await("rematch"));
    EXPECT_EQ((*a.await("rematch"))["data"], "");
    b.send("rematch", {{"victory", false}});
    // The first "startGame" belongs to the game already played. Data other than "ok" below shows
    // that the new game is between the two humans again.
    ASSERT_TRUE(a.await("startGame", 2)) << "the rematch did not start";
    ASSERT_TRUE(b.await("startGame", 2));
    EXPECT_NE((*a.await("startGame", 2))["data"], "ok");

    b.send("loseGame", {{"score", 1}, {"exit", false}, {"opponentScore", 0}});
    // The second win for a: the first was the answer to its own report, this one is sent because b
    // reported a loss.
    ASSERT_TRUE(a.await("winGame", 2));
    a.send("rematch", {{"victory", true}});
    ASSERT_TRUE(a.await("rematch", 2));
    // Sent only after a's request was answered, so there is a waiting player to tell.
    b.send("cancelRematch");
    ASSERT_TRUE(a.await("rematchCancelled")) << "the waiting player was not told";
}

class BotWaitTest : public MatchServiceTest {
protected:
    // With a wait of zero the search turns to a bot by itself, without the direct call that the
    // other bot test makes.
    BotWaitTest() : MatchServiceTest(MatchService::Options{std::chrono::milliseconds(0)}) {}
};

TEST_F(BotWaitTest, NoHumanWithinTheWaitMeansABot) {
    Player a(harness, "990071");
    a.send("startGame", {{"gameType", "pvp"}});
    const json* answer = a.await("startGame");
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["data"], "ok");
    // A bot cannot ask for a rematch, so the single request is enough. The client sends along the
    // bot's name, the answer gives it back, and the same opponent seems to play on.
    a.send("rematch", {{"victory", false}, {"name", "Bot"}, {"flag", "it"}});
    const json* identity = a.await("rematch");
    ASSERT_TRUE(identity);
    EXPECT_EQ(json::parse((*identity)["data"].get<std::string>())["name"], "Bot");
    // The second game starts without a new search, again with "ok" for a bot.
    EXPECT_EQ((*a.await("startGame", 2))["data"], "ok");
}

}  // namespace
