// The game server's flows between players, against the local servers wired
// as the run command wires them (matching, presence and challenges, player
// data), each player on the client's own game-server wrapper: who may enter a
// game room, a direct game as a match with its stake, results and rematch,
// who is busy, an opponent who quits, the rematch's ticket, the keep-alive of
// a refused login, the lobby's user counts and the configuration the client
// reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "platform/codec/XmlToObject.h"
#include "platform/net/Room.h"
#include "server/common/Digest.h"
#include "server/game/GameServer.h"
#include "server/game/match/MatchService.h"
#include "support/LocalServers.h"

namespace {

using nlohmann::json;
using online::server::Server;
using online::server::ServerEvent;
using test_support::LocalServerOptions;
using test_support::LocalServers;

// Runs the servers and all players in one thread, with nothing moving except inside pollOnce, so a
// test alternates between sending and polling until a condition holds. Player records what reaches
// one client, and the fixture reads the server's own sessions and matches beside it, so a flow is
// checked from both ends. A test joins its players first, since a match can only be made between
// players already in the lobby, then pairs them by search or by challenge. LobbyCounts runs the
// same fixture on a clock the test moves.
constexpr int POLL_LIMIT = 200'000;
constexpr const char* ANN = LocalServers::SOCIAL_USER;
constexpr const char* BEA = LocalServers::SOCIAL_FRIEND;

// For "770003" this gives "770003&" and then the 32 hex digits of the MD5 of "770003" followed by
// the salt.
std::string passwordOf(const std::string& userId) {
    const std::string salt =
        test_support::developmentSettings().at("gameServerSalt").get<std::string>();
    return userId + "&" + server::common::Digest::md5Hex(userId + salt);
}

// One player on the client's wrapper: every extension message and the room
// events it raises, recorded.
class Player {
public:
    // The listeners capture this, so a Player must not move; the fixture holds each one by
    // unique_ptr for that reason.
    Player(const std::string& userId, std::uint16_t port) : id(userId) {
        subscriptions_.push_back(server.listen(ServerEvent::DATA, [this](platform::mvc::Event& e) {
            // dataAs gives null when the event carries another type, and such an event is not
            // recorded.
            if (const auto* message = e.dataAs<json>()) {
                messages.push_back(*message);
            }
        }));
        subscriptions_.push_back(
            server.listen(ServerEvent::USER_COUNT_CHANGE, [this](platform::mvc::Event& e) {
                if (const auto* room = e.dataAs<platform::net::Room>()) {
                    counts.push_back(room->userCount);
                }
            }));
        subscriptions_.push_back(
            server.listen(ServerEvent::JOIN_ROOM_ERROR, [this](platform::mvc::Event& e) {
                if (const auto* error = e.dataAs<std::string>()) {
                    joinErrors.push_back(*error);
                }
            }));
        subscriptions_.push_back(server.listen(ServerEvent::USER_LEAVE_ROOM,
                                               [this](platform::mvc::Event&) { ++leaveNotices; }));
        subscriptions_.push_back(server.listen(ServerEvent::DISCONNECTED,
                                               [this](platform::mvc::Event&) { lost = true; }));
        // Connecting comes after the subscriptions, so no event of the connection can be missed.
        server.connect("127.0.0.1", port, "dunmore2", "Lobby");
    }
    void login() { server.login(id, passwordOf(id)); }
    void send(const std::string& command, json params = json::object()) {
        server.sendLobbyMesage(command, params);
    }
    std::size_t count(const std::string& command) const {
        return static_cast<std::size_t>(std::count_if(
            messages.begin(), messages.end(),
            [&](const json& message) { return message.value("command", "") == command; }));
    }
    // The nth message of that name (1 first), or null.
    const json* nth(const std::string& command, std::size_t n = 1) const {
        std::size_t seen = 0;
        for (const auto& message : messages) {
            // seen goes up only when the name matches, because && skips the increment otherwise.
            if (message.value("command", "") == command && ++seen == n) {
                // Points into messages, so it may dangle as soon as a later poll records another
                // message. Copy what is needed before polling again.
                return &message;
            }
        }
        return nullptr;
    }

    std::string id;
    Server server;
    std::vector<json> messages;
    std::vector<int> counts;
    std::vector<std::string> joinErrors;
    int leaveNotices = 0;
    bool lost = false;

private:
    // Declared last and so destroyed first, before the server and the lists the listeners write
    // to.
    std::vector<platform::bind::Subscription> subscriptions_;
};

class GameServerFlows : public ::testing::Test {
protected:
    explicit GameServerFlows(LocalServerOptions options = runCommandServers())
        : servers(std::move(options)) {}

    // Static because it supplies the default constructor argument, and LobbyCounts calls it too,
    // before there is an object.
    static LocalServerOptions runCommandServers() {
        LocalServerOptions options;
        options.matching = true;
        options.socialNetwork = true;
        return options;
    }

    // Brings a player from nothing to the lobby: connect, log in, then wait until the server's own
    // session says it is in the lobby room. The reference stays good when more players join, since
    // the vector moves only the pointers. Failures are EXPECTs because ASSERT needs a function
    // returning void.
    Player& join(const std::string& id) {
        players.push_back(std::make_unique<Player>(id, servers.gamePort));
        Player& player = *players.back();
        EXPECT_TRUE(until([&] { return player.server.isConnected(); })) << id << " never connected";
        player.login();
        EXPECT_TRUE(until([&] {
            // The session may not exist yet on the first rounds, hence the null check.
            const auto* session = servers.game->sessionByName(id);
            return session != nullptr && session->roomId == servers.game->lobbyRoomId();
        })) << id
            << " never reached the lobby";
        return player;
    }
    void pollOnce() {
        servers.poll();
        for (auto& player : players) {
            player->server.poll();
        }
    }
    // The limit counts rounds, not time. done is asked before each poll, so a condition that
    // already holds costs no round, and once more at the end, so the effect of the last poll
    // counts.
    bool until(const std::function<bool()>& done, int limit = POLL_LIMIT) {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            pollOnce();
        }
        return done();
    }
    // For showing that something does not arrive: absence can't be waited for, so the tests give
    // it a fixed number of rounds to show up.
    void rounds(int count) {
        for (int i = 0; i < count; ++i) {
            pollOnce();
        }
    }
    // The answer to a request: the next message of its name.
    json ask(Player& player, const std::string& command, json params = json::object()) {
        // Counted before sending, so older answers of the same name are passed over: with one
        // already there, this waits for the second and returns it. A message of that name the
        // server sends unasked in the meantime would be taken for the answer.
        const std::size_t before = player.count(command);
        player.send(command, std::move(params));
        if (!until([&] { return player.count(command) > before; })) {
            // Null when no answer came. Indexing it with "data" gives null again, so a caller's
            // comparison fails instead of throwing.
            return json();
        }
        return *player.nth(command, before + 1);
    }
    json record(Player& player) { return ask(player, "getUserDBInfo")["data"]; }
    // The room as the server sees it, or -1 without a session or a room.
    std::int64_t roomOf(const std::string& id) {
        const auto* session = servers.game->sessionByName(id);
        return session != nullptr && session->roomId ? *session->roomId : -1;
    }
    // Two players matched by a search, both in their game room.
    std::int64_t matchBySearch(Player& a, Player& b) {
        a.send("startGame", {{"gameType", "pvp"}});
        // The first player must be in the queue before the second asks. The test for exactly one
        // also means nobody else may be searching at this time.
        EXPECT_TRUE(until([&] { return servers.matches->waitingCount() == 1; }));
        b.send("startGame", {{"gameType", "pvp"}});
        EXPECT_TRUE(until([&] {
            return roomOf(a.id) != servers.game->lobbyRoomId() && roomOf(a.id) == roomOf(b.id);
        })) << "the two were not put into one game room";
        return roomOf(a.id);
    }
    // Ann challenges Bea, Bea accepts: both in the direct game's room.
    std::int64_t matchByChallenge(Player& ann, Player& bea) {
        // The challenge is addressed to BEA and not to bea.id, so the second argument has to be
        // the player joined as BEA.
        EXPECT_EQ(ask(ann, "initiateChallenge", {{"friendId", BEA}})["data"], "registered");
        EXPECT_TRUE(until([&] { return bea.count("registerChallenge") > 0; }));
        bea.send("challengeDecision", {{"accept", true}});
        // Any startGame received earlier satisfies this, so both players should come here without
        // a game behind them. The rooms are then checked on the server, since the message alone
        // does not show that both were moved.
        EXPECT_TRUE(until([&] { return ann.count("startGame") > 0 && bea.count("startGame") > 0; }))
            << "the direct game did not start on both";
        EXPECT_TRUE(until([&] {
            return roomOf(ann.id) != servers.game->lobbyRoomId() &&
                   roomOf(ann.id) == roomOf(bea.id);
        })) << "the two were not put into the direct game's room";
        return roomOf(ann.id);
    }

    // Declared before players, so the clients are destroyed while the servers still exist.
    LocalServers servers;
    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(GameServerFlows, AGameRoomRefusesAStrangerEvenOnceOnePlayerHasLeft) {
    Player& ann = join(ANN);
    Player& bea = join(BEA);
    Player& eve = join("770003");
    const std::int64_t room = matchBySearch(ann, bea);
    // Bea goes back to the lobby; Ann plays on alone in the room.
    bea.server.client()->autoJoin();
    // Only once the server has Bea in the lobby is the place in the room really empty, which is
    // the case under test.
    ASSERT_TRUE(until([&] { return roomOf(BEA) == servers.game->lobbyRoomId(); }));
    EXPECT_TRUE(until([&] { return ann.leaveNotices == 1; })) << "Ann never heard that Bea left";

    // Eve learns the room's id and asks to join it, as Bea's client would.
    platform::net::Room known;
    known.id = room;
    known.name = "Game " + std::to_string(room);
    // Two places with one taken: a check of free places alone would let Eve in.
    known.maxUsers = 2;
    known.isGame = true;
    // Nothing here calls joinRoom for Eve. The pushed update is enough to make her client ask for
    // the room, and the refusal comes back as a join error.
    ASSERT_TRUE(
        servers.game->pushTo("770003", "roomUpdate", {"ok", known.toValues(), std::nullopt}));
    ASSERT_TRUE(until([&] { return !eve.joinErrors.empty(); })) << "the stranger was not refused";
    EXPECT_EQ(eve.joinErrors.back(), "not a player of this game");
    EXPECT_NE(roomOf("770003"), room);

    // What Eve sends toward the room never reaches Ann.
    eve.server.sendObject("move", {{"batch", json::array()}});
    // The room is named outright, so it is the server that has to notice that the sender is not in
    // it.
    eve.server.sendPvPMessage("notifyEndGame", json::object(), room);
    rounds(2000);
    EXPECT_EQ(ann.count("move"), 0u) << "a stranger's move reached a player";
    EXPECT_EQ(ann.count("notifyEndGame"), 0u) << "a stranger's end reached a player";
    EXPECT_EQ(servers.game->roomMembers(room), std::vector<std::string>{ANN});

    // The player who left may come back to its own game.
    bea.server.joinRoom(room);
    // The right to enter follows from being a player of the game, not from being in the room: Bea
    // gets back in where Eve was refused.
    EXPECT_TRUE(until([&] { return roomOf(BEA) == room; }));
}

TEST_F(GameServerFlows, ADirectGameIsAMatchWithStakeResultRewardCooldownAndRematch) {
    Player& ann = join(ANN);
    Player& bea = join(BEA);
    matchByChallenge(ann, bea);
    const json annStart = record(ann);
    const json beaStart = record(bea);
    // Coins through this test, from 500 each: the stake takes both to 450, the reward takes Ann to
    // 550, and the rematch's stake leaves Ann 500 and Bea 400.
    EXPECT_EQ(annStart["coins"], 450) << "the s1 stake of 50 is charged on the server";
    EXPECT_EQ(beaStart["coins"], 450);
    // The cooldown is stored in the record as JSON text, so it needs a parse of its own.
    EXPECT_TRUE(json::parse(annStart["cooldown"].get<std::string>()).contains("pvp_s1"))
        << "the direct game started no head-to-head cooldown";
    EXPECT_TRUE(json::parse(beaStart["cooldown"].get<std::string>()).contains("pvp_s1"));

    // Bea loses: she is answered with her record, Ann hears of her win.
    const json lost = ask(bea, "loseGame", {{"score", 40}, {"exit", false}, {"opponentScore", 90}});
    EXPECT_EQ(lost["code"], "ok");
    ASSERT_TRUE(until([&] { return ann.count("winGame") > 0; })) << "the winner was never told";
    const json won = (*ann.nth("winGame"))["data"];
    EXPECT_EQ(won["coins"], 550) << "the winner was not paid s1's reward of 100";
    EXPECT_EQ(won["wins"], 1);
    EXPECT_EQ(won["logout"], false);
    EXPECT_EQ(won["exit"], false);

    // Both ask for a rematch: it starts, the loser paying a ticket besides the stake.
    const std::int32_t annCash = record(ann)["cash"];
    const std::int32_t beaCash = record(bea)["cash"];
    // The first of the two requests is answered with empty data, and the game starts after the
    // other player has asked as well.
    EXPECT_EQ(ask(ann, "rematch", {{"victory", true}})["data"], "")
        << "a direct game had no game to replay";
    bea.send("rematch", {{"victory", false}});
    // More than one, because matchByChallenge already left each player with a startGame.
    ASSERT_TRUE(until([&] { return ann.count("startGame") > 1 && bea.count("startGame") > 1; }))
        << "the rematch of the direct game did not start";
    const json annAgain = record(ann);
    const json beaAgain = record(bea);
    EXPECT_EQ(annAgain["coins"], 500);
    EXPECT_EQ(beaAgain["coins"], 400);
    EXPECT_EQ(annAgain["cash"], annCash) << "the winner paid a ticket for the rematch";
    EXPECT_EQ(beaAgain["cash"], beaCash - 1) << "the loser's rematch ticket was not charged";
}

TEST_F(GameServerFlows, APlayerIsBusyDuringAGameAndFreeOnceItHasEnded) {
    Player& ann = join(ANN);
    Player& bea = join(BEA);
    Player& cid = join("770004");
    matchBySearch(bea, cid);
    EXPECT_EQ(ask(ann, "getChallengeSaloon", {{"friendId", BEA}})["data"], "busy")
        << "a friend in a running game was offered";
    // Cid's report ends the match for both; Bea hears of it as loseGame without having asked.
    ask(cid, "winGame", {{"score", 10}, {"opponentScore", 5}});
    ASSERT_TRUE(until([&] { return bea.count("loseGame") > 0; }));
    // Makes sure the next check means something: Bea is still in the game room, so she is free
    // because the match has ended and not because she left.
    ASSERT_NE(roomOf(BEA), servers.game->lobbyRoomId()) << "the players stay in the game room";
    EXPECT_EQ(ask(ann, "getChallengeSaloon", {{"friendId", BEA}})["data"], "s1")
        << "a friend whose game has ended is still busy";
    // A free friend must not only be shown as free; a challenge to her has to be accepted too.
    EXPECT_EQ(ask(ann, "initiateChallenge", {{"friendId", BEA}})["data"], "registered");
}

TEST_F(GameServerFlows, AnOpponentWhoQuitsTheAppLosesAndTheOtherWinsWithLogout) {
    Player& ann = join(ANN);
    Player& bea = join(BEA);
    matchBySearch(ann, bea);
    // Cuts the connection from the server's side, so Bea sends no loseGame and the server has to
    // settle the game itself.
    ASSERT_TRUE(servers.game->dropConnection(BEA));
    ASSERT_TRUE(until([&] { return ann.count("winGame") > 0; }))
        << "the remaining player never heard of its win";
    const json won = (*ann.nth("winGame"))["data"];
    // logout tells a lost connection from a departure through the menu, which sets exit instead;
    // the two flags are not set together.
    EXPECT_EQ(won["logout"], true);
    EXPECT_EQ(won["exit"], false);
    EXPECT_EQ(won["coins"], 550) << "the remaining player was not paid the win";
    EXPECT_EQ(won["wins"], 1);
    // The game is over: Ann's own late report pays nothing more.
    EXPECT_EQ(ask(ann, "winGame", {{"score", 10}, {"opponentScore", 0}})["data"]["coins"], 550);
}

TEST_F(GameServerFlows, AnOpponentWhoLeavesThroughTheMenuGivesTheOtherAWinWithExit) {
    Player& ann = join(ANN);
    Player& bea = join(BEA);
    matchBySearch(ann, bea);
    // The loser reports the exit herself and stays connected. The 0 to 0 score does not matter for
    // the outcome: Ann still wins.
    bea.send("loseGame", {{"score", 0}, {"exit", true}, {"opponentScore", 0}});
    ASSERT_TRUE(until([&] { return ann.count("winGame") > 0; }));
    const json won = (*ann.nth("winGame"))["data"];
    EXPECT_EQ(won["exit"], true);
    EXPECT_EQ(won["logout"], false);
}

TEST_F(GameServerFlows, ARematchOfferWhoseOpponentQuitsIsCancelled) {
    Player& ann = join(ANN);
    Player& bea = join(BEA);
    matchBySearch(ann, bea);
    // The game has to be over first. Were Bea to quit during it, Ann would get a win and there
    // would be no offer to cancel.
    ask(ann, "winGame", {{"score", 10}, {"opponentScore", 5}});
    ASSERT_TRUE(until([&] { return bea.count("loseGame") > 0; }));
    // Waiting for the answer makes sure the server has the offer before Bea's connection goes.
    ask(ann, "rematch", {{"victory", true}});
    ASSERT_TRUE(servers.game->dropConnection(BEA));
    EXPECT_TRUE(until([&] { return ann.count("rematchCancelled") > 0; }))
        << "the offer waited for a player who had quit";
}

TEST_F(GameServerFlows, ARefusedLoginKeepsItsConnectionAndItsKeepAliveAnswered) {
    servers.game->refuseLogin("770005");
    // Not made through join(), which expects the player to reach the lobby and would fail here.
    players.push_back(std::make_unique<Player>("770005", servers.gamePort));
    Player& refused = *players.back();
    ASSERT_TRUE(until([&] { return refused.server.isConnected(); }));
    refused.login();
    ASSERT_TRUE(until([&] { return refused.count("login") > 0; }));
    // The refusal arrives as an ordinary message named "login", on a connection that stays open.
    EXPECT_EQ((*refused.nth("login"))["code"], "error");
    // The client's keep-alive goes on after the refusal: every check is answered.
    for (int check = 1; check <= 4; ++check) {
        const json answer = ask(refused, "checkConnection");
        EXPECT_EQ(answer.value("code", ""), "ok") << "check " << check << " was not answered";
    }
    // Any other request before a login stays unanswered.
    refused.send("getUserDBInfo");
    rounds(2000);
    EXPECT_EQ(refused.count("getUserDBInfo"), 0u);
    EXPECT_TRUE(refused.server.isConnected());
    // Checked besides isConnected, so that a drop followed by a new connection would show as well.
    EXPECT_FALSE(refused.lost);
}

TEST_F(GameServerFlows, TheConfigurationOffersTheDictionariesThatExistAndAChatLinePerMatrixRow) {
    Player& ann = join(ANN);
    const json reply = ask(ann, "getConfig");
    auto config = platform::codec::XmlToObject::decode(reply["data"].get<std::string>());
    ASSERT_TRUE(config);
    // Splits at commas and keeps empty items: "a,b" gives two, "a," gives "a" and an empty one,
    // and an empty text gives one empty item. A stray comma in the configuration therefore shows
    // up in the counts below.
    auto split = [](const std::string& text) {
        std::vector<std::string> items;
        std::size_t start = 0;
        for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos;
             start = comma + 1) {
            items.push_back(text.substr(start, comma - start));
        }
        // What follows the last comma, or the whole text if there was none.
        items.push_back(text.substr(start));
        return items;
    };
    const std::filesystem::path locales = std::filesystem::path(GAME_SOURCE_DIR) / "assets/locales";
    std::set<std::string> dictionaries;
    for (const auto& entry : std::filesystem::directory_iterator(locales)) {
        if (entry.path().extension() == ".json") {
            // The language is the file name without its extension, the same form the configuration
            // lists.
            dictionaries.insert(entry.path().stem().string());
        }
    }
    const auto languages = split(config.value()["languages"].get<std::string>());
    EXPECT_EQ(std::set<std::string>(languages.begin(), languages.end()), dictionaries)
        << "the languages offered are not the dictionaries that exist";
    // The sets above swallow duplicates, so the number of items is compared as well.
    EXPECT_EQ(languages.size(), dictionaries.size()) << "a language is offered twice";

    // The client's chat matrix answers each predefined line with a row.
    std::ifstream file(std::filesystem::path(GAME_SOURCE_DIR) / "config/config.xml");
    const std::string clientXml((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
    auto client = platform::codec::XmlToObject::decode(clientXml);
    ASSERT_TRUE(client);
    std::string matrix = client.value()["chatMatrix"].get<std::string>();
    // The matrix is laid out over several lines. Without spaces and line breaks only the commas
    // separate the values, so the split counts the cells of all rows together.
    matrix.erase(std::remove_if(matrix.begin(), matrix.end(),
                                [](char c) { return c == ' ' || c == '\n' || c == '\r'; }),
                 matrix.end());
    const auto chat = split(config.value()["chat"].get<std::string>());
    // One row and one column per chat line: 3 lines would need 9 values. Adding a line to the
    // configuration means extending the matrix both ways.
    EXPECT_EQ(split(matrix).size(), chat.size() * chat.size())
        << chat.size() << " chat lines for a matrix of " << split(matrix).size() << " values";
    for (const std::string& language : dictionaries) {
        std::ifstream dictionaryFile(locales / (language + ".json"));
        const json dictionary = json::parse(dictionaryFile);
        // The chat entries are dictionary keys and not the text shown, so each language must have
        // all of them.
        for (const std::string& key : chat) {
            EXPECT_TRUE(dictionary.contains(key)) << language << " has no text for " << key;
        }
    }
}

// The lobby's user counts on a manual steady clock: joins within the count
// interval are folded into one push of the latest count.
class LobbyCounts : public GameServerFlows {
protected:
    LobbyCounts() : GameServerFlows(manualClock(now)) {}
    static LocalServerOptions manualClock(std::chrono::steady_clock::time_point& now) {
        LocalServerOptions options = runCommandServers();
        options.adjustGame = [&now](server::game::GameServerConfig& config) {
            config.steadyNow = [&now] { return now; };
        };
        return options;
    }
    // Stands still until a test adds to it, so any number of polls takes no time as far as the
    // count interval goes.
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};
};

TEST_F(LobbyCounts, ALobbyFillingUpCostsEachPlayerAFewCountPushesNotOnePerJoin) {
    constexpr int PLAYERS = 60;
    for (int i = 0; i < PLAYERS; ++i) {
        // The ids run from 660000 to 660059.
        join(std::to_string(660000 + i));
    }
    rounds(200);
    for (const auto& player : players) {
        // All joins fall at one instant of the manual clock, so at most one push may have gone to
        // each player, however many joined after.
        EXPECT_LE(player->counts.size(), 1u)
            << player->id << " got a count push per join within one interval";
    }
    // Once the interval has passed, everyone hears the latest count.
    now += server::game::GameServer::USER_COUNT_INTERVAL;
    // Moving the clock sends nothing by itself; this call pushes the counts whose interval has run
    // out.
    servers.game->sendDueUserCounts();
    ASSERT_TRUE(until([&] {
        return std::all_of(players.begin(), players.end(), [](const auto& player) {
            // back() on an empty vector is undefined, and a player may not have had a push yet, so
            // emptiness is tested first.
            return !player->counts.empty() && player->counts.back() == PLAYERS;
        });
    })) << "the latest count never reached every player of the lobby";
    for (const auto& player : players) {
        // At most one push while the lobby filled and one after the interval, instead of up to 60.
        EXPECT_LE(player->counts.size(), 2u) << player->id;
    }

    // A quiet lobby's next change is told at once.
    now += server::game::GameServer::USER_COUNT_INTERVAL;
    ASSERT_TRUE(servers.game->dropConnection("660000"));
    // The player looked at is 660059, not the one dropped. The count of 59 arrives by polling
    // alone, without sendDueUserCounts and without moving the clock again.
    ASSERT_TRUE(until([&] { return players.back()->counts.back() == PLAYERS - 1; }));
}

}  // namespace
