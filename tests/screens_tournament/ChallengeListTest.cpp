#include <gtest/gtest.h>

#include "TournamentFixture.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/WorldEvent.h"
#include "platform/http/FakeHttpClient.h"
#include "screens/lobby/challenge/ChallengePanel.h"
#include "services/web/CallsMap.h"

using frame::core::events::PanelRequest;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using nlohmann::json;
using screens::lobby::challenge::ChallengePanel;

namespace {

class ChallengeListTest : public tourtest::TournamentFixture {
protected:
    void SetUp() override {
        tourtest::TournamentFixture::SetUp();
        subscriptions.add(
            core->listen(WorldEvent::INITIATE_CHALLENGE_GAME, [this](platform::mvc::Event& event) {
                if (const auto* user = event.dataAs<frame::vos::UserPtr>()) {
                    challenged.push_back(*user);
                }
            }));
        subscriptions.add(core->listen(UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
            if (const auto* request = event.dataAs<PanelRequest>()) {
                requests.push_back(*request);
            }
        }));
    }
    std::shared_ptr<ChallengePanel> openList(std::vector<json> friends) {
        auto panel = std::make_shared<ChallengePanel>(std::move(friends), calls);
        open(panel);
        advance(0.2);
        return panel;
    }

    platform::http::FakeHttpClient http;
    services::web::CallsMap calls{http};
    std::vector<frame::vos::UserPtr> challenged;
    std::vector<PanelRequest> requests;
};

TEST_F(ChallengeListTest, OnlineFriendsAreCheckedMappedOnPlayingFriendsAndKept) {
    auto known = bot(7);
    known->username = std::string("Known_Friend");
    gameModel().playingFriends = std::vector<frame::vos::UserPtr>{known};
    auto panel = openList({
        json{{"userId", "7"}, {"userName", "Stale name"}},
        json{{"userId", 8}, {"userName", "New_Friend"}, {"photo", "file:///etc/passwd"}},
        json{{"userId", "../9"}, {"userName", "Bad id"}},
        json("not an object"),
        json{{"userName", "No id"}},
        json{{"userId", "10"}, {"userName", std::string(5000, 'x')}, {"wins", "many"}},
    });
    const auto& rows = panel->view().rows();
    ASSERT_EQ(rows.size(), 3u) << "malformed entries give no row";
    EXPECT_EQ(rows[0]->user(), known) << "a playing friend shows its own record";
    EXPECT_EQ(rows[0]->nameText()->text(), "Known");
    EXPECT_EQ(rows[1]->user()->userId.get(), "8");
    EXPECT_EQ(rows[1]->user()->photo.get(), "") << "only web addresses are kept";
    EXPECT_EQ(rows[2]->user()->username.get(), "") << "an oversized name is not taken";
    EXPECT_EQ(rows[2]->user()->wins.get(), 0);
    EXPECT_EQ(gameModel().playingFriends.get().size(), 3u) << "new friends join the playing ones";
    for (const auto& row : rows) {
        EXPECT_EQ(row->kind(), "challenge");
    }
}

TEST_F(ChallengeListTest, SixPlayingFriendsOfTheSocialNetworkFollowTheOnlineOnes) {
    std::vector<frame::vos::UserPtr> playing;
    std::vector<frame::vos::UserPtr> network;
    for (int i = 0; i < 20; ++i) {
        playing.push_back(bot(100 + i));
        auto social = bot(100 + i);
        network.push_back(social);
    }
    gameModel().playingFriends = playing;
    gameModel().facebookFriends = network;
    auto panel = openList({json{{"userId", "5"}, {"userName", "Online"}}});
    const auto& rows = panel->view().rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[1]->user(), playing[0]);
    EXPECT_EQ(rows[6]->user(), playing[5]);
}

TEST_F(ChallengeListTest, ATapChallengesOrOffersTheCooldownPopup) {
    auto panel = openList({json{{"userId", "5"}, {"userName", "Anna"}}});
    tap(*panel->view().rows()[0]);
    advance(0.1);
    ASSERT_EQ(challenged.size(), 1u);
    EXPECT_EQ(challenged[0]->userId.get(), "5");
    EXPECT_EQ(live("ChallengePanel"), nullptr);

    player->cooldown = frame::vos::PlayerVO::CooldownMap{{"v1", 1000}};
    gameModel().currentServerTime = 1100;
    panel = openList({json{{"userId", "6"}, {"userName", "Ben"}}});
    tap(*panel->view().rows()[0]);
    advance(0.1);
    EXPECT_EQ(challenged.size(), 1u) << "the cooldown holds the challenge";
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().panel(), "WaitOrUnlockPanel");
    EXPECT_NE(live("ChallengePanel"), nullptr) << "the list stays open behind the popup";
    requests.back().buttonCallback();
    advance(0.1);
    ASSERT_EQ(challenged.size(), 2u);
    EXPECT_EQ(challenged[1]->userId.get(), "6");
}

}  // namespace
