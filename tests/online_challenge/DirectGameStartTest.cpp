// The accepted challenge's game on both devices, and the direct game started
// by its game id.
#include "ChallengeFixture.h"

#include "frame/sound/Sounds.h"

namespace challenge_test {
namespace {

using frame::sound::Sounds;

class DirectGameStartTest : public ChallengeFixture {};

TEST_F(DirectGameStartTest, StartGameSetsTheMatchAndOpensTheGameAfterTheDealIsAcknowledged) {
    // Both roles run in one test on the same fixture, so the balance, the recorded lists and the
    // model are reset by hand for the second pass.
    for (bool initiator : {true, false}) {
        SCOPED_TRACE(initiator ? "challenger" : "friend");
        model.player.get()->coins = 1000;
        model.gameFinished = true;
        sounds.clear();
        panels.clear();
        removals.clear();
        registerChallenge(initiator);
        // The largest unsigned 32-bit value; a seed that passed through a signed 32-bit number
        // would not come back equal.
        transport.answer("startGame", record(4294967295u));

        // The stake of s3 is 300, so 1000 becomes 700 before the room has acknowledged anything.
        EXPECT_EQ(model.player.get()->coins.get(), 700) << "the stake is taken locally at once";
        EXPECT_TRUE(model.pvp.get());
        EXPECT_TRUE(model.direct.get()) << "the game is marked as a friend's challenge";
        EXPECT_EQ(model.round.get(), 2) << "round is 4 times the random fraction, truncated";
        EXPECT_EQ(model.lastGameSaloonId.get(), "s3");
        EXPECT_EQ(model.opponentName.get(), "Bea_Smith");
        EXPECT_EQ(model.roomId.get(), 17);
        EXPECT_EQ(model.opponentId.get(), 5);
        EXPECT_EQ(model.opponentFlag.get(), "fr");
        EXPECT_EQ(model.opponentFbId.get(), "20002");
        EXPECT_EQ(model.seed.get(), 4294967295u);
        // The deal goes to room 17 first, and the watcher and the game screen wait for its
        // acknowledgement. Opening them earlier would start a game whose room does not have the
        // cards yet.
        EXPECT_EQ(room.sent.back(), (std::pair<std::string, std::int64_t>{"cardsSequence", 17}));
        EXPECT_FALSE(model.opponentWatcher.get()) << "no watcher before the room has the deal";

        acknowledgeDeal();
        EXPECT_TRUE(model.opponentWatcher.get());
        EXPECT_TRUE(model.opponentTableModel.get());
        ASSERT_FALSE(removals.empty());
        // The count of closed panels happens to equal the room id 17; the two are unrelated.
        EXPECT_EQ(removals.back().size(), 17u);
        EXPECT_EQ(removals.back().front(), "Leaderboard");
        EXPECT_EQ(panelNames().back(), "Game");
        EXPECT_EQ(sounds, initiator ? std::vector<std::string>{Sounds::CHALLENGE_ACCEPTED}
                                    : std::vector<std::string>{})
            << "only the challenger hears the acceptance";
        EXPECT_TRUE(model.direct.get());
        // What the teardown of the game leaves for the next one.
        model.opponentWatcher = nullptr;
        model.roomId = -1;
    }
}

TEST_F(DirectGameStartTest, BadMatchRecordStartsNothingAndTakesNoCoins) {
    model.gameFinished = true;
    registerChallenge(true);
    // The third field, the seed, is not a number while the others are well formed. One bad field
    // has to reject the whole record before the stake is taken, so the balance stays at 1000.
    transport.answer("startGame", "Bea,0,notaseed,17,5,fr_FR,20002,[]");
    EXPECT_EQ(model.player.get()->coins.get(), 1000);
    EXPECT_EQ(model.roomId.get(), -1);
    EXPECT_FALSE(model.pvp.get());
}

// No challenge has chosen a saloon here, so the stake comes from the current one, s2 at 200. With
// 199 coins the request is not even sent; with exactly 200 it is, and the balance ends at 0.
TEST_F(DirectGameStartTest, DirectGameByIdChecksTheStakeOfTheCurrentSaloon) {
    model.currentSaloon = saloons[1];
    model.player.get()->coins = 199;
    raise(WorldEvent::START_DIRECT_GAME, std::string("g-1"));
    EXPECT_TRUE(transport.sent.empty());
    ASSERT_EQ(panelNames(), (std::vector<std::string>{"AlertPanel"}));
    EXPECT_EQ(panels[0].descriptor["title"]["key"], "no_coins_title");

    model.player.get()->coins = 200;
    raise(WorldEvent::START_DIRECT_GAME, std::string("g-1"));
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].second, (json{{"game", "g-1"}, {"gameType", "direct"}}));
    transport.answer("startGame", record());
    EXPECT_EQ(model.player.get()->coins.get(), 0);
    EXPECT_EQ(model.lastGameSaloonId.get(), "s2");
    acknowledgeDeal();
    // This start closes 11 panels, against 17 after an accepted challenge, so the two lists have
    // to be kept apart.
    EXPECT_EQ(removals.back().size(), 11u) << "the direct game closes its shorter list";
    EXPECT_EQ(panelNames().back(), "Game");
}

}  // namespace
}  // namespace challenge_test
