// The lobby's own pop-ups through the whole app: a returning player who has
// bought nothing gets the newcomer offer 1.7 s after the lobby was built,
// once per start; with head-to-head and tournament both cooling down every
// lobby opens the cross-promotion instead and never the offer.
#include "BoardsAppFixture.h"

#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/shop/promo/PromotionPanel.h"

namespace boardsapp {
namespace {

using frame::core::events::UIEvent;

class LobbyIntroApp : public BoardsAppFixture {
protected:
    LobbyIntroApp() : BoardsAppFixture(ServerOptions{true, true}) {}

    // As a closed board does: the lobby goes and a new one is built.
    void rebuildLobby() {
        UIEvent remove = UIEvent::withNames(UIEvent::REMOVE_PANEL, {"SaloonsPanel"});
        root->core()->dispatchEvent(remove);
        ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") == nullptr; }));
        openPanel("SaloonsPanel", false);
        ASSERT_TRUE(runUntil([&] { return live("SaloonsPanel") != nullptr; }));
    }
    void closePanel(const std::string& name) {
        UIEvent remove = UIEvent::withNames(UIEvent::REMOVE_PANEL, {name});
        root->core()->dispatchEvent(remove);
        ASSERT_TRUE(runUntil([&] { return live(name) == nullptr; }));
    }
};

TEST_F(LobbyIntroApp, ANonBuyerGetsTheNewcomerOfferByItselfOncePerStart) {
    startAsGuestToLobby();
    const std::int64_t built = clock.nowMs();
    const auto params = model().launchParams.get();
    ASSERT_FALSE(params->firstRun);
    ASSERT_FALSE(params->isBuyer);
    ASSERT_TRUE(params->introPackageOn);
    ASSERT_TRUE(runUntil([&] { return live("SalePanel") != nullptr; }))
        << "the offer did not open by itself";
    // The intro comes 700 ms after the lobby view is built and the offer 1000 ms
    // later; the panel is found in the registry a few frames after its view was made.
    const std::int64_t after = clock.nowMs() - built;
    EXPECT_GE(after, 1600) << "the offer opened before the intro's delay";
    EXPECT_LT(after, 2000);
    EXPECT_FALSE(params->isBonus) << "the offer is no longer due";
    EXPECT_EQ(live("PromotionPanel"), nullptr);
    closePanel("SalePanel");

    rebuildLobby();
    runFor(3000);
    EXPECT_EQ(live("SalePanel"), nullptr) << "the offer came a second time in one start";
}

TEST_F(LobbyIntroApp, WithBothModesCoolingDownEveryLobbyOpensTheCrossPromotion) {
    startAsGuestToLobby([&] {
        // Both cooldowns of the current saloon started just now on the server's clock.
        const auto saloon = model().currentSaloon.get();
        frame::vos::PlayerVO::CooldownMap cooldowns;
        cooldowns[saloon->versusTimerId.get()] = model().currentServerTime.get();
        cooldowns[saloon->tournament4TimerId.get()] = model().currentServerTime.get();
        model().player.get()->cooldown = cooldowns;
    });
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(runUntil([&] { return live("PromotionPanel") != nullptr; }))
            << "the lobby did not open the cross-promotion";
        runFor(2500);
        EXPECT_EQ(live("SalePanel"), nullptr) << "the offer came beside the cross-promotion";
        closePanel("PromotionPanel");
        rebuildLobby();
    }
}

}  // namespace
}  // namespace boardsapp
