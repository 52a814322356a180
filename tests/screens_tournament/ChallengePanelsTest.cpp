#include <gtest/gtest.h>

#include "TournamentFixture.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/WorldEvent.h"
#include "screens/lobby/challenge/ChallengeRequestPanel.h"
#include "screens/lobby/challenge/ChallengeSaloonPanel.h"
#include "screens/lobby/challenge/WaitingForChallengePanel.h"
#include "ui/panels/AlertPanel.h"

using frame::core::events::PanelRequest;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using screens::lobby::challenge::ChallengeRequestPanel;
using screens::lobby::challenge::ChallengeSaloonPanel;
using screens::lobby::challenge::WaitingForChallengePanel;

namespace {

class ChallengePanelsTest : public tourtest::TournamentFixture {
protected:
    void SetUp() override {
        tourtest::TournamentFixture::SetUp();
        friendUser = bot(42);
        friendUser->username = std::string("Anna_Smith");
        subscriptions.add(
            core->listen(WorldEvent::CHALLENGE_SEND_DECISION, [this](platform::mvc::Event& event) {
                decisions.push_back(std::any_cast<bool>(event.data));
            }));
        subscriptions.add(core->listen(WorldEvent::CHALLENGE_CANCEL,
                                       [this](platform::mvc::Event&) { ++cancels; }));
        // Requests for panels this module does not make (shop, cooldown popup).
        subscriptions.add(core->listen(UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
            if (const auto* request = std::any_cast<PanelRequest>(&event.data)) {
                requests.push_back(*request);
            }
        }));
    }

    const PanelRequest* requestFor(const std::string& panel) const {
        for (const auto& request : requests) {
            if (request.panel() == panel) {
                return &request;
            }
        }
        return nullptr;
    }
    void press(ui::panels::Panel& panel, const std::string& key) {
        auto* button = panel.gpuView->contClip().getChildByName(key);
        ASSERT_NE(button, nullptr) << "no button " << key;
        tap(*button);
        advance(0.05);
    }
    ui::controls::GpuButton* buttonOf(ui::popup::GpuPopupView& view, const std::string& key) {
        for (const auto& button : view.buttons()) {
            if (button->type() == key) {
                return button.get();
            }
        }
        return nullptr;
    }

    frame::vos::UserPtr friendUser;
    std::vector<bool> decisions;
    int cancels = 0;
    std::vector<PanelRequest> requests;
};

TEST_F(ChallengePanelsTest, RequestTimesOutFromItsConstructionAndRefusesOnce) {
    struct Case {
        std::int64_t queuedMs;  // time in the panel queue before it shows
        double refusedAfter;    // seconds after showing
    };
    for (const Case& c : {Case{0, 59.5}, Case{70000, 0.5}}) {
        decisions.clear();
        auto panel =
            std::make_shared<ChallengeRequestPanel>(friendUser, gameModel().saloons.get()[0]);
        clock.advance(c.queuedMs);
        open(panel);
        advance(0.2);
        ASSERT_NE(panel->view(), nullptr);
        advance(c.refusedAfter - 0.25);
        EXPECT_TRUE(decisions.empty()) << "queued " << c.queuedMs;
        advance(0.1);
        EXPECT_EQ(decisions, std::vector<bool>{false}) << "queued " << c.queuedMs;
        EXPECT_LE(panel->remaining(), 0);
        advance(5);
        EXPECT_EQ(decisions.size(), 1U);
        EXPECT_EQ(live("ChallengeRequestPanel"), nullptr);
    }
}

TEST_F(ChallengePanelsTest, TimedPanelsShowNamesUpToTheirUnderscoreAndTheStake) {
    // Both sides title the challenge with the same key: userName is the other
    // side (the challenger on the request, the friend on the challenger's
    // wait), name the player; the messages tell the two sides apart.
    dictionary = {{"challenge_request_title", "%userName% v %name% in %city%"},
                  {"challenge_request_body", "from %userName% to %name% in %city%"},
                  {"challenge_request_body2", "%name% asked %userName% in %city%"},
                  {"s1", "Egypt"}};
    struct Case {
        const char* panelName;
        const char* messageKey;
        const char* message;
    };
    for (const Case& c :
         {Case{"ChallengeRequestPanel", "challenge_request_body", "from Anna to Me in Egypt"},
          Case{"WaitingForChallengePanel", "challenge_request_body2", "Me asked Anna in Egypt"}}) {
        std::shared_ptr<screens::lobby::challenge::TimedChallengePanel> panel;
        if (std::string(c.panelName) == "ChallengeRequestPanel") {
            panel =
                std::make_shared<ChallengeRequestPanel>(friendUser, gameModel().saloons.get()[0]);
        } else {
            panel = std::make_shared<WaitingForChallengePanel>(friendUser,
                                                               gameModel().saloons.get()[0]);
        }
        open(panel);
        advance(0.2);
        ASSERT_NE(panel->view()->titleField(), nullptr) << c.panelName;
        EXPECT_EQ(panel->view()->titleField()->key(), "challenge_request_title") << c.panelName;
        EXPECT_EQ(panel->view()->titleField()->text(), "Anna v Me in Egypt") << c.panelName;
        ASSERT_NE(panel->view()->messageField(), nullptr) << c.panelName;
        EXPECT_EQ(panel->view()->messageField()->key(), c.messageKey) << c.panelName;
        EXPECT_EQ(panel->view()->messageField()->text(), c.message) << c.panelName;
        EXPECT_EQ(panel->view()->stakeText()->text(), "200") << c.panelName;
        EXPECT_EQ(panel->view()->avatars().size(), 2U) << c.panelName;
        removeAll();
        advance(1);
    }
}

TEST_F(ChallengePanelsTest, AcceptShortOfCoinsOffersTheShopAndRetriesAfterThePurchase) {
    player->coins = 199;
    auto panel = std::make_shared<ChallengeRequestPanel>(friendUser, gameModel().saloons.get()[0]);
    open(panel);
    advance(0.2);
    panel->accept();
    advance(0.2);
    EXPECT_TRUE(decisions.empty());
    auto alert = std::dynamic_pointer_cast<ui::panels::AlertPanel>(live("AlertPanel"));
    ASSERT_NE(alert, nullptr) << "the no-coins alert";
    auto* buy = buttonOf(alert->view(), "buy_now");
    ASSERT_NE(buy, nullptr);
    tap(*buy);
    advance(0.5);
    const PanelRequest* shop = requestFor("PurchaseCoinsPanel");
    ASSERT_NE(shop, nullptr) << "buy_now opens the coin shop";
    player->coins = 500;
    shop->buttonCallback();
    EXPECT_EQ(decisions, std::vector<bool>{true});
    advance(0.5);
    EXPECT_EQ(live("ChallengeRequestPanel"), nullptr);
}

TEST_F(ChallengePanelsTest, CooldownPopupUnlocksOrRefusesAndLateAnswersAreDropped) {
    player->cooldown = frame::vos::PlayerVO::CooldownMap{{"v1", 1000}};
    gameModel().currentServerTime = 1100;
    for (bool unlock : {true, false}) {
        decisions.clear();
        requests.clear();
        auto panel =
            std::make_shared<ChallengeRequestPanel>(friendUser, gameModel().saloons.get()[0]);
        open(panel);
        advance(0.2);
        panel->accept();
        const PanelRequest* cooldown = requestFor("WaitOrUnlockPanel");
        ASSERT_NE(cooldown, nullptr);
        EXPECT_EQ(cooldown->descriptor.value("pvp", false), true);
        EXPECT_TRUE(decisions.empty());
        (unlock ? cooldown->buttonCallback : cooldown->closeCallback)();
        EXPECT_EQ(decisions, std::vector<bool>{unlock});
        // A second answer to a request that is no longer open sends nothing.
        cooldown->buttonCallback();
        cooldown->closeCallback();
        EXPECT_EQ(decisions.size(), 1U);
        advance(1);
    }
}

TEST_F(ChallengePanelsTest, AShopSuccessAfterTheTimeOutSendsNoAcceptance) {
    player->coins = 0;
    auto panel = std::make_shared<ChallengeRequestPanel>(friendUser, gameModel().saloons.get()[0]);
    open(panel);
    advance(0.2);
    panel->accept();
    advance(0.2);
    auto alert = std::dynamic_pointer_cast<ui::panels::AlertPanel>(live("AlertPanel"));
    ASSERT_NE(alert, nullptr);
    tap(*buttonOf(alert->view(), "buy_now"));
    const PanelRequest* shop = requestFor("PurchaseCoinsPanel");
    ASSERT_NE(shop, nullptr);
    PanelRequest kept = *shop;
    advance(61);
    EXPECT_EQ(decisions, std::vector<bool>{false}) << "the request timed out";
    player->coins = 1000;
    kept.buttonCallback();
    EXPECT_EQ(decisions, std::vector<bool>{false}) << "the late purchase accepts nothing";
}

TEST_F(ChallengePanelsTest, WaitingPanelWithdrawsOnCancelCloseOrTimeOut) {
    for (const std::string how : {"cancel", "close", "timeout"}) {
        cancels = 0;
        auto panel =
            std::make_shared<WaitingForChallengePanel>(friendUser, gameModel().saloons.get()[0]);
        open(panel);
        advance(0.2);
        if (how == "cancel") {
            tap(*buttonOf(*panel->view(), "cancel"));
        } else if (how == "close") {
            ASSERT_NE(panel->gpuView->closeBtn(), nullptr);
            tap(*panel->gpuView->closeBtn());
        } else {
            advance(60);
        }
        advance(0.5);
        EXPECT_EQ(cancels, 1) << how;
        EXPECT_EQ(live("WaitingForChallengePanel"), nullptr) << how;
        advance(61);
        EXPECT_EQ(cancels, 1) << how;
    }
}

TEST_F(ChallengePanelsTest, RemovedCountdownPanelsLeaveNoTickBehind) {
    auto waiting =
        std::make_shared<WaitingForChallengePanel>(friendUser, gameModel().saloons.get()[0]);
    open(waiting);
    advance(10);
    removeAll();
    waiting.reset();
    advance(0.1);
    auto request =
        std::make_shared<ChallengeRequestPanel>(friendUser, gameModel().saloons.get()[0]);
    open(request);
    advance(10);
    removeAll();
    request.reset();
    advance(70);
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(decisions.empty());
}

TEST_F(ChallengePanelsTest, SaloonPanelRunsOneStepAndCloses) {
    for (const std::string key : {"yes", "no"}) {
        int accepted = 0;
        int refused = 0;
        auto panel = std::make_shared<ChallengeSaloonPanel>(
            friendUser, gameModel().saloons.get()[0], [&] { ++accepted; }, [&] { ++refused; });
        open(panel);
        advance(0.2);
        auto* button = buttonOf(panel->view(), key);
        ASSERT_NE(button, nullptr) << key;
        tap(*button);
        panel->onPress(key);  // a second answer while the panel closes
        advance(0.5);
        EXPECT_EQ(accepted, key == "yes" ? 1 : 0) << key;
        EXPECT_EQ(refused, key == "no" ? 1 : 0) << key;
        EXPECT_EQ(live("ChallengeSaloonPanel"), nullptr);
        EXPECT_TRUE(decisions.empty());
        EXPECT_EQ(cancels, 0);
    }
}

}  // namespace
