// Match starts, the opponent identities, rematches and the teardown.
#include "online_match/MatchFixture.h"

#include <algorithm>

#include "online/relay/OpponentWatcher.h"

namespace {

using frame::core::events::WorldEvent;
using match_test::json;
using match_test::MatchFixture;

// Name, an item these tests do not check, seed 123456, room 5, opponent id 42, locale, social id
// and saloon list.
const char* RECORD = R"(Marie,x,123456,5,42,fr_FR,1001,["s1","s2"])";

// Builds the answer as a JSON string that holds the text of an array, not as an array. The extra
// ids come first and fillers make up the rest: with n = 10 and three extras, the fillers are P3 to
// P9 with ids 503 to 509.
json opponentsAnswer(int n, const std::vector<std::string>& extraIds = {}) {
    json list = json::array();
    for (const auto& id : extraIds) {
        list.push_back({{"id", id}, {"name", "N" + id}, {"locale", "it_IT"}});
    }
    for (int i = static_cast<int>(list.size()); i < n; ++i) {
        list.push_back({{"id", std::to_string(500 + i)},
                        {"name", "P" + std::to_string(i)},
                        {"locale", "es_ES"}});
    }
    return list.dump();
}

class StartPvp : public MatchFixture {};

TEST_F(StartPvp, OkPlaysAVirtualGameAgainstALoadedIdentity) {
    raise(WorldEvent::START_PVP);
    ASSERT_EQ(transport.count("startGame"), 1u);
    EXPECT_EQ(transport.sent.back().second, (json{{"gameType", "pvp"}}));
    // A plain "ok" in place of a match record means that no human was found, so the client has to
    // ask for identities before it can start.
    transport.answer("startGame", "ok");
    ASSERT_EQ(transport.count("getOpponents"), 1u) << "no identities were asked for";
    EXPECT_EQ(transport.sent.back().second, (json{{"size", 20}}));
    transport.answer("getOpponents", opponentsAnswer(3));

    EXPECT_TRUE(model.pvp.get());
    EXPECT_TRUE(model.isVirtual.get());
    EXPECT_EQ(model.roomId.get(), -1);
    EXPECT_EQ(model.opponentWatcher.get(), nullptr);
    // No server seed comes with "ok", so the client draws its own, below one million.
    EXPECT_LT(model.seed.get(), 1'000'000u);
    EXPECT_EQ(model.player.get()->coins.get(), 800) << "the stake of s2 is 200";
    EXPECT_EQ(model.lastGameSaloonId.get(), "s2");
    EXPECT_FALSE(model.opponentName.get().empty());
    // All three identities carry es_ES, so the flag is the same whichever one is picked.
    EXPECT_EQ(model.opponentFlag.get(), "es");
    ASSERT_TRUE(model.opponentTableModel.get());
    EXPECT_NE(model.opponentTableModel.get(), model.playerTableModel.get());
    EXPECT_TRUE(room.sent.empty()) << "a bot game sends nothing to a room";
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"Game"}));
    ASSERT_FALSE(removals.empty());
    EXPECT_EQ(removals.back(), (std::vector<std::string>{"ChallengeTypePanel", "PvPLosePanel",
                                                         "PvPResultPanel", "SaloonsPanel"}));
}

// A human game starts in two steps. The record fills the model and sends the deal to the room, and
// only the answer to cardsSequence sets the watcher and opens the game panel.
TEST_F(StartPvp, AMatchRecordStartsAHumanGameOnceTheRoomHasTheDeal) {
    raise(WorldEvent::START_PVP);
    transport.answer("startGame", RECORD);

    EXPECT_EQ(model.roomId.get(), 5);
    EXPECT_EQ(model.opponentId.get(), 42);
    EXPECT_EQ(model.opponentName.get(), "Marie");
    EXPECT_EQ(model.opponentFlag.get(), "fr");
    EXPECT_EQ(model.seed.get(), 123456u);
    EXPECT_FALSE(model.isVirtual.get());
    ASSERT_EQ(room.sent.size(), 1u);
    EXPECT_EQ(room.sent[0].command, "cardsSequence");
    EXPECT_EQ(room.sent[0].roomId, 5);
    const std::string cards = room.sent[0].params["cards"].get<std::string>();
    // 52 cards with two codes each make 104 numbers, which are joined by 103 commas.
    EXPECT_EQ(std::count(cards.begin(), cards.end(), ','), 103)
        << "52 cards as value and suit codes";
    EXPECT_TRUE(panelsAdded().empty()) << "the game opened before the room acknowledged the deal";
    EXPECT_EQ(model.opponentWatcher.get(), nullptr);

    transport.answer("cardsSequence", json::object());
    ASSERT_NE(model.opponentWatcher.get(), nullptr) << "no opponent watcher after the deal";
    EXPECT_TRUE(model.opponentTableModel.get());
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"Game"}));
    EXPECT_EQ(model.player.get()->coins.get(), 800);
}

// The third item is not a number, so parsing fails before anything is touched: the purse stays at
// 1000, no reset is raised and the player sees an alert.
TEST_F(StartPvp, ARecordThatDoesNotParseIsRefusedAndChangesNothing) {
    raise(WorldEvent::START_PVP);
    transport.answer("startGame", "Marie,x,notaseed,5,42,fr_FR,1001,[\"s1\"]");
    EXPECT_EQ(model.player.get()->coins.get(), 1000) << "a refused record must not take the stake";
    EXPECT_EQ(model.roomId.get(), -1);
    EXPECT_EQ(count("GameEvent::Reset"), 0u);
    EXPECT_TRUE(room.sent.empty());
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"AlertPanel"}));
}

TEST_F(StartPvp, TooFewCoinsShowsTheOutOfCoinsAlertAndSendsNothing) {
    // One coin below the stake of 200, the closest amount that must still be turned away.
    model.player.get()->coins = 199;
    raise(WorldEvent::START_PVP);
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_EQ(count(frame::core::events::UIEvent::ADD_PANEL), 1u);
}

TEST_F(StartPvp, ACancelDuringTheSearchIgnoresTheLaterAnswer) {
    raise(WorldEvent::START_PVP);
    raise(WorldEvent::CANCEL_GAME);
    EXPECT_EQ(transport.count("cancelGame"), 1u);
    // The match arrives after the cancel was sent but before it was answered. It must already be
    // ignored at this point, or the stake would be taken for a game the player has left.
    transport.answer("startGame", RECORD);
    EXPECT_EQ(model.player.get()->coins.get(), 1000);
    EXPECT_EQ(model.roomId.get(), -1);
    transport.answer("cancelGame", json::object());
    EXPECT_TRUE(model.gameCancelled.get());
}

TEST_F(StartPvp, AnErrorAnswerStartsNothing) {
    raise(WorldEvent::START_PVP);
    // The third argument marks the answer as failed, so its text is not read as a record.
    transport.answer("startGame", "busy", "error");
    EXPECT_EQ(model.player.get()->coins.get(), 1000);
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"AlertPanel"}));
}

class LoadOpponents : public MatchFixture {};

// Both answers begin with two friends and the player. Of 60 entries all three go, which leaves 57.
// Of 10 only the player goes, which leaves 9, because a short list cannot spare the friends.
TEST_F(LoadOpponents, FriendsAreLeftOutOnlyFromListsOfFiftyOrMore) {
    model.player.get()->friends = std::string("7001,7002");
    struct Case {
        int size;
        std::size_t kept;
    } cases[] = {{60, 57}, {10, 9}};
    for (const auto& c : cases) {
        bool called = false;
        // The callback must have run by the time the answer is handled, since callers continue
        // from there with the loaded list.
        raise(WorldEvent::LOAD_OPPONENTS, json{{"size", c.size}}, [&] { called = true; });
        transport.answer("getOpponents", opponentsAnswer(c.size, {"7001", "7002", "10001"}));
        EXPECT_TRUE(called);
        EXPECT_EQ(model.opponents.get().size(), c.kept) << "answer of " << c.size;
        for (const auto& user : model.opponents.get()) {
            EXPECT_NE(user->userId.get(), "10001") << "the player is never an opponent";
        }
    }
}

TEST_F(LoadOpponents, InTheFifthSaloonEveryIdentityHoldsAllFive) {
    // Index 4 is the fifth saloon. The answer itself names no saloons, so the client has to fill
    // them in.
    model.currentSaloon = saloons[4];
    raise(WorldEvent::LOAD_OPPONENTS, json{{"size", 5}});
    transport.answer("getOpponents", opponentsAnswer(5));
    ASSERT_EQ(model.opponents.get().size(), 5u);
    for (const auto& user : model.opponents.get()) {
        EXPECT_EQ(user->saloons.get(), (std::vector<std::string>{"s1", "s2", "s3", "s4", "s5"}));
    }
}

TEST_F(LoadOpponents, AMalformedAnswerLeavesNoIdentities) {
    // Text that is not JSON, JSON text of an object where an array is expected, and a bare number
    // instead of text.
    for (json bad : {json("not json"), json(R"({"id":1})"), json(42)}) {
        raise(WorldEvent::LOAD_OPPONENTS, json{{"size", 5}});
        transport.answer("getOpponents", bad);
        EXPECT_TRUE(model.opponents.get().empty()) << bad.dump();
    }
}

class Rematch : public MatchFixture {
protected:
    // The finished game as the rematch command takes it. The key "salloons" is spelled this way in
    // the data and holds the list as JSON text, not as an array. The victory flag decides whether
    // a ticket is due.
    json record(bool victory) {
        return {{"salloons", "[\"s1\"]"}, {"virtual", false},  {"id", "1001"},
                {"name", "Marie"},        {"flag", "fr"},      {"photo", ""},
                {"saloonId", "s2"},       {"victory", victory}};
    }
};

// The stake is paid either way: 1000 - 200 = 800. A ticket is taken from cash only after a loss,
// so 5 becomes 4, while after a win it stays 5.
TEST_F(Rematch, AfterALossTakesATicketAndTheStakeAfterAWinOnlyTheStake) {
    for (bool victory : {false, true}) {
        model.player.get()->coins = 1000;
        model.player.get()->cash = 5;
        raise(WorldEvent::REMATCH, record(victory));
        // An empty answer means the rematch is against a human, so the match record is still to
        // come with startGame.
        transport.answer("rematch", "");
        transport.answer("startGame", RECORD);
        EXPECT_EQ(model.player.get()->coins.get(), 800) << "victory " << victory;
        EXPECT_EQ(model.player.get()->cash.get(), victory ? 5 : 4) << "victory " << victory;
        EXPECT_EQ(model.roomId.get(), 5);
        // Ends the first game so the second pass starts without its room and watcher.
        raise(WorldEvent::DESTROY_GAME_DATA);
    }
}

TEST_F(Rematch, ACancelledRematchIgnoresALaterStart) {
    raise(WorldEvent::REMATCH, record(true));
    transport.answer("rematch", "");
    // The cancellation falls between the accepted rematch and its start, so the record that
    // follows must neither take the stake nor reset the game.
    transport.answer("rematchCancelled", json());
    transport.answer("startGame", RECORD);
    EXPECT_EQ(model.player.get()->coins.get(), 1000);
    EXPECT_EQ(model.roomId.get(), -1);
    EXPECT_EQ(count("GameEvent::Reset"), 0u);
}

TEST_F(Rematch, AVirtualRematchWearsTheAnswersIdentity) {
    raise(WorldEvent::REMATCH, record(true));
    // For a virtual opponent the identity comes as JSON text in the rematch answer, so no list of
    // opponents is asked for. The empty photo is replaced by the anonymous picture.
    transport.answer("rematch", json{{"name", "Bot"}, {"photo", ""}, {"flag", "it"}}.dump());
    transport.answer("startGame", "ok");
    EXPECT_TRUE(model.isVirtual.get());
    EXPECT_EQ(model.opponentName.get(), "Bot");
    EXPECT_EQ(model.opponentPhoto.get(), "assets/img/anonymous.png");
    EXPECT_EQ(model.opponentFlag.get(), "it");
    EXPECT_LT(model.seed.get(), 1'000'000u);
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"Game"}));
}

class Teardown : public MatchFixture {};

TEST_F(Teardown, DestroyingTwiceIsHarmlessAndStopsTheWatcher) {
    raise(WorldEvent::START_PVP);
    transport.answer("startGame", RECORD);
    transport.answer("cardsSequence", json::object());
    // Held in a local so the watcher can still be questioned after the model has let go of it.
    auto watcher = model.opponentWatcher.get();
    ASSERT_TRUE(watcher);
    raise(WorldEvent::DESTROY_GAME_DATA);
    // The second call finds no watcher, room or opponent table and must cope with that.
    raise(WorldEvent::DESTROY_GAME_DATA);
    EXPECT_TRUE(watcher->destroyed());
    EXPECT_EQ(model.opponentWatcher.get(), nullptr);
    EXPECT_EQ(model.roomId.get(), -1);
    EXPECT_EQ(model.opponentTableModel.get(), nullptr);
    EXPECT_FALSE(model.victoryReported.get());
}

// The tutorial needs no server: the opponent is fixed, the seed is 0 and the panel is there as
// soon as raise() returns, without an answer to wait for.
TEST_F(Teardown, TheTutorialOpensTheGameWithinItsResetAndSendsNothing) {
    raise(WorldEvent::START_TUTORIAL_GAME);
    EXPECT_TRUE(model.tutorialGameInProgress.get());
    EXPECT_TRUE(model.aiPaused.get());
    EXPECT_EQ(model.opponentId.get(), -1);
    EXPECT_EQ(model.opponentName.get(), "Tutor");
    EXPECT_EQ(model.opponentFlag.get(), "at");
    EXPECT_EQ(model.seed.get(), 0u);
    EXPECT_TRUE(model.opponentTableModel.get());
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"Game"}));
    EXPECT_TRUE(transport.sent.empty());
    EXPECT_TRUE(room.sent.empty());
}

TEST_F(Teardown, TheBonusGameIsASoloRoundOnARandomSeed) {
    raise(WorldEvent::START_BONUS);
    EXPECT_EQ(transport.sent.back().second, (json{{"gameType", "bonus"}}));
    // An empty answer is enough, since a solo round needs neither a match record nor an opponent.
    transport.answer("startGame", json());
    EXPECT_EQ(model.opponentName.get(), "none");
    EXPECT_TRUE(model.bonusGameInProgress.get());
    EXPECT_FALSE(model.pvp.get());
    // The random source of these tests yields one half, and 4,294,967,295 / 2 = 2,147,483,647.5
    // loses its fraction.
    EXPECT_EQ(model.seed.get(), 2147483647u) << "half of 4,294,967,295, truncated";
    EXPECT_EQ(panelsAdded(), (std::vector<std::string>{"BonusGame"}));
    EXPECT_TRUE(room.sent.empty());
}

}  // namespace
