// Friend challenges in the whole app against the local servers: the app,
// signed in through the sandbox social network and driven by touches, and a
// second client signed in as its friend there. The app's challenge through
// the head-to-head entry and the friend list is refused and closes on both
// sides; an answer from anyone but the challenged friend, or for a challenge
// that is over, starts nothing; unanswered challenges end after 60 s of the
// manual clock on both sides, the app waiting and the app asked; the friend's
// challenge shows on the app with its countdown, and accepting it starts one
// game of one seed on both devices.
#include <gtest/gtest.h>

#include <algorithm>

#include "ChallengeRival.h"
#include "TournamentAppFixture.h"
#include "screens/lobby/challenge/ChallengeListItem.h"
#include "screens/lobby/challenge/ChallengePanel.h"
#include "screens/lobby/challenge/ChallengeRequestPanel.h"
#include "screens/lobby/challenge/ChallengeSaloonPanel.h"
#include "screens/lobby/challenge/GpuChallengeFriendsView.h"
#include "screens/lobby/challenge/GpuChallengeView.h"
#include "screens/lobby/challenge/WaitingForChallengePanel.h"
#include "screens/lobby/pvp/ChallengeTypePanel.h"
#include "screens/lobby/pvp/GpuChoicePopupView.h"
#include "server/game/data/PlayerDataStore.h"
#include "ui/controls/GpuCountdown.h"

namespace {

using frame::core::events::WorldEvent;
using screens::lobby::challenge::ChallengePanel;
using screens::lobby::challenge::ChallengeRequestPanel;
using screens::lobby::challenge::ChallengeSaloonPanel;
using screens::lobby::challenge::WaitingForChallengePanel;
using tourapp::ChallengeRival;
using tourapp::SOCIAL_FRIEND;
using tourapp::SOCIAL_USER;
using tourapp::TournamentApp;

constexpr const char* REQUEST = "ChallengeRequestPanel";
constexpr const char* WAITING = "WaitingForChallengePanel";

class ChallengeE2E : public TournamentApp {
protected:
    void SetUp() override {
        // The friend has a record, so it is among the app's playing friends.
        auto store = server::game::data::PlayerDataStore::attach(servers.game->players()->handle());
        ASSERT_NE(store, nullptr);
        server::game::data::PlayerData record;
        record.userId = SOCIAL_FRIEND;
        record.userName = "Bo_Rival";
        record.coins = 1000;
        record.saloons = {"s1"};
        ASSERT_TRUE(store->save(record));
        const std::string salt =
            tourapp::developmentSettings().at("gameServerSalt").get<std::string>();
        rival = std::make_unique<ChallengeRival>(SOCIAL_FRIEND, salt, servers.gamePort, clock);
        alsoEachTurn.push_back([this] { rival->poll(); });
        ASSERT_TRUE(runUntil([&] { return servers.game->sessionByName(SOCIAL_FRIEND) != nullptr; }))
            << "the friend never logged in";

        startWithSocialLoginToLobby();
        ASSERT_TRUE(runUntil([&] {
            return !model().onlineFriends.get().empty() && !model().playingFriends.get().empty();
        })) << "the app never heard of its online, playing friend";
        rival->raise(WorldEvent::GET_USER_FRIENDS);
        ASSERT_TRUE(runUntil([&] { return rival->playingFriend(SOCIAL_USER) != nullptr; }))
            << "the friend never loaded the app's player as a playing friend";
        subscriptions.add(root->core()->listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
                const nlohmann::json* descriptor = event.dataAs<nlohmann::json>();
                if (const auto* request = event.dataAs<frame::core::events::PanelRequest>()) {
                    descriptor = &request->descriptor;
                }
                if (descriptor != nullptr && descriptor->value("panel", "") == "AlertPanel") {
                    const auto title = descriptor->find("title");
                    alertTitles.push_back(title != descriptor->end() && title->is_object()
                                              ? title->value("key", "")
                                              : std::string());
                }
            }));
    }
    void TearDown() override {
        alsoEachTurn.clear();
        rival.reset();
    }

    template <typename T>
    std::shared_ptr<T> laidOut(const std::string& name) {
        std::shared_ptr<T> panel;
        runUntil([&] {
            panel = live<T>(name);
            return panel != nullptr && panel->view() != nullptr && panel->view()->isLaidOut() &&
                   !panel->view()->buttons().empty();
        });
        return panel;
    }
    static ui::controls::GpuButton* button(ui::popup::GpuPopupView& view, const std::string& key) {
        for (const auto& candidate : view.buttons()) {
            if (candidate->type() == key) {
                return candidate.get();
            }
        }
        return nullptr;
    }

    // Taps the first button of every alert until none is left.
    void dismissAlerts() {
        for (int i = 0; i < 5; ++i) {
            std::shared_ptr<ui::panels::AlertPanel> alert;
            if (!runUntil([&] {
                    alert = live<ui::panels::AlertPanel>("AlertPanel");
                    return alert == nullptr ||
                           (alert->view().isLaidOut() && !alert->view().buttons().empty());
                }) ||
                alert == nullptr) {
                return;
            }
            runFor(300);
            tap(*alert->view().buttons()[0]);
            runFor(1000);
        }
    }

    // The app's challenge by touches: the lobby's head-to-head button (unless
    // the head-to-head entry is still open), FRIENDS, the friend's row, then
    // "yes" on the confirmation. True once the app waits.
    bool challengeTheFriendByTouch() {
        if (live("ChallengeTypePanel") == nullptr) {
            auto lobby = live<screens::lobby::SaloonsPanel>("SaloonsPanel");
            if (lobby == nullptr) {
                ADD_FAILURE() << "neither the lobby nor the head-to-head entry is open";
                return false;
            }
            tap(lobby->view().gpuView()->pvpBtn->button());
        }
        std::shared_ptr<screens::lobby::pvp::ChallengeTypePanel> entry;
        if (!runUntil([&] {
                entry = live<screens::lobby::pvp::ChallengeTypePanel>("ChallengeTypePanel");
                return entry != nullptr && entry->view() != nullptr &&
                       entry->view()->btns().size() == 2;
            })) {
            ADD_FAILURE() << "the head-to-head button opened no entry";
            return false;
        }
        runFor(1200);
        tap(entry->view()->btns()[0]->button());
        std::shared_ptr<ChallengePanel> list;
        if (!runUntil([&] {
                list = live<ChallengePanel>("ChallengePanel");
                return list != nullptr && !list->view().rows().empty() && list->view().isLaidOut();
            })) {
            ADD_FAILURE() << "FRIENDS opened no friend list";
            return false;
        }
        runFor(300);
        tap(*list->view().rows()[0]);
        std::shared_ptr<ChallengeSaloonPanel> confirm;
        if (!runUntil([&] {
                confirm = live<ChallengeSaloonPanel>("ChallengeSaloonPanel");
                return confirm != nullptr && confirm->view().isLaidOut() &&
                       !confirm->view().buttons().empty();
            })) {
            ADD_FAILURE() << "the friend's row opened no confirmation";
            return false;
        }
        runFor(300);
        tap(*button(confirm->view(), "yes"));
        return runUntil([&] { return live(WAITING) != nullptr; });
    }
    // The friend's challenge: it picks the app's player and confirms.
    bool friendChallengesTheApp() {
        const std::size_t confirmations = rival->timesOpened("ChallengeSaloonPanel");
        rival->raise(WorldEvent::INITIATE_CHALLENGE_GAME, rival->playingFriend(SOCIAL_USER));
        if (!runUntil([&] { return rival->timesOpened("ChallengeSaloonPanel") > confirmations; })) {
            return false;
        }
        rival->lastRequest("ChallengeSaloonPanel")->buttonCallback();
        return runUntil([&] { return live(REQUEST) != nullptr; });
    }
    bool inChallenge() const {
        return servers.presence->inChallenge(SOCIAL_USER) ||
               servers.presence->inChallenge(SOCIAL_FRIEND);
    }

    std::unique_ptr<ChallengeRival> rival;
    // The title keys of the alerts the app was asked to show.
    std::vector<std::string> alertTitles;
};

TEST_F(ChallengeE2E, RefusedTimedOutAndAcceptedChallengesEndAlikeOnBothDevices) {
    // The server names the friend's picture on the sandbox social network.
    EXPECT_EQ(model().onlineFriends.get().at(0).value("photo", ""),
              servers.web->socialPath() + "/" + SOCIAL_FRIEND + "/picture");
    // 1. The app challenges; only the friend's answer to the open challenge counts.
    ASSERT_TRUE(challengeTheFriendByTouch()) << "the app's challenge never got to its wait";
    ASSERT_TRUE(runUntil([&] { return rival->timesOpened(REQUEST) == 1; }))
        << "the friend never saw the app's challenge";
    WorldEvent ownAnswer(WorldEvent::CHALLENGE_SEND_DECISION, true);
    root->core()->dispatchEvent(ownAnswer);
    runFor(1000);
    EXPECT_TRUE(inChallenge()) << "the challenger's own acceptance was taken";
    EXPECT_EQ(servers.commandCount("challengeDecision"), 1u);
    EXPECT_EQ(gameControls(), nullptr);
    EXPECT_NE(live(WAITING), nullptr);

    rival->raise(WorldEvent::CHALLENGE_SEND_DECISION, false);
    ASSERT_TRUE(runUntil([&] { return live(WAITING) == nullptr; }))
        << "the refusal did not close the app's wait";
    ASSERT_TRUE(runUntil([&] {
        return std::count(alertTitles.begin(), alertTitles.end(), "challenge_cancelled_title") == 1;
    })) << "the app was not told of the refusal";
    EXPECT_FALSE(inChallenge());
    // The friend's late change of mind belongs to no challenge.
    rival->raise(WorldEvent::CHALLENGE_SEND_DECISION, true);
    runFor(1000);
    EXPECT_EQ(servers.commandCount("challengeDecision"), 3u);
    EXPECT_EQ(gameControls(), nullptr) << "an answer to a refused challenge started a game";
    EXPECT_EQ(rival->timesOpened("Game"), 0u);
    dismissAlerts();

    // 2. The app's next challenge goes unanswered: after 60 s its wait
    // withdraws it, and the friend's request closes.
    ASSERT_TRUE(challengeTheFriendByTouch());
    ASSERT_TRUE(runUntil([&] { return rival->timesOpened(REQUEST) == 2; }));
    auto waiting = live<WaitingForChallengePanel>(WAITING);
    ASSERT_NE(waiting, nullptr);
    const std::size_t friendRequests = rival->timesRemoved(REQUEST);
    runFor(58'000);
    EXPECT_NE(live(WAITING), nullptr) << "the wait ended before its 60 s";
    ASSERT_TRUE(runUntil([&] { return live(WAITING) == nullptr; }));
    EXPECT_LE(waiting->remaining(), 0);
    waiting.reset();
    ASSERT_TRUE(runUntil([&] { return rival->timesRemoved(REQUEST) > friendRequests; }))
        << "the friend's request did not close with the withdrawn challenge";
    EXPECT_EQ(servers.commandCount("cancelChallenge"), 1u);
    EXPECT_FALSE(inChallenge());
    dismissAlerts();

    // 3. The friend's challenge goes unanswered: after 60 s the app's request
    // refuses it, and the friend's wait closes.
    ASSERT_TRUE(friendChallengesTheApp()) << "the friend's challenge never reached the app";
    const std::size_t friendWaits = rival->timesRemoved(WAITING);
    runFor(58'000);
    EXPECT_NE(live(REQUEST), nullptr) << "the request ended before its 60 s";
    ASSERT_TRUE(runUntil([&] { return live(REQUEST) == nullptr; }));
    ASSERT_TRUE(runUntil([&] { return rival->timesRemoved(WAITING) > friendWaits; }))
        << "the friend's wait did not close with the refused challenge";
    EXPECT_EQ(servers.commandCount("challengeDecision"), 4u);
    EXPECT_FALSE(inChallenge());
    EXPECT_EQ(gameControls(), nullptr);
    dismissAlerts();

    // 4. The friend's next challenge shows with its countdown and the app accepts.
    std::uint32_t friendSeed = 0;
    ASSERT_TRUE(friendChallengesTheApp());
    auto request = laidOut<ChallengeRequestPanel>(REQUEST);
    ASSERT_NE(request, nullptr);
    runFor(6'000);
    ASSERT_NE(request->view()->countdown(), nullptr) << "the request shows no countdown";
    EXPECT_GE(request->remaining(), 53) << "the countdown does not follow the clock";
    EXPECT_LE(request->remaining(), 55) << "the countdown does not follow the clock";
    EXPECT_EQ(request->view()->countdown()->timeText()->text(),
              "00:00:" + std::to_string(request->remaining()));
    EXPECT_EQ(request->otherUser()->userId.get(), SOCIAL_FRIEND);
    // The friend's first name in both texts; the message names who challenges.
    ASSERT_NE(request->view()->messageField(), nullptr);
    EXPECT_EQ(request->view()->titleField()->text(), "Ada vs Bo");
    EXPECT_EQ(request->view()->messageField()->text(), "Bo wants to play with you in Egypt.");
    screenshot("challenge-e2e-request");
    tap(*button(*request->view(), "accept"));
    ASSERT_TRUE(runUntil([&] {
        return gameControls() != nullptr && rival->model().opponentWatcher.get();
    })) << "the accepted challenge did not start the game on both devices";
    friendSeed = rival->model().seed.get();
    EXPECT_EQ(model().seed.get(), friendSeed) << "the two devices deal different games";
    EXPECT_TRUE(model().direct.get());
    EXPECT_TRUE(rival->model().direct.get());
    EXPECT_EQ(model().roomId.get(), rival->model().roomId.get());
    EXPECT_EQ(model().opponentName.get(), "Bo_Rival");
    EXPECT_EQ(live(REQUEST), nullptr);
    EXPECT_FALSE(inChallenge());
}

TEST_F(ChallengeE2E, ARequestDroppedInItsCountdownAnswersNothingLater) {
    ASSERT_TRUE(friendChallengesTheApp());
    auto request = laidOut<ChallengeRequestPanel>(REQUEST);
    ASSERT_NE(request, nullptr);
    std::weak_ptr<ChallengeRequestPanel> gone = request;
    request.reset();
    frame::core::events::UIEvent dropAll(frame::core::events::UIEvent::REMOVE_ALL);
    root->core()->dispatchEvent(dropAll);
    runFor(70'000);
    EXPECT_EQ(servers.commandCount("challengeDecision"), 0u)
        << "the dropped request still answered the challenge";
    EXPECT_TRUE(gone.expired()) << "a pending tick still holds the dropped request";
}

}  // namespace
