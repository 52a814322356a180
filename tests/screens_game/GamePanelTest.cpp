/*
 * Opens the game panel or the bonus game on the fixture's stage and stepped clock, and checks what
 * gets built, when, and what remains after removal. A test opens a panel, advances time with run,
 * which takes seconds, and then reads the panel, the fixture's table records and the static flags
 * and counters. With loadAtOnce false, a load waits for finishLoad, so a test can stand between
 * opening and building. The statics outlive a single test, so the fixture resets the screen's on
 * both sides of each one.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "frame/sound/SoundModel.h"
#include "screens/game/controls/TableControlsView.h"
#include "screens/game/menu/MenuView.h"
#include "screens/game/panels/BonusGame.h"
#include "screens/game/panels/Game.h"
#include "screens/game/panels/GpuGameView.h"
#include "screens/game/registration/GameScreenRegistration.h"
#include "services/stats/Funnel.h"

namespace {

using screens::game::host::GameArt;
using screens::game::panels::BonusGame;
using screens::game::panels::Game;
using screens::game::panels::GameBase;
using screens::game::panels::GpuGameView;

class GamePanelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        gametest::GameFixture::SetUp();
        screens::game::resetGameScreenStatics();
        services::stats::Funnel::resetState();
        menuServices.openUrl = [](const std::string&) {};
        menuServices.isFBConnected = [] { return false; };
        menuServices.callsMap = [] { return nullptr; };
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        // The id picks the background folder: "s3" must lead to assets/backgrounds/game/3.
        saloon->id = std::string("s3");
        core->gameModel()->currentSaloon = saloon;
    }
    // Panels go first, and a second of run time lets their delayed removal work finish while the
    // base fixture is still up.
    void TearDown() override {
        removeAll();
        run(1);
        gametest::GameFixture::TearDown();
        screens::game::resetGameScreenStatics();
    }
    // Runs no time itself, so a caller can look at the panel before anything is built.
    std::shared_ptr<Game> openGame() {
        auto game = std::make_shared<Game>(*services, menuServices, true);
        open(game);
        return game;
    }

    screens::game::menu::MenuServices menuServices;
};

TEST_F(GamePanelTest, TheScreenIsOpenWhileItsArtLoadsAndIsBuiltTwoHundredMsAfterIt) {
    loadAtOnce = false;
    auto game = openGame();
    EXPECT_TRUE(GameBase::GAME_IS_OPEN) << "the flag waits for the art";
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0][0], "assets/backgrounds/game/3") << "not the folder of saloon s3";
    run(1);
    EXPECT_EQ(game->controls(), nullptr) << "content was built before the art loaded";
    finishLoad();
    // 0.15 s stays under the 0.2 s delay; the next 0.25 s brings the total to 0.4 s, well past it.
    run(0.15);
    EXPECT_EQ(game->controls(), nullptr) << "content was built before the 200 ms delay";
    run(0.25);
    ASSERT_NE(game->controls(), nullptr);
    EXPECT_TRUE(GpuGameView::IS_ASSETS_LOADED);
    EXPECT_EQ(tables.skins, 1) << "the card faces were not rebuilt from the new atlas";
    ASSERT_NE(tables.player, nullptr);
    ASSERT_NE(tables.opponent, nullptr);
    EXPECT_EQ(tables.player->placeX, -5);
    EXPECT_EQ(tables.player->placeY, 93);
    EXPECT_EQ(services::stats::Funnel::count("play_head"), 1);
    EXPECT_EQ(services::stats::Funnel::count("start_game"), 1);
    // 1365 x 768 with a 256 x 256 tile: steps of 255, 6 columns and 4 rows.
    ASSERT_NE(game->view()->tileLayer(), nullptr);
    // Five steps cover only 1275 of 1365 and three only 765 of 768, hence the sixth column and
    // fourth row: 6 x 4 = 24.
    EXPECT_EQ(game->view()->tileLayer()->numChildren(), 24u);
    EXPECT_FALSE(game->view()->tileLayer()->touchable());

    // Chat is built later than the controls, so its absence proves something only after a further
    // wait.
    run(0.3);
    EXPECT_EQ(game->controls()->chat(), nullptr)
        << "a chat in a game that is neither pvp nor tourney";
}

TEST_F(GamePanelTest, AScreenThatGoesBeforeItsArtArrivesBuildsNothingAfterwards) {
    loadAtOnce = false;
    auto game = openGame();
    run(0.5);
    // The local pointer keeps the panel object alive after removal, so its controls can still be
    // examined below.
    removeNames({"Game"});
    run(0.5);
    EXPECT_FALSE(GameBase::GAME_IS_OPEN);
    finishLoad();
    run(1);
    EXPECT_EQ(game->controls(), nullptr) << "a pending poll built the screen after it had gone";
    EXPECT_EQ(tables.player, nullptr);
    EXPECT_EQ(art->holders(), 0);
}

TEST_F(GamePanelTest, TeardownFreesTheArtAndTheFlagsAndLeavesNothingBehind) {
    // Set before opening, because the flag has to be on by the time the chat is built.
    core->gameModel()->pvp = true;
    auto game = openGame();
    run(1);
    ASSERT_NE(game->controls(), nullptr);
    EXPECT_NE(game->controls()->chat(), nullptr) << "a head-to-head game without chat";
    removeNames({"Game"});
    run(1);
    EXPECT_FALSE(GameBase::GAME_IS_OPEN);
    EXPECT_FALSE(GpuGameView::IS_ASSETS_LOADED);
    EXPECT_FALSE(assets->getTexture("g").has_value()) << "the tile outlived its game";
    EXPECT_FALSE(assets->getTexture("w").has_value());
    EXPECT_EQ(live("Game"), nullptr);
    EXPECT_EQ(game->controls(), nullptr);
    EXPECT_EQ(tweens.activeCount(), 0u) << "a tween of the game outlived it";
    EXPECT_EQ(timers.pendingCount(), 0u) << "a timer of the game outlived it";
}

// Works on the art holder directly, without a panel. Two holds on one saloon need two releases
// before the texture goes, and a surplus third release must leave the count at 0, not -1.
TEST_F(GamePanelTest, ASecondScreenKeepsTheArtTheFirstOneLetsGo) {
    art->acquire("s2", [] {});
    art->acquire("s2", [] {});
    finishLoad();
    art->release();
    EXPECT_TRUE(assets->getTexture("g").has_value()) << "the first release freed shared art";
    art->release();
    EXPECT_FALSE(assets->getTexture("g").has_value());
    art->release();
    EXPECT_EQ(art->holders(), 0);
}

// The cases pin both ends of the range, s1 and s5 against s0 and s6, while s33 and s1/../.. show
// that a valid beginning is not enough.
TEST(GameArtPaths, OnlyACheckedSaloonIdMakesABackgroundPath) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"s1", "assets/backgrounds/game/1"},
        {"s5", "assets/backgrounds/game/5"},
        {"s6", std::nullopt},
        {"s0", std::nullopt},
        {"s1/../..", std::nullopt},
        {"", std::nullopt},
        {"x3", std::nullopt},
        {"s33", std::nullopt}};
    for (const auto& [id, folder] : cases) {
        EXPECT_EQ(GameArt::backgroundFolder(id), folder) << "saloon id '" << id << "'";
    }
}

TEST_F(GamePanelTest, TheBonusGameHasNoOpponentAndRecordsOnlyIfNoScreenHasBefore) {
    auto bonus = std::make_shared<BonusGame>(*services, menuServices);
    open(bonus);
    run(1);
    ASSERT_NE(bonus->controls(), nullptr);
    EXPECT_TRUE(bonus->controls()->isBonus());
    EXPECT_EQ(tables.opponent, nullptr);
    // Half a unit from the -5 of the ordinary game; -4.5 has an exact float form, so plain
    // equality holds.
    EXPECT_EQ(tables.player->placeX, -4.5f);
    EXPECT_EQ(services::stats::Funnel::count("play_bonus"), 1);
}

}  // namespace
