// The game server's friends, presence and challenge handlers, driven by
// real clients over loopback.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "server/game/PlayerStore.h"
#include "server/game/data/PlayerDataStore.h"
#include "server/game/presence/PresenceService.h"
#include "support/GameServerHarness.h"

namespace {

using nlohmann::json;
using online::server::Server;
using online::server::ServerEvent;
using server::game::presence::PresenceService;
using test_support::GameServerHarness;

// A client logged in to the harness's game server. The constructor waits for the server to hold
// the session, so peers built one after another log in in that order. The harness is given a
// callback holding this peer's address, so a test that wants a player gone calls
// server.disconnect() and keeps the object alive.
class Peer {
public:
    Peer(GameServerHarness& harness, const std::string& userId) : harness_(harness) {
        // Events whose payload is not JSON are skipped, so `messages` holds only what the waits
        // and counts below can read.
        subscription_ = server.listen(ServerEvent::DATA, [this](platform::mvc::Event& event) {
            if (const auto* message = event.dataAs<json>()) {
                messages.push_back(*message);
            }
        });
        // Registered before connecting, because the waits below can only make progress if the
        // harness polls this client as well.
        harness_.alsoPoll([this] { server.poll(); });
        server.connect("127.0.0.1", harness_.port, "dunmore2", "Lobby");
        harness_.pollUntil([this] { return server.isConnected(); });
        server.login(userId, test_support::passwordFor(userId));
        // Waits for the server's side of the login. Without it a test could ask about this user
        // while the server still counts them as offline.
        harness_.pollUntil([&] { return harness_.game->sessionByName(userId) != nullptr; });
    }
    // The first message of that name from index `from` on, polling until it comes.
    const json* waitFor(const std::string& command, std::size_t from = 0) {
        // Stays null if the message never comes, which is what the tests' checks against nullptr
        // look for.
        const json* found = nullptr;
        harness_.pollUntil([&] {
            // Every poll scans again from `from`, so a message that came before the call is found
            // at once. A test can therefore wait for several messages without knowing their order.
            for (std::size_t i = from; i < messages.size(); ++i) {
                if (messages[i].value("command", "") == command) {
                    found = &messages[i];
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    const json* request(const std::string& command, const json& params = json::object()) {
        // Taken before sending, so an older answer of the same name is passed over. With three
        // messages held, the scan starts at index 3 even if one of those three answered an earlier
        // getChallengeSaloon.
        const std::size_t from = messages.size();
        server.sendLobbyMesage(command, params);
        return waitFor(command, from);
    }
    // Does not poll, so it sees only what has arrived so far. A check for zero needs an earlier
    // wait for something that would have come along with the unwanted message.
    std::size_t count(const std::string& command) const {
        std::size_t n = 0;
        for (const auto& message : messages) {
            if (message.value("command", "") == command) {
                ++n;
            }
        }
        return n;
    }

    Server server;
    // Only ever appended to, so an index a test took earlier still marks the same place.
    std::vector<json> messages;

private:
    GameServerHarness& harness_;
    // Declared last, so it is destroyed first, while the server and the message list its listener
    // uses still exist.
    platform::bind::Subscription subscription_;
};

// The matching's side of a direct game: records each game it is asked to
// open and opens a room for the two.
class RecordingDirectGames : public server::game::DirectGames {
public:
    std::optional<Opened> openDirectGame(server::game::GameServer& server,
                                         const server::game::Session& initiator,
                                         const server::game::Session& invited,
                                         const std::string& saloon) override {
        // Refuses before a room is created, so a refused game leaves neither a room nor an entry
        // in `started`.
        if (refuse) {
            return std::nullopt;
        }
        Opened opened{server.createGameRoom({initiator.name, invited.name}), 99};
        // The initiator comes first: 100 challenging 200 for s1 in room 7 is recorded as "100+200
        // s1 7".
        started.push_back(initiator.playerId + "+" + invited.playerId + " " + saloon + " " +
                          std::to_string(opened.room.id));
        return opened;
    }
    // Keyed by connection, not by player id, so a test must look up the player's current session
    // to mark them as playing.
    bool playing(server::game::ConnectionId connection) const override {
        return inGame.count(connection) > 0;
    }

    bool refuse = false;
    std::set<server::game::ConnectionId> inGame;
    std::vector<std::string> started;
};

class PresenceServiceTest : public ::testing::Test {
protected:
    // The handlers are installed here, before a test body can connect a peer, so the first login
    // is already seen by them. The store is attached to the game's own database handle, so what
    // savePlayer() writes is what the server reads.
    PresenceServiceTest() : presence(options(), games) {
        presence.install(*harness.game);
        store = server::game::data::PlayerDataStore::attach(harness.game->players()->handle());
    }
    PresenceService::Options options() {
        PresenceService::Options options;
        // 100 lists 200 and 300 as friends, while 400 has an empty list and plays the stranger.
        // 200 and 300 have no list of their own.
        options.friendsOf = PresenceService::fromLists({{"100", {"200", "300"}}, {"400", {}}});
        options.pictureOf = [](const std::string& id) {
            return "https://graph.example.test/" + id + "/picture";
        };
        return options;
    }
    void savePlayer(const std::string& id, const std::string& name,
                    std::vector<std::string> saloons, double wins = 3) {
        // The fixed score, coins and language come back in the tests' expected answers, so
        // changing one here means changing it there.
        server::game::data::PlayerData player;
        player.userId = id;
        player.userName = name;
        player.score = 77;
        player.wins = wins;
        player.coins = 640;
        player.language = "de_AT";
        player.saloons = std::move(saloons);
        // In a helper a fatal check ends only the helper; the test body goes on, though it is
        // marked as failed.
        ASSERT_TRUE(store->save(player));
    }
    // The `data` field carries JSON as text inside the JSON message, so it needs a second parse. A
    // missing message or a non-string field gives null and broken text gives a discarded value,
    // neither of which passes the tests' is_array() checks.
    static json dataOf(const json* message) {
        if (message == nullptr || !message->contains("data") || !(*message)["data"].is_string()) {
            return json();
        }
        return json::parse((*message)["data"].get<std::string>(), nullptr, false);
    }

    // The order matters: `presence` is built from `games` and installed on the harness's game, so
    // both must be built before it and destroyed after it.
    GameServerHarness harness;
    RecordingDirectGames games;
    PresenceService presence;
    std::unique_ptr<server::game::data::PlayerDataStore> store;
    std::vector<std::string>& started = games.started;
};

TEST_F(PresenceServiceTest, FriendsHearLoginsAndLogoutsOthersDoNot) {
    ASSERT_NE(harness.port, 0);
    // Saved before Bea logs in, because the pushed notice takes her name and flag from this
    // record.
    savePlayer("200", "Bea", {"s1"});
    Peer ann(harness, "100");
    Peer stranger(harness, "400");
    auto bea = std::make_unique<Peer>(harness, "200");

    const json* login = ann.waitFor("notifyFriends");
    ASSERT_NE(login, nullptr) << "the friend's login was not pushed";
    EXPECT_EQ((*login)["code"], "ok");
    json record = dataOf(login);
    EXPECT_EQ(record["userId"], "200");
    EXPECT_EQ(record["userName"], "Bea");
    EXPECT_EQ(record["flag"], "de_AT");
    EXPECT_EQ(record["photo"], "https://graph.example.test/200/picture");

    // Login and logout arrive under the same command. Without this index the wait below would
    // return the login notice again.
    const std::size_t seen = ann.messages.size();
    bea->server.disconnect();
    const json* logout = ann.waitFor("notifyFriends", seen);
    ASSERT_NE(logout, nullptr) << "the friend's logout was not pushed";
    // The code tells the two notices apart: "ok" for a login, "error" for a logout.
    EXPECT_EQ((*logout)["code"], "error");
    EXPECT_EQ(dataOf(logout)["userId"], "200");
    EXPECT_EQ(stranger.count("notifyFriends"), 0u) << "a non-friend must hear nothing";
}

TEST_F(PresenceServiceTest, ListsHoldOnlineFriendsAndFriendsWithARecord) {
    savePlayer("200", "Bea", {"s1", "s2"}, 12);
    Peer ann(harness, "100");
    Peer bea(harness, "200");

    json online = dataOf(ann.request("getOnlineFriends"));
    ASSERT_TRUE(online.is_array());
    ASSERT_EQ(online.size(), 1u) << "300 is a friend but not logged in";
    EXPECT_EQ(online[0]["userId"], "200");

    json playing = dataOf(ann.request("getUserFriends"));
    ASSERT_TRUE(playing.is_array());
    ASSERT_EQ(playing.size(), 1u) << "300 has no player record, so does not play";
    // The whole object is compared, so an extra or missing key fails as well. The 12 wins come
    // from the call above, the rest from savePlayer()'s arguments and fixed values.
    EXPECT_EQ(playing[0], (json{{"locale", "de_AT"},
                                {"userId", "200"},
                                {"sore", 77},
                                {"userName", "Bea"},
                                {"wins", 12.0},
                                {"coins", 640},
                                {"saloons", {"s1", "s2"}}}));
}

// A social user's name, recorded at the web API's login, names the user
// before any record is saved and over an older record saved under the id.
TEST_F(PresenceServiceTest, FriendsAreNamedByTheSocialNetworksName) {
    ASSERT_TRUE(harness.game->players()->recordName("200", "Bea"));
    ASSERT_TRUE(harness.game->players()->recordName("300", "Cid"));
    // The saved name is just the id, so the answer "Cid" can only come from the name recorded
    // above.
    savePlayer("300", "300", {"s1"});
    Peer ann(harness, "100");
    Peer bea(harness, "200");

    const json* login = ann.waitFor("notifyFriends");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(dataOf(login)["userName"], "Bea") << "Bea has no record yet";
    json playing = dataOf(ann.request("getUserFriends"));
    ASSERT_TRUE(playing.is_array());
    // 200 is left out although she is online and has a recorded name: a name alone does not count
    // as a player record.
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]["userId"], "300");
    EXPECT_EQ(playing[0]["userName"], "Cid");
}

TEST_F(PresenceServiceTest, ChallengeSaloonIsRefusedForStrangersAndOfflineFriends) {
    savePlayer("100", "Ann", {"s1", "s2", "s3"});
    savePlayer("200", "Bea", {"s1", "s2"});
    Peer ann(harness, "100");
    Peer stranger(harness, "400");

    // Bea has a record and is a friend but has not connected yet, so the answer is "offline" and
    // not an error.
    const json* offline = ann.request("getChallengeSaloon", {{"friendId", "200"}});
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ((*offline)["data"], "offline");
    const json* notFriend = ann.request("getChallengeSaloon", {{"friendId", "400"}});
    EXPECT_EQ((*notFriend)["code"], "error");
    const json* bad = ann.request("getChallengeSaloon", {{"friendId", "x\ny"}});
    EXPECT_EQ((*bad)["code"], "error");

    Peer bea(harness, "200");
    // The id is sent as a number here and as a string above; the handler takes both. Ann has s1 to
    // s3 and Bea s1 and s2, so s2 is the highest they share.
    const json* saloon = ann.request("getChallengeSaloon", {{"friendId", 200}});
    EXPECT_EQ((*saloon)["data"], "s2") << "the highest saloon both players opened";
}

TEST_F(PresenceServiceTest, RegisteredChallengeIsPushedToBothAndMakesThemBusy) {
    Peer ann(harness, "100");
    Peer bea(harness, "200");
    Peer cid(harness, "300");
    const json* answer = ann.request("initiateChallenge", {{"friendId", "200"}});
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ((*answer)["code"], "ok");
    EXPECT_NE((*answer)["data"], "busy");

    json mine = dataOf(ann.waitFor("registerChallenge"));
    json theirs = dataOf(bea.waitFor("registerChallenge"));
    // Neither player has a saved record in this test, and the challenge still gets a saloon, s1.
    // The two pushes mirror each other: each side is given the other's id.
    EXPECT_EQ(mine, (json{{"initiator", true}, {"saloon", "s1"}, {"opponentId", "200"}}));
    EXPECT_EQ(theirs, (json{{"initiator", false}, {"saloon", "s1"}, {"opponentId", "100"}}));

    // 300 has no friend list of its own, only a place on 100's, and is still told "busy".
    const json* busy = cid.request("getChallengeSaloon", {{"friendId", "100"}});
    EXPECT_EQ((*busy)["data"], "busy") << "a player in a challenge is busy";
}

TEST_F(PresenceServiceTest, RefusalAndCancelReachBothSides) {
    Peer ann(harness, "100");
    Peer bea(harness, "200");
    ann.request("initiateChallenge", {{"friendId", "200"}});
    bea.waitFor("registerChallenge");

    // Three wrong moves follow: the challenger deciding, the friend cancelling, and an `accept`
    // that is text instead of a boolean. None may end the challenge, since the valid refusal after
    // them still has to reach both sides.
    EXPECT_EQ((*ann.request("challengeDecision", {{"accept", false}}))["code"], "error")
        << "only the challenged friend decides";
    EXPECT_EQ((*bea.request("cancelChallenge"))["code"], "error") << "only the challenger cancels";
    EXPECT_EQ((*bea.request("challengeDecision", {{"accept", "no"}}))["code"], "error");

    bea.request("challengeDecision", {{"accept", false}});
    EXPECT_NE(ann.waitFor("refusedChallenge"), nullptr);
    EXPECT_NE(bea.waitFor("refusedChallenge"), nullptr);
    EXPECT_FALSE(presence.inChallenge("100"));

    // The same pair can start again only because the refusal released them both.
    ann.request("initiateChallenge", {{"friendId", "200"}});
    ann.request("cancelChallenge");
    EXPECT_NE(ann.waitFor("cancelledChallenge"), nullptr);
    EXPECT_NE(bea.waitFor("cancelledChallenge"), nullptr);
    EXPECT_FALSE(presence.inChallenge("200"));
}

TEST_F(PresenceServiceTest, AFriendWhoLeavesRefusesThePendingChallenge) {
    Peer ann(harness, "100");
    auto bea = std::make_unique<Peer>(harness, "200");
    ann.request("initiateChallenge", {{"friendId", "200"}});
    bea->waitFor("registerChallenge");
    // Bea leaves without deciding, and the server has to give the refusal in her place.
    bea->server.disconnect();
    EXPECT_NE(ann.waitFor("refusedChallenge"), nullptr)
        << "the challenger must not wait for a friend who is gone";
}

TEST_F(PresenceServiceTest, AcceptOpensARoomAndSendsEachSideTheOthersMatchRecord) {
    savePlayer("100", "Ann", {"s1"});
    savePlayer("200", "Bea,Smith", {"s1"});
    Peer ann(harness, "100");
    Peer bea(harness, "200");
    ann.request("initiateChallenge", {{"friendId", "200"}});
    bea.waitFor("registerChallenge");
    bea.request("challengeDecision", {{"accept", true}});

    const json* annUpdate = ann.waitFor("roomUpdate");
    const json* annStart = ann.waitFor("startGame");
    const json* beaStart = bea.waitFor("startGame");
    ASSERT_TRUE(annUpdate && annStart && beaStart);
    auto room = platform::net::Room::fromValues((*annUpdate)["data"].get<std::string>());
    ASSERT_TRUE(room.has_value());
    EXPECT_TRUE(room->isGame);

    // Splits the text before the first '[' at its commas and drops whatever follows the last one:
    // "a,b,[1,2]" is cut to "a,b," and gives a and b. The seven items expected below are therefore
    // each closed by a comma.
    auto items = [](const json* message) {
        std::vector<std::string> out;
        std::string text = (*message)["data"].get<std::string>();
        text = text.substr(0, text.find('['));
        std::size_t start = 0;
        for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos;
             start = comma + 1) {
            out.push_back(text.substr(start, comma - start));
        }
        return out;
    };
    const auto annSees = items(annStart);
    const auto beaSees = items(beaStart);
    ASSERT_EQ(annSees.size(), 7u);
    ASSERT_EQ(beaSees.size(), 7u);
    // The saved name is "Bea,Smith". A comma left in it would split the name in two and shift
    // every later item by one.
    EXPECT_EQ(annSees[0], "BeaSmith") << "a name never carries a comma into the record";
    EXPECT_EQ(annSees[2], beaSees[2]) << "both sides deal the same seed";
    EXPECT_EQ(annSees[3], std::to_string(room->id));
    EXPECT_EQ(annSees[5], "de_AT");
    EXPECT_EQ(annSees[6], "200");
    EXPECT_EQ(beaSees[0], "Ann");
    EXPECT_EQ(beaSees[6], "100");
    // Opening the game ends the challenge; from then on it is the matching that says whether a
    // player is busy.
    EXPECT_FALSE(presence.inChallenge("100"));
    EXPECT_EQ(started, (std::vector<std::string>{"100+200 s1 " + std::to_string(room->id)}))
        << "the matching must open the direct game once";
}

TEST_F(PresenceServiceTest, ADirectGameTheMatchingCannotOpenEndsAsARefusalOnBothSides) {
    savePlayer("100", "Ann", {"s1"});
    savePlayer("200", "Bea", {"s1"});
    games.refuse = true;
    Peer ann(harness, "100");
    Peer bea(harness, "200");
    ann.request("initiateChallenge", {{"friendId", "200"}});
    bea.waitFor("registerChallenge");
    bea.request("challengeDecision", {{"accept", true}});

    EXPECT_NE(ann.waitFor("refusedChallenge"), nullptr);
    EXPECT_NE(bea.waitFor("refusedChallenge"), nullptr);
    // Read after both refusals have arrived, so the accept has been dealt with by the time these
    // counts are taken.
    EXPECT_EQ(ann.count("startGame"), 0u);
    EXPECT_EQ(bea.count("roomUpdate"), 0u);
    EXPECT_FALSE(presence.inChallenge("100"));
}

TEST_F(PresenceServiceTest, OnlyAGameThatHasNotEndedMakesAPlayerBusy) {
    savePlayer("100", "Ann", {"s1"});
    savePlayer("200", "Bea", {"s1"});
    Peer ann(harness, "100");
    Peer bea(harness, "200");
    // Bea sits in a game room whose game is over: she is free.
    const auto room = harness.game->createGameRoom({"200"});
    ASSERT_TRUE(harness.game->pushTo("200", "roomUpdate",
                                     server::game::Reply{"ok", room.toValues(), std::nullopt}));
    // The push only tells Bea's client about the room. The test has to poll until the client has
    // joined, or the next check would pass without her being in any room.
    ASSERT_TRUE(harness.pollUntil([&] { return harness.game->roomMembers(room.id).size() == 1; }))
        << "Bea never entered the game room";
    EXPECT_NE((*ann.request("getChallengeSaloon", {{"friendId", "200"}}))["data"], "busy");

    // Bea's room is the same for both requests; only the matching's answer for her connection
    // changes, and that alone makes her busy.
    games.inGame.insert(harness.game->sessionByName("200")->connection);
    EXPECT_EQ((*ann.request("getChallengeSaloon", {{"friendId", "200"}}))["data"], "busy")
        << "a friend in a running game is busy";
}

}  // namespace
