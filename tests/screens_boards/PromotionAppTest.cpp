// The cross-promotion popup through the whole app: the start-up fetches the
// local service's file, every answer moves the rotation on, and PLAY opens
// the current game's https store link through the app's link opener and
// tells the statistics endpoint; close opens nothing and tells nothing.
#include "BoardsAppFixture.h"

#include <algorithm>

#include "frame/gpu/GpuUtil.h"
#include "screens/shop/promo/PromotionPanel.h"

namespace boardsapp {
namespace {

using screens::shop::promo::PromotionPanel;

class PromotionApp : public BoardsAppFixture {};

TEST_F(PromotionApp, OpeningsRotateTheGamesAndPlayOpensTheStoreLinkAndTellsTheStatistics) {
    startAsGuestToLobby();
    waitForStartUpToLeave();
    ASSERT_TRUE(runUntil([] { return PromotionPanel::isPromoDataReady(); }))
        << "the cross-promotion file was never registered";
    const json file = servers.promo->promoFile();
    const std::vector<std::string> order = file.at("gamesOrder").get<std::vector<std::string>>();
    ASSERT_EQ(order.size(), 3u);

    std::vector<std::string> shown;
    std::vector<std::string> expectedLinks;
    for (int opening = 0; opening < 4; ++opening) {
        openPanel("PromotionPanel", false);
        std::shared_ptr<PromotionPanel> popup;
        ASSERT_TRUE(runUntil([&] {
            popup = live<PromotionPanel>("PromotionPanel");
            return popup && popup->view() != nullptr;
        })) << "opening "
            << opening;
        shown.push_back(PromotionPanel::rotation()->currentId());
        if (opening == 0) {
            ASSERT_TRUE(runUntil([&] { return popup->view()->shownPicture() != nullptr; }))
                << "the game's picture never showed";
            runFor(300);
            screenshot("boards-promotion");
        }
        const bool play = opening % 2 == 0;
        if (play) {
            // The link of the app's platform: googleUrl on Android, iosUrl elsewhere.
            const json& game = file["gamesList"][shown.back()];
            const std::string link =
                PromotionPanel::rotation()->storeLink(frame::gpu::GpuUtil::getPlatform());
            EXPECT_TRUE(link == game.value("googleUrl", "") || link == game.value("iosUrl", ""))
                << link;
            expectedLinks.push_back(link);
        }
        tap(play ? *popup->view()->playButton() : *popup->view()->closeButton());
        ASSERT_TRUE(runUntil([&] { return live("PromotionPanel") == nullptr; }))
            << "the popup stayed after its answer";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{order[0], order[1], order[2], order[0]}))
        << "PLAY and close alike move the rotation on";
    EXPECT_EQ(opened, expectedLinks) << "only the two PLAY answers open a link, the games' own";
    for (const std::string& link : opened) {
        EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
    }
    ASSERT_TRUE(runUntil([&] { return servers.promo->stats().size() == 2; }))
        << "the statistics endpoint was not told of each visit";
    // The two posts travel on connections of their own, so they may land in
    // either order.
    std::vector<std::string> told;
    for (const auto& stat : servers.promo->stats()) {
        EXPECT_EQ(stat.from, PromotionPanel::SOURCE_CODE);
        told.push_back(stat.to);
    }
    std::sort(told.begin(), told.end());
    std::sort(expectedLinks.begin(), expectedLinks.end());
    EXPECT_EQ(told, expectedLinks);
}

TEST_F(PromotionApp, TheStartUpFetchTriesTheFileUpToFiveTimes) {
    servers.promo->failFileRequests(4);
    startAsGuestToLobby();
    waitForStartUpToLeave();
    ASSERT_TRUE(runUntil([] { return PromotionPanel::isPromoDataReady(); }))
        << "four failed fetches of the file gave up before the fifth try";
    EXPECT_EQ(servers.promo->fileRequests(), 5);
}

}  // namespace
}  // namespace boardsapp
