// A "4 vs 4" tournament in the whole app against the local servers, played
// by touches: the lobby's Play button, the bracket before each of the three
// rounds, each round's game against the server's entrant (the client's bot
// under its name) won by putting a card on a foundation and ending the game,
// then the result panel with its prize, which the server has paid into the
// player's record. A lost round ends on the lose panel, whose play again waits
// behind the tournament cooldown that the start began. A bracket removed in
// the middle of its reveal starts no round later.
#include <gtest/gtest.h>

#include <regex>

#include "TournamentAppFixture.h"
#include "screens/lobby/tournament/GpuTourPlayer.h"
#include "screens/lobby/tournament/Tournament4.h"
#include "screens/shop/results/ResultAvatar.h"
#include "screens/shop/results/TournamentBlock.h"
#include "screens/shop/tournament/TournamentLosePanel.h"
#include "screens/shop/tournament/TournamentResultPanel.h"

namespace {

using frame::core::events::GameEvent;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using screens::lobby::tournament::Tournament4;
using screens::shop::tournament::TournamentLosePanel;
using screens::shop::tournament::TournamentResultPanel;
using tourapp::RETURNING_GUEST;
using tourapp::ServerOptions;
using tourapp::TournamentApp;

// The packaged configuration with the first saloon's bot waiting ten minutes
// before each step: the rounds' opponents never score, so a player who has
// put one card on a foundation and ends the game wins it.
std::string idleBotConfig() {
    std::string xml = tourapp::packagedConfigXml();
    xml = std::regex_replace(xml, std::regex("<minAiDelay>2.30,2.40,2.50,2.60</minAiDelay>"),
                             "<minAiDelay>600,600,600,600</minAiDelay>");
    xml = std::regex_replace(xml, std::regex("<maxAiDelay>3.80,3.90,4.00,4.10</maxAiDelay>"),
                             "<maxAiDelay>600,600,600,600</maxAiDelay>");
    return xml;
}

class TournamentRoundsE2E : public TournamentApp {
protected:
    explicit TournamentRoundsE2E(std::string configXml = {})
        : TournamentApp(ServerOptions{10, std::move(configXml)}) {}

    std::optional<std::int32_t> roundsReported() {
        // A guest logs in under its id followed by "_guest".
        const auto* session = servers.game->sessionByName(std::string(RETURNING_GUEST) + "_guest");
        EXPECT_NE(session, nullptr) << "the guest has no session";
        return session ? servers.tournaments->roundsReported(session->connection) : std::nullopt;
    }
    // The entrant the player meets in the bracket's last step.
    frame::vos::UserPtr nextOpponent() {
        const auto& step = model().tournament.get()->steps.back();
        for (std::size_t i = 0; i < step.size(); ++i) {
            if (step[i] == model().player.get()) {
                return step[i ^ 1];
            }
        }
        return nullptr;
    }
};

class WonTournamentE2E : public TournamentRoundsE2E {
protected:
    WonTournamentE2E() : TournamentRoundsE2E(idleBotConfig()) {}
};

TEST_F(WonTournamentE2E, ThreeRoundsWonByTouchesEndOnTheResultPanelWithThePrizePaid) {
    startAsGuestToLobby();
    const auto before = serverRecord();
    ASSERT_TRUE(before.has_value());
    tapPlay();

    for (std::size_t round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::shared_ptr<Tournament4> bracket;
        ASSERT_TRUE(runUntil([&] {
            bracket = live<Tournament4>("Tournament4");
            return bracket != nullptr;
        })) << "no bracket before the round";
        const auto tournament = model().tournament.get();
        ASSERT_NE(tournament, nullptr);
        ASSERT_EQ(tournament->steps.size(), round);
        EXPECT_EQ(tournament->steps.back().size(), 8u >> (round - 1));
        const frame::vos::UserPtr opponent = nextOpponent();
        ASSERT_NE(opponent, nullptr) << "the player is not in the round's step";
        if (round == 2) {
            // The winner's move to the second column has landed.
            runFor(2500);
            screenshot("tournament-e2e-bracket-round-2");
        }
        ASSERT_TRUE(runUntil([&] { return gameControls() != nullptr; }))
            << "the bracket never gave way to the round's game";
        EXPECT_EQ(live("Tournament4"), nullptr);
        EXPECT_EQ(model().opponentName.get(), opponent->username.get())
            << "the game is not against the entrant of the player's pair";
        runFor(1500);

        ASSERT_TRUE(tapUntilACardIsOnAFoundation()) << "no tap put a card on a foundation";
        EXPECT_GT(model().playerScore.get(), model().opponentScore.get());
        ASSERT_TRUE(endTheGameByTouch());
        ASSERT_TRUE(runUntil([&] { return model().countdownTimer.get() != nullptr; }))
            << "ending ahead started no countdown";
        EXPECT_FALSE(model().opponentCountdown.get());
        ASSERT_TRUE(runUntil([&] { return gameControls() == nullptr; }))
            << "the countdown never ended the game";
        if (round < 3) {
            ASSERT_TRUE(runUntil([&] { return roundsReported() == std::int32_t(round); }))
                << "the won round never reached the server";
        }
    }

    std::shared_ptr<TournamentResultPanel> result;
    ASSERT_TRUE(runUntil([&] {
        result = live<TournamentResultPanel>("TournamentResultPanel");
        return result != nullptr && result->view().rewardsBlock() != nullptr;
    })) << "the won final opened no result panel";
    EXPECT_EQ(result->numPlayers(), 8);
    EXPECT_EQ(servers.commandCount("winGame"), 1u);
    EXPECT_EQ(servers.commandCount("round"), 2u);
    runFor(2000);
    screenshot("tournament-e2e-won");

    // The saloon's "4 vs 4" prize: 300 coins, 2 tickets and 25 xp.
    const auto after = serverRecord();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->coins, before->coins + 300) << "the server paid no prize";
    EXPECT_EQ(after->cash, before->cash + 2);
    EXPECT_DOUBLE_EQ(after->xp, before->xp + 25);
    EXPECT_EQ(model().player.get()->coins.get(), after->coins);
    EXPECT_EQ(model().coinsDelta.get(), 300);
    EXPECT_NE(rewardText(*result, "coins").find("300"), std::string::npos)
        << "the coins row reads " << rewardText(*result, "coins");
    EXPECT_NE(rewardText(*result, "xp").find("25"), std::string::npos)
        << "the xp row reads " << rewardText(*result, "xp");
    EXPECT_EQ(model().tournament.get(), nullptr) << "the tournament was not torn down";
    EXPECT_FALSE(model().ignoreXPUpdates.get());
}

TEST_F(TournamentRoundsE2E, ALostRoundEndsOnTheLosePanelWhosePlayAgainWaitsBehindTheCooldown) {
    startAsGuestToLobby();
    const auto before = serverRecord();
    ASSERT_TRUE(before.has_value());
    tapPlay();
    ASSERT_TRUE(runUntil([&] { return gameControls() != nullptr; }))
        << "the first round's game never opened";
    // The bot plays at its packaged pace; the player waits until it leads.
    ASSERT_TRUE(runUntil([&] { return model().opponentScore.get() > model().playerScore.get(); }))
        << "the bot never scored";
    ASSERT_TRUE(endTheGameByTouch());
    std::shared_ptr<TournamentLosePanel> lost;
    ASSERT_TRUE(runUntil([&] {
        lost = live<TournamentLosePanel>("TournamentLosePanel");
        return lost != nullptr && lost->button() != nullptr;
    })) << "ending behind did not end the tournament on the lose panel";
    EXPECT_EQ(servers.commandCount("loseGame"), 1u);
    EXPECT_EQ(servers.commandCount("round"), 0u);
    EXPECT_FALSE(roundsReported().has_value()) << "the lost tournament stayed open on the server";
    const auto after = serverRecord();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->coins, before->coins) << "a lost tournament paid";
    const auto saloon = model().currentSaloon.get();
    ASSERT_TRUE(after->cooldown.count(saloon->tournament4TimerId.get()))
        << "the start began no tournament cooldown on the server";
    EXPECT_FALSE(model().player.get()->gameEnabled(saloon->tournament4TimerId.get(),
                                                   model().currentServerTime.get(),
                                                   saloon->tournament4Cooldown.get()))
        << "the record the client applied has no running cooldown";
    runFor(1500);
    screenshot("tournament-e2e-lost");
    // The cup block tells the outcome: its card carries no score, no win
    // mark and the player's picture in colour.
    ASSERT_NE(lost->block(), nullptr);
    const auto* card =
        dynamic_cast<const screens::shop::results::ResultAvatar*>(lost->block()->avaClip());
    ASSERT_NE(card, nullptr) << "the cup block has no player's card";
    EXPECT_FALSE(card->user().win.has_value());
    EXPECT_EQ(card->scoreText(), nullptr) << "the cup block's card shows a score";
    EXPECT_EQ(card->winMark(), nullptr) << "the cup block's card shows a win mark";
    // The photo, or the anonymous picture in its place, arrives by the loader.
    ASSERT_TRUE(runUntil([&] { return card->picture() != nullptr; }, 200'000))
        << "the cup block's card shows no picture";
    const auto& matrix = card->picture()->colorMatrix();
    EXPECT_TRUE(!matrix || matrix->isIdentity()) << "the lost panel greys the player's photo";
    EXPECT_FLOAT_EQ(card->picture()->alpha(), 1.0f);

    const std::size_t starts = servers.commandCount("startGame");
    std::vector<std::string> raised;
    subscriptions.add(
        root->core()->listen(WorldEvent::START_TOURNAMENT,
                             [&](platform::mvc::Event& e) { raised.push_back(e.type()); }));
    tap(*lost->button());
    std::shared_ptr<screens::lobby::WaitOrUnlockPanel> popup;
    ASSERT_TRUE(runUntil([&] {
        popup = live<screens::lobby::WaitOrUnlockPanel>("WaitOrUnlockPanel");
        return popup != nullptr && popup->view().isLaidOut();
    })) << "play again under the cooldown opened no cooldown popup";
    runFor(500);
    screenshot("tournament-e2e-play-again-cooldown");
    EXPECT_TRUE(raised.empty()) << "play again started a tournament under the cooldown";
    EXPECT_EQ(servers.commandCount("startGame"), starts);
    EXPECT_NE(live("TournamentLosePanel"), nullptr) << "the lose panel went without a choice";
}

TEST_F(TournamentRoundsE2E, ABracketDroppedInItsRevealStartsNoRoundLater) {
    startAsGuestToLobby();
    int resets = 0;
    subscriptions.add(
        root->core()->listen(GameEvent::RESET, [&](platform::mvc::Event&) { ++resets; }));
    tapPlay();
    std::shared_ptr<Tournament4> bracket;
    ASSERT_TRUE(runUntil([&] {
        bracket = live<Tournament4>("Tournament4");
        return bracket != nullptr;
    }));
    runFor(200);
    std::weak_ptr<Tournament4> gone = bracket;
    bracket.reset();
    // What a lost connection does to every panel.
    UIEvent dropAll(UIEvent::REMOVE_ALL);
    root->core()->dispatchEvent(dropAll);
    runFor(20'000);
    EXPECT_EQ(resets, 0) << "the dropped bracket still started its round";
    EXPECT_EQ(gameControls(), nullptr);
    EXPECT_TRUE(gone.expired()) << "a pending step still holds the dropped bracket";
}

}  // namespace
