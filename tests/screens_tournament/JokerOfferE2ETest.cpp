// The joker offer of a tournament game in the whole app against the local
// servers: the round's bot gets stuck and ends first while the player is not
// ahead, the bot's countdown runs out, and the offer to go on with the magic
// joker opens; left alone, it refuses itself after 30 s and the player loses
// the round. A reconnection clears a joker payment left waiting.
#include <gtest/gtest.h>

#include <regex>

#include "TournamentAppFixture.h"
#include "online/joker/UseMagicJokerCommand.h"
#include "online/server/Server.h"
#include "screens/shop/tournament/TournamentLosePanel.h"
#include "ui/panels/JokerRequestPanel.h"

namespace {

using frame::core::events::WorldEvent;
using online::joker::UseMagicJokerCommand;
using screens::shop::tournament::TournamentLosePanel;
using tourapp::RETURNING_GUEST;
using tourapp::ServerOptions;
using tourapp::TournamentApp;
using ui::panels::JokerRequestPanel;

// The packaged configuration with quick bots that never use a joker and end
// a second after they are stuck.
std::string quitterBotConfig() {
    std::string xml = tourapp::packagedConfigXml();
    xml = std::regex_replace(xml, std::regex("<minAiDelay>[^<]*</minAiDelay>"),
                             "<minAiDelay>0.05,0.05,0.05,0.05</minAiDelay>");
    xml = std::regex_replace(xml, std::regex("<maxAiDelay>[^<]*</maxAiDelay>"),
                             "<maxAiDelay>0.10,0.10,0.10,0.10</maxAiDelay>");
    xml = std::regex_replace(xml, std::regex("<minTerminateDelay>[^<]*</minTerminateDelay>"),
                             "<minTerminateDelay>1</minTerminateDelay>");
    xml = std::regex_replace(xml, std::regex("<maxTerminateDelay>[^<]*</maxTerminateDelay>"),
                             "<maxTerminateDelay>1</maxTerminateDelay>");
    xml = std::regex_replace(xml, std::regex("<jokerChances>[^<]*</jokerChances>"),
                             "<jokerChances>0,0,0,0</jokerChances>");
    return xml;
}

class JokerOfferE2E : public TournamentApp {
protected:
    JokerOfferE2E() : TournamentApp(ServerOptions{10, quitterBotConfig()}) {}
    ~JokerOfferE2E() override { UseMagicJokerCommand::IS_JOKER_PAYING = false; }

    std::shared_ptr<JokerRequestPanel> offer() {
        auto panel = live<JokerRequestPanel>("JokerRequestPanel");
        return panel != nullptr && panel->view().isLaidOut() ? panel : nullptr;
    }
};

TEST_F(JokerOfferE2E, AnOfferLeftAloneRefusesItselfAfterThirtySecondsAndTheRoundIsLost) {
    startAsGuestToLobby();
    std::vector<std::int64_t> opponentWins;
    subscriptions.add(root->core()->listen(WorldEvent::OPPONENT_WIN, [&](platform::mvc::Event&) {
        opponentWins.push_back(clock.nowMs());
    }));
    tapPlay();
    ASSERT_TRUE(runUntil([&] { return gameControls() != nullptr; }))
        << "the first round's game never opened";
    ASSERT_NE(model().tournament.get(), nullptr);
    const std::int32_t tickets = model().player.get()->cash.get();

    // The player does nothing; the bot plays until it is stuck and ends.
    ASSERT_TRUE(runUntil([&] {
        return !opponentWins.empty() ||
               (model().countdownTimer.get() != nullptr && model().opponentCountdown.get());
    })) << "the bot never ended its game";
    ASSERT_TRUE(opponentWins.empty()) << "the bot won the deal instead of ending";
    const std::int64_t endedAt = clock.nowMs();
    EXPECT_TRUE(services::stats::StatsVars::instance().bot_click_endgame);
    EXPECT_LE(model().playerScore.get(), model().opponentScore.get());
    EXPECT_EQ(offer(), nullptr) << "the offer came before the bot's countdown ran out";

    ASSERT_TRUE(runUntil([&] { return live("JokerRequestPanel") != nullptr; }))
        << "the bot's countdown ran out without the joker offer";
    const std::int64_t offeredAt = clock.nowMs();
    EXPECT_GE(offeredAt - endedAt, 60'000) << "the offer came before the 60 s countdown";
    EXPECT_LT(offeredAt - endedAt, 61'000);
    std::shared_ptr<JokerRequestPanel> panel;
    ASSERT_TRUE(runUntil([&] { return (panel = offer()) != nullptr; })) << "the offer never showed";
    EXPECT_TRUE(model().jokerRequestUsed.get());
    EXPECT_EQ(model().countdownTimer.get(), nullptr);
    EXPECT_NE(gameControls(), nullptr) << "the game closed under the offer";
    EXPECT_TRUE(opponentWins.empty()) << "the round was decided before the player answered";
    runFor(1000);
    screenshot("tournament-e2e-joker-offer");

    // Untouched, the offer stays its 30 s, then refuses itself.
    runFor(28'000);
    EXPECT_NE(live("JokerRequestPanel"), nullptr) << "the offer went before its 30 s";
    EXPECT_TRUE(opponentWins.empty());
    ASSERT_TRUE(runUntil([&] { return live("JokerRequestPanel") == nullptr; }))
        << "the offer never refused itself";
    panel.reset();
    ASSERT_EQ(opponentWins.size(), 1u) << "the refusal did not lose the round once";
    EXPECT_GE(opponentWins.front() - offeredAt, 29'990);
    EXPECT_LT(opponentWins.front() - offeredAt, 30'500);

    std::shared_ptr<TournamentLosePanel> lost;
    ASSERT_TRUE(runUntil([&] {
        lost = live<TournamentLosePanel>("TournamentLosePanel");
        return lost != nullptr && lost->button() != nullptr;
    })) << "the refused offer did not end the tournament on the lose panel";
    EXPECT_EQ(gameControls(), nullptr);
    EXPECT_EQ(servers.commandCount("loseGame"), 1u);
    EXPECT_EQ(servers.commandCount("purchaseJoker"), 0u) << "a refused offer bought the joker";
    EXPECT_EQ(model().player.get()->cash.get(), tickets) << "a refused offer took tickets";
    runFor(1500);
    screenshot("tournament-e2e-joker-refused");
}

TEST_F(JokerOfferE2E, AReconnectionClearsAJokerPaymentLeftWaiting) {
    startAsGuestToLobby();
    // A payment whose answer never came keeps the joker button off.
    UseMagicJokerCommand::IS_JOKER_PAYING = true;
    const std::string loginName = std::string(RETURNING_GUEST) + "_guest";
    ASSERT_TRUE(servers.game->dropConnection(loginName));
    std::shared_ptr<ui::panels::AlertPanel> dialog;
    ASSERT_TRUE(runUntil([&] {
        dialog = live<ui::panels::AlertPanel>("ConnectionLostPanel");
        return dialog != nullptr && dialog->view().isLaidOut() && !dialog->view().buttons().empty();
    })) << "the connection-lost dialog never opened";
    runFor(1000);
    tap(*dialog->view().buttons()[0]);
    dialog.reset();
    ASSERT_TRUE(runUntil([&] {
        return !UseMagicJokerCommand::IS_JOKER_PAYING && online::data::LobbyState::isComplete() &&
               root->server()->isConnected();
    })) << "the reconnection left the joker payment waiting";
}

}  // namespace
