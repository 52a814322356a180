// The name a social player goes by, through the whole app against the local
// servers with the sandbox social network on: the app logs in as the
// settings' sandbox user and is shown by that user's name, not by the id, on
// the search screen, beside the table, on the result panel and on the boards,
// and the friend it plays sees the same name as its opponent's.
#include "BoardsAppFixture.h"

#include <gmock/gmock.h>

#include "frame/core/events/WorldEvent.h"
#include "screens/game/controls/GpuTableControlsView.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/panels/Game.h"
#include "screens/lobby/pvp/PvPPricePanel.h"
#include "screens/shop/boards/Leaderboard.h"
#include "screens/shop/results/PvPResultPanel.h"
#include "server/game/PlayerStore.h"

namespace boardsapp {
namespace {

using frame::core::events::WorldEvent;
using screens::lobby::pvp::PvPPricePanel;
using screens::shop::boards::Leaderboard;
using screens::shop::results::PvPResultPanel;

// The sandbox users' names in config/sandbox_social.json.
constexpr const char* SOCIAL_NAME = "Ada";
constexpr const char* FRIEND_NAME = "Bo";

class SocialNameApp : public BoardsAppFixture {
protected:
    SocialNameApp() : BoardsAppFixture(ServerOptions{false, true, true}) {}

    screens::game::controls::GpuTableControlsView* table() {
        auto game = live<screens::game::panels::Game>("Game");
        return game && game->controls() ? game->controls()->view() : nullptr;
    }
    std::shared_ptr<PvPResultPanel> result() { return live<PvPResultPanel>("PvPResultPanel"); }
    static std::string shown(const platform::gpu::TextField* text) {
        return text != nullptr ? text->text() : std::string("<no text>");
    }
};

TEST_F(SocialNameApp, TheSocialPlayerIsShownByTheSocialNetworksNameEverywhere) {
    // Both have played before: the app's user has no first run, and the
    // friend's name was recorded when the friend last logged in.
    servers.game->players()->recordLogin(SOCIAL_USER, false, 0);
    servers.game->players()->recordName(SOCIAL_FRIEND, FRIEND_NAME);

    startSocialToLobby();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(model().player.get()->username.get(), SOCIAL_NAME)
        << "the user record named the player by the id";
    runFor(1000);

    // The search screen's own card.
    openPanel("PvPPricePanel");
    std::shared_ptr<PvPPricePanel> search;
    ASSERT_TRUE(runUntil([&] {
        search = live<PvPPricePanel>("PvPPricePanel");
        return search && search->view().avatars().size() == 2 && search->searchButton();
    })) << "the search screen did not open";
    runFor(600);
    EXPECT_EQ(shown(search->view().avatars()[0]->nameText()), SOCIAL_NAME);
    screenshot("social-name-search");

    // A head-to-head game against the friend's client.
    ASSERT_NO_FATAL_FAILURE(startFriendsClient());
    rival->raise(WorldEvent::START_PVP);
    ASSERT_TRUE(runUntil([&] { return servers.matches->waitingCount() == 1; }));
    tap(*search->searchButton());
    ASSERT_TRUE(runUntil([&] {
        return table() != nullptr && static_cast<bool>(rival->model().opponentWatcher.get());
    })) << "the game did not start on both sides";
    EXPECT_EQ(rival->model().opponentName.get(), SOCIAL_NAME)
        << "the friend's match record named the app's player by the id";
    EXPECT_EQ(model().opponentName.get(), FRIEND_NAME);
    runFor(2000);
    EXPECT_EQ(shown(table()->playerNameText()), SOCIAL_NAME);
    EXPECT_EQ(shown(table()->opponentNameText()), FRIEND_NAME);
    screenshot("social-name-game");

    rival->raise(WorldEvent::LOSE);
    ASSERT_TRUE(runUntil([&] { return table() == nullptr && result() != nullptr; }))
        << "the app's game never ended on the friend's loss";
    runFor(1500);
    std::vector<std::string> cards;
    for (const auto& card : result()->view().cards()) {
        cards.push_back(shown(card->nameText()));
    }
    EXPECT_THAT(cards, ::testing::UnorderedElementsAre(SOCIAL_NAME, FRIEND_NAME))
        << "the result panel's cards";
    screenshot("social-name-result");
    tap(*result()->gpuView->closeBtn());
    ASSERT_TRUE(runUntil([&] { return result() == nullptr && live("SaloonsPanel") != nullptr; }));
    runFor(1500);

    // The daily board, fed by the records the server saved for the game; it
    // ranks the players with a win, so the app's player alone.
    openPanel("Leaderboard");
    std::shared_ptr<Leaderboard> board;
    ASSERT_TRUE(runUntil([&] {
        board = live<Leaderboard>("Leaderboard");
        return board && board->view() && !board->view()->waiterShown() &&
               !board->view()->list(0)->rows().empty();
    })) << "the daily board did not list the day's winner";
    runFor(400);
    const auto& top = board->view()->list(0)->rows().front();
    EXPECT_EQ(top->user()->userId.get(), SOCIAL_USER);
    EXPECT_EQ(shown(top->nameText()), SOCIAL_NAME);
    screenshot("social-name-board");
}

}  // namespace
}  // namespace boardsapp
