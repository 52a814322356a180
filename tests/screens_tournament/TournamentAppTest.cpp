// A tournament in the whole app, headless on a manual clock, against the
// local game server and web API on free loopback ports: from the lobby's
// Play button through the bracket's reveal and countdown to the deal of the
// first round and the game screen's request.
#include <gtest/gtest.h>

#include "TournamentAppFixture.h"
#include "screens/lobby/tournament/Tournament4.h"
#include "screens/lobby/tournament/TournamentTypePanel.h"

namespace {

using frame::core::events::GameEvent;
using frame::core::events::WorldEvent;
using tourapp::TournamentApp;

// Drives the running app by taps and follows a tournament through events on the root core and
// lookups of live panels. One test taps Play and goes as far as the first round's game screen; the
// other goes through the size choice to the bracket of 16. Panels open some time after a tap, so
// each wait repeats its lookup inside the runUntil condition and keeps the pointer it found.
// Listeners must be added before the tap whose events they record.
TEST_F(TournamentApp, PlayOpensTheBracketWhichRevealsCountsDownAndDealsTheRound) {
    startAsGuestToLobby();
    std::vector<std::uint32_t> seeds;
    bool gameRequested = false;
    // Each RESET that carries game data adds one seed, so the same list proves both that no round
    // has begun yet and, later, that exactly one has. A RESET without that payload is not counted.
    subscriptions.add(root->core()->listen(GameEvent::RESET, [&](platform::mvc::Event& event) {
        if (const auto* data = event.dataAs<frame::core::events::ResetGameData>()) {
            seeds.push_back(data->sequence);
        }
    }));
    subscriptions.add(root->core()->listen(
        frame::core::events::UIEvent::ADD_PANEL, [&](platform::mvc::Event& event) {
            if (const auto* descriptor = event.dataAs<nlohmann::json>()) {
                // Once true the flag stays true, so a panel added after the game cannot hide the
                // request. A descriptor without a "panel" key reads as an empty name and does not
                // match.
                gameRequested = gameRequested || descriptor->value("panel", "") == "Game";
            }
        }));
    auto lobby = live<screens::lobby::SaloonsPanel>("SaloonsPanel");
    ASSERT_NE(lobby, nullptr);
    auto* play = lobby->view().gpuView()->carouselView()->getCurrentBtn();
    ASSERT_NE(play, nullptr);
    tap(play->button());

    std::shared_ptr<screens::lobby::tournament::Tournament4> bracket;
    ASSERT_TRUE(runUntil([&] {
        bracket = live<screens::lobby::tournament::Tournament4>("Tournament4");
        return bracket != nullptr;
    })) << "the tournament start opened no bracket";
    ASSERT_NE(model().tournament.get(), nullptr);
    // This is a reference into the tournament held by the model, and it is used again after the
    // round has started.
    const auto& entrants = model().tournament.get()->steps.front();
    ASSERT_EQ(entrants.size(), 8u) << "the server's bots fill the bracket of 8";
    // A short run, enough for the player's own seat to fill but ending before the deal, as the
    // empty seed list below requires.
    runFor(50);
    auto& view = bracket->view();
    for (std::size_t i = 0; i < entrants.size(); ++i) {
        if (entrants[i] == model().player.get()) {
            // Seats are named by column and index: entrant 3 of the first step sits at "0_3".
            EXPECT_TRUE(view.seat("0_" + std::to_string(i))->isFilled()) << "the player's seat";
            EXPECT_EQ(view.seat("0_" + std::to_string(i))->symbol(), "player");
        }
    }
    EXPECT_TRUE(seeds.empty()) << "the round started before the reveal and the countdown";

    ASSERT_TRUE(runUntil([&] { return !seeds.empty(); })) << "the round never started";
    EXPECT_GE(bracket->maxDelay(), 0);
    for (std::size_t i = 0; i < entrants.size(); ++i) {
        EXPECT_TRUE(view.seat("0_" + std::to_string(i))->isFilled()) << "seat " << i;
    }
    EXPECT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds.front(), bracket->seed());
    ASSERT_TRUE(runUntil([&] { return gameRequested && live("Tournament4") == nullptr; }))
        << "the dealt round did not give way to the game screen";
    ASSERT_TRUE(runUntil([&] { return live("Game") != nullptr; }))
        << "the game screen never opened for the round";
    EXPECT_EQ(model().opponentName.get().empty(), false) << "online play named the round's bot";
}

TEST_F(TournamentApp, TheTourneyButtonOffersBothSizesAndEightVsEightDrawsSixteen) {
    startAsGuestToLobby();
    tap(salon().tournamentBtn->button());
    std::shared_ptr<screens::lobby::tournament::TournamentTypePanel> choice;
    ASSERT_TRUE(runUntil([&] {
        choice = live<screens::lobby::tournament::TournamentTypePanel>("TournamentTypePanel");
        return choice != nullptr && choice->view() != nullptr && choice->view()->btns().size() == 2;
    })) << "the Tourney button opened no choice";
    EXPECT_EQ(live("SaloonsPanel"), nullptr) << "the choice stands in the lobby's place";
    runFor(1200);
    // The second button is the 8 vs 8 choice, hence the 16 entrants checked below.
    tap(choice->view()->btns()[1]->button());
    std::shared_ptr<screens::lobby::tournament::Tournament4> bracket;
    ASSERT_TRUE(runUntil([&] {
        // The bracket of 16 is the same class as the bracket of 8, registered under another panel
        // name, so the name tells the sizes apart.
        bracket = live<screens::lobby::tournament::Tournament4>("Tournament8");
        return bracket != nullptr;
    })) << "the 8 vs 8 choice opened no bracket of 16";
    ASSERT_NE(model().tournament.get(), nullptr);
    EXPECT_EQ(model().tournament.get()->steps.front().size(), 16u);
    EXPECT_EQ(live("TournamentTypePanel"), nullptr);
}

}  // namespace
