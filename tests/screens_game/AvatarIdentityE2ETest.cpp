// The pictures of the players in the whole app, against the local servers:
// after a head-to-head game against a human, a game against a bot shows the
// bot's own picture, in the game and on the result screen, never the cached
// picture of the human the game before. The bot keeps the ids of the last
// human opponent in the game model, so the pictures must be named by the user
// they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppHarness.h"
#include "ScriptedPlayer.h"
#include "screens/shop/results/ResultAvatar.h"
#include "ui/controls/GpuAvatarGame.h"

namespace {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using screens::shop::results::ResultAvatar;

void collectCards(const platform::gpu::Container& node, std::vector<ResultAvatar*>& found) {
    for (const auto& child : node.children()) {
        if (auto* card = dynamic_cast<ResultAvatar*>(child.get())) {
            found.push_back(card);
        }
        if (const auto* container = dynamic_cast<const platform::gpu::Container*>(child.get())) {
            collectCards(*container, found);
        }
    }
}

class AvatarIdentityE2E : public ::testing::Test, protected gamee2e::AppDriver {
protected:
    // The second client turns with the app, through the harness's own hook.
    AvatarIdentityE2E() {
        alsoEachTurn.push_back([this] {
            if (rival) {
                rival->poll();
            }
        });
    }
    ~AvatarIdentityE2E() override { alsoEachTurn.clear(); }

    // Ends the game on screen with End and the question's red button, and
    // waits for the result screen.
    void endGame() {
        auto* end = controls()->view()->endButton();
        ASSERT_TRUE(runUntil([&] { return end->enable(); }, 20'000)) << "End never came on";
        tap(*end);
        std::shared_ptr<ui::panels::AlertPanel> alert;
        ASSERT_TRUE(runUntil(
            [&] {
                alert = panel<ui::panels::AlertPanel>("AlertPanel");
                return alert && alert->view().stage() != nullptr &&
                       !alert->view().buttons().empty();
            },
            20'000))
            << "End opened no question";
        runUntil([] { return false; }, 300);
        tap(*alert->view().buttons()[0]);
        ASSERT_TRUE(runUntil([&] { return controls() == nullptr; }, 2'000'000))
            << "the game never ended";
        ASSERT_TRUE(runUntil([&] { return resultCards().size() == 2; }, 2'000'000))
            << "the result screen showed no two cards";
    }
    std::vector<ResultAvatar*> resultCards() {
        std::vector<ResultAvatar*> cards;
        collectCards(root->gpuStage(), cards);
        return cards;
    }
    ResultAvatar* opponentCard() {
        const std::string playerId = model().player.get()->userId.get();
        for (auto* card : resultCards()) {
            if (card->user().uid != playerId) {
                return card;
            }
        }
        return nullptr;
    }
    void leaveResults() {
        UIEvent close =
            UIEvent::withNames(UIEvent::REMOVE_PANEL, {"PvPResultPanel", "PvPLosePanel"});
        root->core()->dispatchEvent(close);
        ASSERT_TRUE(runUntil([&] { return resultCards().empty(); }, 200'000))
            << "the result screen stayed";
        runUntil([] { return false; }, 500);
    }

    std::unique_ptr<gamee2e::ScriptedPlayer> rival;
};

TEST_F(AvatarIdentityE2E, ABotAfterAHumanShowsItsOwnPictureInTheGameAndOnTheResultScreen) {
    ASSERT_TRUE(logInAsGuest());
    runFor(500);
    closeSettings();

    // A game against Bo, a human on the same servers.
    const std::string salt = gamee2e::developmentSettings().at("gameServerSalt").get<std::string>();
    rival = std::make_unique<gamee2e::ScriptedPlayer>("880002", salt, servers.gamePort, clock);
    ASSERT_TRUE(runUntil([&] { return servers.game->sessionByName("880002") != nullptr; }, 400'000))
        << "Bo never logged in";
    rival->raise(WorldEvent::START_PVP);
    ASSERT_TRUE(runUntil([&] { return servers.matches->waitingCount() == 1; }, 400'000));
    WorldEvent start(WorldEvent::START_PVP);
    root->core()->dispatchEvent(start);
    ASSERT_TRUE(runUntil([&] { return controls() != nullptr; }, 400'000)) << "no game against Bo";
    ASSERT_FALSE(model().isVirtual.get());
    const std::string boId = std::to_string(model().opponentId.get());
    const std::string boSocialId = model().opponentFbId.get();
    ui::controls::GpuAvatarGame* bo = controls()->view()->opponentAvatar();
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(bo->assetName(), "n" + boId) << "Bo's picture is not named by Bo's id";
    ASSERT_TRUE(runUntil([&] { return bo->isDrawn(); }, 400'000)) << "Bo's picture was never drawn";
    const auto boPicture = bo->image()->texture().source();

    ASSERT_NO_FATAL_FAILURE(endGame());
    ResultAvatar* boCard = opponentCard();
    ASSERT_NE(boCard, nullptr);
    if (!boSocialId.empty()) {
        EXPECT_EQ(boCard->user().uid, boSocialId) << "Bo's card is not named by Bo's social id";
    }
    const std::string boCardName = boCard->assetName();
    ASSERT_NO_FATAL_FAILURE(leaveResults());
    rival.reset();

    // The next game: a bot, which keeps Bo's ids in the model.
    ASSERT_TRUE(startBotGame()) << "the match start opened no game against a bot";
    ASSERT_TRUE(model().isVirtual.get());
    EXPECT_EQ(std::to_string(model().opponentId.get()), boId)
        << "the bot game no longer keeps the last human's id: the test shows nothing";
    const std::string botName = model().opponentName.get();
    ui::controls::GpuAvatarGame* bot = controls()->view()->opponentAvatar();
    ASSERT_NE(bot, nullptr);
    EXPECT_NE(bot->assetName(), "n" + boId)
        << "the bot " << botName << " is named as Bo (uid \"" << bot->user().uid << "\", pvp "
        << model().pvp.get() << ")";
    EXPECT_EQ(bot->user().photo, model().opponentPhoto.get());
    ASSERT_TRUE(runUntil([&] { return bot->isDrawn(); }, 400'000))
        << "the bot's picture never came";
    EXPECT_NE(bot->image()->texture().source(), boPicture)
        << "the bot " << botName << " shows Bo's picture";
    runFor(500);
    EXPECT_TRUE(screenshot("avatar-identity-bot-game.png"));

    ASSERT_NO_FATAL_FAILURE(endGame());
    ResultAvatar* botCard = opponentCard();
    ASSERT_NE(botCard, nullptr);
    EXPECT_NE(botCard->assetName(), boCardName) << "the bot's card is named as Bo's";
    if (!boSocialId.empty()) {
        EXPECT_NE(botCard->user().uid, boSocialId) << "the bot's card carries Bo's social id";
    }
    EXPECT_EQ(botCard->user().name, botName);
    runFor(1500);
    EXPECT_TRUE(screenshot("avatar-identity-bot-result.png"));
}

}  // namespace
