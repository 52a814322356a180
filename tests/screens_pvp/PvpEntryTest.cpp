// The head-to-head entry (friends or the world) and the opponent search
// screen: the cooldown and coin checks, the search, the reveal, the cancel.
#include <gtest/gtest.h>

#include "frame/core/events/WorldEvent.h"
#include "screens/lobby/pvp/ChallengeTypePanel.h"
#include "screens/lobby/pvp/PvPPricePanel.h"
#include "support/ScreensFixture.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/panels/AlertPanel.h"

namespace {

using frame::core::events::WorldEvent;
using screens::lobby::pvp::ChallengeTypePanel;
using screens::lobby::pvp::PvPPricePanel;

// Tests the way into a head-to-head game: the entry popup that offers friends or the world, and
// the search screen behind the second choice. The friends service is a small recorder handed to
// the popup, while the search screen is the real panel, opened directly or through the panel
// factory. Tests write player and online state into the model, tap, move simulated time on, and
// then read the panel's phase, the panels made and the events raised. Search and cancel events
// belong together: a search that is dropped while running must raise one cancel, and a finished or
// refused one none.
class FakeFriends final : public screens::lobby::pvp::FriendsInvitation {
public:
    bool isFBConnected() const override { return connected; }
    void inviteFriends() override { ++invitations; }
    // Asked at the time of a press, so a test may flip it while the popup is open.
    bool connected = true;
    int invitations = 0;
};

// Adds the real search panel and the fake friends service to the common screen fixture, with
// helpers that open a panel and wait 0.4 s for it to settle.
class PvpEntryTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // Static avatar state outlives a test, so it is cleared before each one to keep the tests
        // independent of their order.
        ui::controls::GpuAvatarGame::resetStatics();
        // The search screen must be built for real when the entry asks for it by name; the cast is
        // needed because the factory hands out base pointers.
        ui::panels::PanelFactory::registerPanel(
            "PvPPricePanel", [](const frame::core::events::PanelRequest&) {
                return std::static_pointer_cast<ui::panels::Panel>(
                    std::make_shared<PvPPricePanel>());
            });
        watch({WorldEvent::START_PVP, WorldEvent::CANCEL_GAME, WorldEvent::RE_LOGIN});
    }
    // Panels go first, then the work they deferred, and only then the base fixture. The popups
    // work with the friends member, so none may outlive this object.
    void TearDown() override {
        removeAll();
        stage.flushDeferred();
        ScreensFixture::TearDown();
    }
    bool keepFactory(const std::string& name) const override { return name == "PvPPricePanel"; }

    std::shared_ptr<ChallengeTypePanel> openEntry() {
        auto entry = std::make_shared<ChallengeTypePanel>(friends);
        open(entry);
        advance(0.4);
        return entry;
    }
    std::shared_ptr<PvPPricePanel> openSearch() {
        auto search = std::make_shared<PvPPricePanel>();
        open(search);
        advance(0.4);
        return search;
    }
    std::shared_ptr<ui::panels::AlertPanel> alert() {
        return liveAs<ui::panels::AlertPanel>("AlertPanel");
    }

    // The popup uses this very object and not a copy, which is why its invitation count can be
    // read here.
    FakeFriends friends;
};

TEST_F(PvpEntryTest, TheWorldChoicePassesTheCooldownToTheSearchScreen) {
    // The cooldown here runs 600 s. Started 601 s ago it is over and the search opens; at exactly
    // 600 s there are 0 s left and it still counts as running; at 10 s there are 590 left. A
    // running one brings up the unlock popup and leaves the entry open.
    struct Case {
        const char* name;
        std::int64_t startedAgo;
        bool search;
    } cases[] = {
        {"no cooldown running", 601, true},
        {"cooldown exactly at its length still runs", 600, false},
        {"cooldown running", 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Popups recorded for one case would otherwise be counted again in the next.
        made.clear();
        player->cooldown = frame::vos::PlayerVO::CooldownMap{
            {"versus1", model().currentServerTime.get() - c.startedAgo}};
        auto entry = openEntry();
        tap(*entry->view()->btns()[1]);
        advance(0.5);
        // The two checks mirror each other: either the search screen has replaced the entry, or
        // the entry is still there and no search screen exists.
        EXPECT_EQ(live("PvPPricePanel") != nullptr, c.search);
        EXPECT_EQ(live("ChallengeTypePanel") == nullptr, c.search);
        auto popups = madeOf("WaitOrUnlockPanel");
        EXPECT_EQ(popups.size(), c.search ? 0u : 1u);
        if (!popups.empty()) {
            EXPECT_EQ(popups[0]->request.descriptor.value("pvp", false), true);
            // Unlocking with tickets goes on to the search screen.
            popups[0]->request.buttonCallback();
            // The callback is called by hand as a finished unlock. The wait lets the entry leave
            // and the search screen come in.
            advance(0.5);
            EXPECT_NE(live("PvPPricePanel"), nullptr);
            EXPECT_EQ(live("ChallengeTypePanel"), nullptr);
        }
        removeAll();
        advance(1.1);
    }
}

// Takes one open popup through the three outcomes of the friends button: a guest gets the connect
// prompt, a connected player with nobody online sends an invitation, and with someone online the
// list opens.
TEST_F(PvpEntryTest, FriendsNeedALoginAndOnlineFriends) {
    friends.connected = false;
    auto entry = openEntry();
    tap(*entry->view()->btns()[0]);
    advance(0.2);
    ASSERT_NE(alert(), nullptr) << "a guest got no connect prompt";
    EXPECT_EQ(alert()->design(), "alert_fb_connect");
    tap(*alert()->view().buttons()[0]);
    EXPECT_EQ(raisedOf(WorldEvent::RE_LOGIN).size(), 1u);
    advance(1.1);

    friends.connected = true;
    tap(*entry->view()->btns()[0]);
    EXPECT_EQ(friends.invitations, 1) << "no friend online: the invitation";
    advance(1.1);

    // The outermost braces are the vector, the next the friend's object and the innermost its
    // pairs, so this is a single friend; the size check below relies on it.
    model().onlineFriends = std::vector<nlohmann::json>{{{"userId", "5"}, {"userName", "Bo"}}};
    tap(*entry->view()->btns()[0]);
    advance(0.2);
    auto lists = madeOf("ChallengePanel");
    ASSERT_EQ(lists.size(), 1u);
    // The cast throws unless the argument holds exactly this vector type, so the type passed to
    // the list panel is part of what is tested.
    EXPECT_EQ(std::any_cast<std::vector<nlohmann::json>>(lists[0]->request.argument).size(), 1u);
    EXPECT_NE(live("ChallengeTypePanel"), nullptr) << "the entry stays beneath the list";
}

TEST_F(PvpEntryTest, TheOnlineCountFollowsTheModelFrom100Ms) {
    // Opened by hand because openEntry() waits 0.4 s and would skip the moment before the count
    // appears. The checks fall at 0.05 s and 0.15 s, on both sides of the 100 ms.
    auto entry = std::make_shared<ChallengeTypePanel>(friends);
    open(entry);
    advance(0.05);
    EXPECT_EQ(entry->view()->mark(), nullptr) << "the mark came before the 100 ms";
    advance(0.1);
    ASSERT_NE(entry->view()->mark(), nullptr);
    EXPECT_EQ(entry->view()->markText()->text(), "0 online");
    EXPECT_EQ(entry->view()->btns()[0]->label()->text(), "Invite");
    model().onlineFriends = std::vector<nlohmann::json>{{{"userId", "5"}}, {{"userId", "6"}}};
    // No time passes between the write and this check: once bound, the count and the button's
    // wording follow the model at once.
    EXPECT_EQ(entry->view()->markText()->text(), "2 online");
    EXPECT_EQ(entry->view()->btns()[0]->label()->text(), "FRIENDS");
}

TEST_F(PvpEntryTest, AnEntryClosedWithin100MsBindsNothing) {
    auto entry = std::make_shared<ChallengeTypePanel>(friends);
    open(entry);
    advance(0.03);
    ASSERT_NE(entry->friendsView(), nullptr);
    // Held on purpose, so a late binding would show.
    auto view = std::static_pointer_cast<screens::lobby::pvp::OnlineFriendsListView>(
        entry->friendsView()->shared_from_this());
    auto* popup = entry->view();
    removeAll();
    stage.flushDeferred();
    // Drops the test's own hold on the panel, so that from here only the list view is kept alive.
    entry.reset();
    // Well past the 100 ms mark, so a binding timer that survived the panel would have fired by
    // now.
    advance(0.5);
    model().onlineFriends = std::vector<nlohmann::json>{{{"userId", "5"}}};
    EXPECT_EQ(view->bindingCount(), 0u) << "the list bound after its panel had closed";
    (void)popup;
}

TEST_F(PvpEntryTest, TooFewCoinsShowTheCoinShopAndNeverStartASearch) {
    // One coin short of the 500 stake. The press must open the alert and leave the phase at Ready;
    // its first button leads to the coin shop.
    player->coins = 499;
    auto search = openSearch();
    tap(*search->searchButton());
    advance(0.3);
    EXPECT_TRUE(raisedOf(WorldEvent::START_PVP).empty());
    EXPECT_EQ(search->phase(), PvPPricePanel::Phase::Ready);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->design(), "alert_outOfCoins");
    tap(*alert()->view().buttons()[0]);
    advance(0.3);
    auto shops = madeOf("PurchaseCoinsPanel");
    ASSERT_EQ(shops.size(), 1u);
    // A purchase that brings enough coins starts the search at once.
    player->coins = 500;
    // Run as the shop would after a purchase. With 500 coins the search begins without a second
    // tap on the button.
    shops[0]->request.buttonCallback();
    EXPECT_EQ(raisedOf(WorldEvent::START_PVP).size(), 1u) << "coins equal to the stake are enough";
}

TEST_F(PvpEntryTest, TheSearchRevealsTheOpponentAndLeavesFiveSecondsLater) {
    auto search = openSearch();
    EXPECT_EQ(search->view().titleText()->text(), "Egypt");
    EXPECT_EQ(search->view().avatars()[0]->nameText()->text(), "Ada");
    tap(*search->searchButton());
    ASSERT_EQ(raisedOf(WorldEvent::START_PVP).size(), 1u);
    EXPECT_EQ(search->phase(), PvPPricePanel::Phase::Searching);
    // While searching, both ways of interfering are shut: no second search and no close button.
    EXPECT_FALSE(search->searchButton()->enable());
    EXPECT_FALSE(search->gpuView->closeBtn()->visible());
    EXPECT_TRUE(search->view().avatars()[1]->isSearching());
    advance(1);
    // Online play found a bot and wrote its identity.
    model().opponentName = std::string("Rex_Bot");
    model().opponentPhoto = std::string("http://127.0.0.1/rex.png");
    advance(0.15);
    EXPECT_EQ(search->phase(), PvPPricePanel::Phase::Revealed);
    // The name written was "Rex_Bot", but the ending that marks a bot is not shown.
    EXPECT_EQ(search->view().avatars()[1]->nameText()->text(), "Rex");
    EXPECT_EQ(search->view().avatars()[1]->assetName(), "btmp1");
    EXPECT_TRUE(search->view().betClip()->visible());
    // The reveal begins within the 0.15 s step. After 4 s more the stakes have reached 0 and no
    // coin is in the air; another 1.5 s makes at least 5.5 s, past the 5 s at which the screen
    // leaves.
    advance(4);
    EXPECT_EQ(search->view().avatars()[0]->betText()->text(), "0") << "the stakes counted down";
    EXPECT_EQ(search->view().flyingCoins(), 0u) << "coins were still flying after 3.3 s";
    advance(1.5);
    EXPECT_EQ(live("PvPPricePanel"), nullptr) << "the screen did not give way";
    EXPECT_TRUE(raisedOf(WorldEvent::CANCEL_GAME).empty()) << "a found game was cancelled";
}

TEST_F(PvpEntryTest, ARefusedStartPutsTheScreenBackToReady) {
    auto search = openSearch();
    tap(*search->searchButton());
    WorldEvent refused(WorldEvent::START_PVP_FAILED);
    // Takes effect within the dispatch, so the checks follow without moving time on.
    core->dispatchEvent(refused);
    EXPECT_EQ(search->phase(), PvPPricePanel::Phase::Ready);
    EXPECT_TRUE(search->searchButton()->enable());
    EXPECT_TRUE(search->gpuView->closeBtn()->visible()) << "no way back after a refused start";
    EXPECT_FALSE(search->view().avatars()[1]->isSearching());
    tap(*search->gpuView->closeBtn());
    advance(0.5);
    EXPECT_EQ(madeOf("SaloonsPanel").size(), 1u);
    // The refusal already ended the search, so closing the screen afterwards has nothing to
    // cancel.
    EXPECT_TRUE(raisedOf(WorldEvent::CANCEL_GAME).empty());
}

// Drops the screen in each of its three phases. Only the middle case has a search running, so only
// that one raises a cancel.
TEST_F(PvpEntryTest, DroppingTheScreenCancelsOnlyARunningSearch) {
    struct Case {
        const char* name;
        bool searching;
        bool revealed;
        std::size_t cancels;
    } cases[] = {{"before the search", false, false, 0},
                 {"during the search", true, false, 1},
                 {"after the reveal", true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        // An opponent name left in the model would count as found, so it is emptied before the
        // screen opens.
        model().opponentName = std::string();
        auto search = openSearch();
        if (c.searching) {
            tap(*search->searchButton());
        }
        if (c.revealed) {
            // The name alone is enough to trigger the reveal; no photo is written here.
            model().opponentName = std::string("Rex");
            advance(0.2);
            ASSERT_EQ(search->phase(), PvPPricePanel::Phase::Revealed);
            advance(1);  // mid-reveal: coins in the air, stakes counting
        }
        removeAll();
        stage.flushDeferred();
        search.reset();
        // Longer than the 5 s leave timer of the reveal, so a timer outliving its screen would
        // fire inside the test and could show up in the count of cancels.
        advance(6);
        EXPECT_EQ(raisedOf(WorldEvent::CANCEL_GAME).size(), c.cancels);
        advance(1.1);
    }
}

}  // namespace
