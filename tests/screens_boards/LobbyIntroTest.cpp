// The lobby's intro on a manual clock: the first-run hints across visits and
// the pop-up it opens by itself, by the launch parameters and cooldowns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/loading/LoadController.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "screens/lobby/intro/LobbyIntro.h"
#include "ui/UiFixture.h"

namespace {

using frame::core::events::UIEvent;
using screens::lobby::intro::HintFlags;
using screens::lobby::intro::IntroHooks;
using screens::lobby::intro::LobbyIntro;

class FakeSteps final : public screens::lobby::intro::LobbyTutorSteps {
public:
    void tournamentStep() override { shown.push_back("tournament"); }
    void bonusStep(std::function<void()> onDimTap) override {
        shown.push_back("bonus");
        tap = std::move(onDimTap);
    }
    void hideSteps() override { shown.push_back("hide"); }
    std::vector<std::string> shown;
    std::function<void()> tap;
};

class LobbyIntroTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        params = std::make_shared<frame::vos::LaunchParams>();
        params->isBonus = true;
        game().launchParams = params;
        auto player = std::make_shared<frame::vos::PlayerVO>();
        game().player = player;
        saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->versusTimerId = "v";
        saloon->versusCooldown = 600;
        saloon->tournament4TimerId = "t";
        saloon->tournament4Cooldown = 600;
        game().currentSaloon = saloon;
        game().currentServerTime = 10000;
        subscriptions.add(core->listen(UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
            if (auto* request = event.dataAs<frame::core::events::PanelRequest>()) {
                opened.push_back(request->panel());
            }
        }));
    }
    void TearDown() override {
        LobbyIntro::resetStatics();
        frame::loading::LoadController::ENTER_AS_GUEST = false;
        uitest::UiFixture::TearDown();
    }
    frame::models::GameModel& game() { return *core->gameModel(); }
    void coolDownBoth() {
        game().player.get()->cooldown = frame::vos::PlayerVO::CooldownMap{{"v", 9900}, {"t", 9900}};
    }
    void intro(bool lobbyUp = true) {
        IntroHooks hooks{
            [this] { ++promoRequests; }, [this, lobbyUp] { return lobbyUp && up; },
            [] {
                return std::optional<platform::gpu::Point>(platform::gpu::Point{900, 700});
            },
            [this] { return fbConnected; }};
        LobbyIntro::run(game(), *core, HintFlags{tutorialCompleted, showBonus},
                        LobbyIntro::wantsOverlay(game(), HintFlags{tutorialCompleted, showBonus})
                            ? &steps
                            : nullptr,
                        hooks, owner);
    }

    std::shared_ptr<frame::vos::LaunchParams> params;
    std::shared_ptr<frame::vos::SaloonVO> saloon;
    FakeSteps steps;
    platform::tween::Owner owner;
    bool tutorialCompleted = false;
    bool showBonus = false;
    bool fbConnected = false;
    bool up = true;
    int promoRequests = 0;
    std::vector<std::string> opened;
};

TEST_F(LobbyIntroTest, AFirstRunGivesTheTournamentHintThenTheBonusHintThenNothing) {
    params->firstRun = true;
    params->introPackageOn = true;
    intro();
    advance(1.5);
    EXPECT_EQ(steps.shown, (std::vector<std::string>{"tournament"}));
    EXPECT_TRUE(opened.empty()) << "a first run never gets the offer by itself";
    intro();
    ASSERT_EQ(steps.shown, (std::vector<std::string>{"tournament", "bonus"}));
    steps.tap();
    EXPECT_EQ(steps.shown.back(), "hide");
    EXPECT_FALSE(LobbyIntro::wantsOverlay(game(), HintFlags{tutorialCompleted, showBonus}));
    intro();
    EXPECT_EQ(steps.shown.size(), 3u) << "later visits show nothing";
}

TEST_F(LobbyIntroTest, TheFirstTournamentStartAfterTheHintMakesTheBonusHintDueAgain) {
    params->firstRun = true;
    intro();
    intro();  // the bonus hint, given before any tournament start
    EXPECT_FALSE(showBonus);
    frame::core::events::WorldEvent start(frame::core::events::WorldEvent::START_TOURNAMENT);
    core->dispatchEvent(start);
    EXPECT_TRUE(showBonus);
    showBonus = false;
    advance(0.1);
    core->dispatchEvent(start);
    EXPECT_FALSE(showBonus) << "only the first start counts";
}

TEST_F(LobbyIntroTest, TheNewcomerOfferOpensASecondLaterOncePerBuildOfTheParameters) {
    params->introPackageOn = true;
    intro();
    advance(0.9);
    EXPECT_TRUE(opened.empty());
    advance(0.2);
    EXPECT_EQ(opened, (std::vector<std::string>{"SalePanel"}));
    EXPECT_FALSE(params->isBonus);
    intro();
    advance(1.5);
    EXPECT_EQ(opened.size(), 1u) << "not again until the launch parameters are rebuilt";
}

TEST_F(LobbyIntroTest, TheOfferWaitsWhenTheLobbyGoesAndNeverComesToABuyer) {
    params->introPackageOn = true;
    up = false;
    intro();
    advance(1.5);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(params->isBonus) << "still due";
    up = true;
    params->isBuyer = true;
    intro();
    advance(1.5);
    EXPECT_TRUE(opened.empty());
}

TEST_F(LobbyIntroTest, BothModesCoolingDownOrAFirstSocialLoginRequestTheCrossPromotion) {
    params->introPackageOn = true;
    coolDownBoth();
    intro();
    intro();
    advance(1.5);
    EXPECT_EQ(promoRequests, 2) << "each build in that state";
    EXPECT_TRUE(opened.empty()) << "never the offer then";

    game().player.get()->cooldown = std::nullopt;
    params->introPackageOn = false;
    frame::loading::LoadController::ENTER_AS_GUEST = true;
    fbConnected = true;
    intro();
    intro();
    EXPECT_EQ(promoRequests, 3) << "the first social login opens it once";
    EXPECT_FALSE(frame::loading::LoadController::ENTER_AS_GUEST);
}

}  // namespace
