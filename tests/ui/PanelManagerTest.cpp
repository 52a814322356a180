/*
 * Sends add and remove requests to the panel manager and checks which panels are live, waiting or
 * on their way out. A panel that cannot open yet goes into the waiting queue; a removed one stays
 * live until its out-transition ends and its removed notice arrives. When no removal is pending
 * any more, held follow-up events fire and the head of the queue opens. Small panel classes with
 * chosen flags and transitions let each test set up one such case, and fades move on only when the
 * test advances the time.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "ui/panels/AlertPanel.h"
#include "ui/panels/ExitRequestPanel.h"
#include "ui/panels/PanelFactory.h"
#include "ui/panels/RateRequestPanel.h"
#include "ui/panels/WaitPanel.h"

using namespace ui::panels;
using frame::core::events::UIEvent;
using ui::gpu::TextContent;

namespace {

// Stand-ins for the screens, under class names the core mediates.
class Game : public Panel {
public:
    // Cascading is not switched on here, which makes this a screen that waits until no non-static
    // panel is live. The fade keeps it live for a while after its removal is requested.
    Game() { defaultTransitionType = TRANSITION_FADE; }
    std::string_view className() const override { return "Game"; }
    void setPanel() override { ++setPanelCalls; }
    int setPanelCalls = 0;
};

class SaloonsPanel : public Panel {
public:
    // Allowed to cascade, so it does not have to wait for other classes to close, while its fade
    // still holds back a follow-up event.
    SaloonsPanel() {
        isCascadeAllowed = true;
        disableBackground = true;
        defaultTransitionType = TRANSITION_FADE;
    }
    std::string_view className() const override { return "SaloonsPanel"; }
};

class BackgroundsPanel : public Panel {
public:
    BackgroundsPanel() {
        // Static panels are left out when a non-cascading screen looks for panels in its way, so a
        // Game can open over this one.
        isStatic = true;
        isCascadeAllowed = true;
        disableBackground = true;
    }
    std::string_view className() const override { return "BackgroundsPanel"; }
};

// A popup whose content, once built, closes another panel at once.
class ChallengePanel : public Panel {
public:
    // A class name passed here is requested for removal from within setPanel, that is, while this
    // panel is still being opened. That is how a test nests one removal inside an opening.
    explicit ChallengePanel(std::string closes = "") : closes_(std::move(closes)) {
        isAlwaysOnTop = true;
        isCascadeAllowed = true;
    }
    std::string_view className() const override { return "ChallengePanel"; }
    void setPanel() override {
        ++opened;
        if (!closes_.empty()) {
            requestRemoval({closes_});
        }
    }
    int opened = 0;

private:
    std::string closes_;
};

// A panel with an out-transition of its own that ends when the test says so.
class SettingsPanel : public Panel {
public:
    SettingsPanel() {
        isAlwaysOnTop = true;
        isCascadeAllowed = true;
        defaultTransitionType = TRANSITION_CUSTOM;
    }
    std::string_view className() const override { return "SettingsPanel"; }
    // Stores the completion callback instead of calling it, so the panel stays in its
    // out-transition until the test calls finish, even long after the manager has dropped it.
    void playCustomOutTransition(std::function<void()> done) override { finish = std::move(done); }
    std::function<void()> finish;
};

// Alerts made here share the class name AlertPanel whatever their title, so two of them compete
// for the same place and the second has to wait.
std::shared_ptr<AlertPanel> alert(std::string title = "t") {
    return std::make_shared<AlertPanel>(TextContent::plain(std::move(title)),
                                        TextContent::plain("m"), "ok");
}

std::shared_ptr<platform::mvc::Event> followUp(const char* type) {
    return std::make_shared<frame::core::events::WorldEvent>(type);
}

class PanelManagerTest : public uitest::UiFixture {};

TEST_F(PanelManagerTest, AlertOpensInTheTopLayerWithItsGpuHalfAndAnAddedNotice) {
    auto& seen = record(UIEvent::ON_PANEL_ADDED);
    auto panel = alert();
    open(panel);

    ASSERT_EQ(live("AlertPanel"), panel);
    EXPECT_EQ(panel->parent(), &layer("topContainer"));
    // The classic half and the GPU half live in separate display trees, in layers whose names
    // differ by the GPU_ prefix.
    EXPECT_EQ(panel->gpuView->parent(), &gpuLayer("GPU_topContainer"));
    EXPECT_NE(panel->gpuView->bgClip(), nullptr) << "a dialog dims the screen";
    EXPECT_EQ(panel->dispatcher, core.get()) << "the mediator injects the core";
    EXPECT_EQ(seen, std::vector<std::string>{UIEvent::ON_PANEL_ADDED});
}

TEST_F(PanelManagerTest, SecondPanelOfAClassWaitsAndOpensOnceTheFirstHasGone) {
    auto first = alert("first");
    auto second = alert("second");
    open(first);
    open(second);
    ASSERT_EQ(live("AlertPanel"), first);
    ASSERT_EQ(model().waitingQueue.size(), 1u);

    // An alert has no out-transition, so the removal, its notice and the opening of the queued
    // alert all finish inside this call, with no time advanced.
    removeNames({"AlertPanel"});

    EXPECT_EQ(live("AlertPanel"), second) << "the queued alert opens when the first has gone";
    EXPECT_TRUE(model().waitingQueue.empty());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(first->gpuView, nullptr) << "leaving the stage destroys the GPU half";
}

TEST_F(PanelManagerTest, NonCascadingScreenWaitsForAnyNonStaticPanelEvenAFadingOne) {
    open(std::make_shared<BackgroundsPanel>());
    auto game = std::make_shared<Game>();
    open(game);
    ASSERT_EQ(live("Game"), game) << "the static background does not block a screen";
    removeNames({"Game"});
    advance(0.1);
    ASSERT_NE(live("Game"), nullptr) << "still fading";

    auto next = std::make_shared<Game>();
    open(next);
    EXPECT_EQ(live("Game"), game);
    EXPECT_EQ(model().waitingQueue.size(), 1u);

    // Together with the 0.1 before, 0.4 seconds have passed since the removal, which is beyond the
    // end of the fade.
    advance(0.3);
    EXPECT_EQ(live("Game"), next) << "the queued screen opens when the fade has ended";
    EXPECT_EQ(next->setPanelCalls, 1);
}

TEST_F(PanelManagerTest, ScreenChangeFiresItsFollowUpOnceWhenTheFadeEnds) {
    auto& fired = record(frame::core::events::WorldEvent::WIN);
    open(std::make_shared<SaloonsPanel>());
    open(alert());
    // The alert is named twice on purpose: a duplicate must not leave an entry in the pending
    // list, or the follow-up would wait for a notice that never comes.
    removeNames({"AlertPanel", "AlertPanel", "SaloonsPanel"},
                followUp(frame::core::events::WorldEvent::WIN));

    EXPECT_EQ(live("AlertPanel"), nullptr) << "an alert has no out-transition";
    EXPECT_TRUE(fired.empty()) << "the follow-up waits for the fading lobby";
    EXPECT_EQ(model().removingQueue, std::vector<std::string>{"SaloonsPanel"});
    advance(0.35);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(live("SaloonsPanel"), nullptr);
}

TEST_F(PanelManagerTest, SecondRemovalOfAFadingScreenWaitsForTheNextEmptyPendingList) {
    auto& fired = record(frame::core::events::WorldEvent::WIN);
    // The fixture writes the event types it records into one shared list, so LOSE will show up in
    // fired as well, in the order of arrival.
    record(frame::core::events::WorldEvent::LOSE);
    auto game = std::make_shared<Game>();
    open(game);
    removeNames({"Game"}, followUp(frame::core::events::WorldEvent::WIN));
    // The panel is already fading, so this request starts no second fade. Its follow-up is held as
    // a separate entry and does not fire along with the first one.
    removeNames({"Game"}, followUp(frame::core::events::WorldEvent::LOSE));
    advance(0.35);
    EXPECT_EQ(fired, std::vector<std::string>{frame::core::events::WorldEvent::WIN})
        << "the panel fades once and only the first follow-up fires";
    EXPECT_EQ(model().afterCompleteEvents.size(), 1u);

    // Nothing of this name is open, so the pending list is found empty at once. That is enough to
    // release the LOSE event still held from before, although this request brings no follow-up of
    // its own.
    removeNames({"NotOpen"});
    EXPECT_EQ(fired, (std::vector<std::string>{frame::core::events::WorldEvent::WIN,
                                               frame::core::events::WorldEvent::LOSE}));
}

TEST_F(PanelManagerTest, RemovalOfPanelsThatAreNotOpenFiresTheFollowUpAtOnce) {
    auto& fired = record(frame::core::events::WorldEvent::WIN);
    removeNames({"AlertPanel", "WaitPanel"}, followUp(frame::core::events::WorldEvent::WIN));
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(model().afterCompleteEvents.empty());
}

TEST_F(PanelManagerTest, FollowUpOpeningTheNextScreenRunsInsideTheNotice) {
    auto game = std::make_shared<Game>();
    // The follow-up is itself an add request, so firing it re-enters the manager while it is still
    // handling the removed notice. Game does not cascade, so the old screen must already be off
    // the live panels for it to open.
    auto followUpOpen = std::make_shared<UIEvent>(UIEvent::withPanels(UIEvent::ADD_PANEL, {game}));
    open(std::make_shared<SaloonsPanel>());
    removeNames({"SaloonsPanel"}, followUpOpen);
    advance(0.35);
    EXPECT_EQ(live("Game"), game);
    EXPECT_EQ(live("SaloonsPanel"), nullptr);
}

TEST_F(PanelManagerTest, OnlyTheTopMostAlertOfTheTopLayerShows) {
    auto rate = std::make_shared<RateRequestPanel>();
    auto level = alert("level up");
    open(rate);
    open(level);
    // Hiding acts on the GPU half alone; the lower alert stays open and keeps its place, which is
    // why it can reappear below without being opened again.
    EXPECT_FALSE(rate->gpuView->visible()) << "an alert below another is hidden";
    EXPECT_TRUE(level->gpuView->visible());

    auto exit = std::make_shared<ExitRequestPanel>();
    open(exit);
    EXPECT_FALSE(level->gpuView->visible()) << "a dialog above an alert hides it";

    removeNames({"ExitRequestPanel"});
    EXPECT_TRUE(level->gpuView->visible());
    removeNames({"AlertPanel"});
    EXPECT_TRUE(rate->gpuView->visible()) << "closing the top alert shows the one below";
}

TEST_F(PanelManagerTest, SecondConnectionLostPanelReplacesTheLiveOne) {
    auto first = std::make_shared<ConnectionLostPanel>(TextContent::ofKey("err_title"),
                                                       TextContent::ofKey("connection_lost"), "ok");
    auto second = std::make_shared<ConnectionLostPanel>(
        TextContent::ofKey("err_title"), TextContent::ofKey("connection_lost"), "ok");
    open(first);
    EXPECT_EQ(first->parent(), &layer("topContainer2"));
    // Unlike a plain AlertPanel, a second panel of this class does not queue behind the first: the
    // new one takes its place at once and the queue stays empty.
    open(second);
    EXPECT_EQ(live("ConnectionLostPanel"), second);
    EXPECT_TRUE(model().waitingQueue.empty());
}

TEST_F(PanelManagerTest, PanelThatRefusesTheQueueIsDropped) {
    open(std::make_shared<WaitPanel>());
    auto again = std::make_shared<WaitPanel>();
    open(again);
    EXPECT_NE(live("WaitPanel"), again);
    EXPECT_TRUE(model().waitingQueue.empty());
}

TEST_F(PanelManagerTest, PanelRemovingItselfReleasesTheQueueHead) {
    auto game = std::make_shared<Game>();
    open(game);
    auto queued = std::make_shared<Game>();
    open(queued);
    // The panel leaves by its own call here, not by a request naming its class. The queue must be
    // released all the same, once the fade has ended.
    game->removePanel();
    advance(0.35);
    EXPECT_EQ(live("Game"), queued);
}

TEST_F(PanelManagerTest, QueueHeadOpensOnceEvenWhenItsOpeningReleasesAgain) {
    auto exit = std::make_shared<ExitRequestPanel>();
    open(exit);
    auto first = std::make_shared<ChallengePanel>();
    open(first);
    // Opening the second closes the exit dialog, whose notice empties the
    // pending list again while the second is being opened.
    auto second = std::make_shared<ChallengePanel>("ExitRequestPanel");
    open(second);
    ASSERT_EQ(model().waitingQueue.size(), 1u);

    // Closing the first opens the second, whose setPanel closes the exit dialog, and that notice
    // releases the queue once more. The head therefore has to leave the queue before its opening
    // begins; otherwise the inner release would find it there and handle it a second time.
    removeNames({"ChallengePanel"});
    EXPECT_EQ(live("ChallengePanel"), second);
    EXPECT_EQ(live("ExitRequestPanel"), nullptr);
    EXPECT_TRUE(model().waitingQueue.empty()) << "the opened head is not queued again";

    removeNames({"ChallengePanel"});
    EXPECT_EQ(live("ChallengePanel"), nullptr) << "a closed panel never comes back";
    EXPECT_EQ(second->opened, 1);
}

TEST_F(PanelManagerTest, DropAllTakesEveryPanelAwayAtOnceAndClearsEveryList) {
    auto& fired = record(frame::core::events::WorldEvent::WIN);
    auto lobby = std::make_shared<SaloonsPanel>();
    open(lobby);
    open(alert());
    open(alert("queued"));
    // By now each list has something in it: the second alert waits in the queue, the lobby is
    // fading in the removing queue, and its follow-up is held until the fade ends.
    removeNames({"SaloonsPanel"}, followUp(frame::core::events::WorldEvent::WIN));

    removeAll();
    EXPECT_EQ(live("SaloonsPanel"), nullptr);
    EXPECT_EQ(live("AlertPanel"), nullptr);
    EXPECT_EQ(lobby->parent(), nullptr) << "gone at once, without its fade";
    EXPECT_EQ(layer("topContainer").numChildren(), 0u);
    EXPECT_TRUE(model().waitingQueue.empty());
    EXPECT_TRUE(model().removingQueue.empty());
    EXPECT_TRUE(model().afterCompleteEvents.empty());
    EXPECT_TRUE(core->views().hasView("topContainer")) << "the layers stay registered";

    // The next screens open normally afterwards.
    auto game = std::make_shared<Game>();
    open(game);
    EXPECT_EQ(live("Game"), game);
    // Runs beyond the length of the dropped fade, so that a transition or follow-up left over from
    // before would show up now.
    advance(0.5);
    EXPECT_TRUE(fired.empty()) << "a dropped follow-up never fires";
}

TEST_F(PanelManagerTest, LateNoticeOfADroppedPanelLeavesANewerPanelOfItsClassAlone) {
    auto old = std::make_shared<SettingsPanel>();
    open(old);
    removeNames({"SettingsPanel"});
    ASSERT_TRUE(old->finish) << "the custom out-transition runs";
    // The panel is dropped in the middle of its out-transition, but its stored callback can still
    // be called later.
    removeAll();

    auto newer = std::make_shared<SettingsPanel>();
    open(newer);
    ASSERT_EQ(live("SettingsPanel"), newer);
    auto& fired = record(frame::core::events::WorldEvent::WIN);
    removeNames({"SettingsPanel"}, followUp(frame::core::events::WorldEvent::WIN));

    // Both panels carry the class name SettingsPanel, and a removal of that name is pending for
    // the newer one. The name alone cannot tell whose notice this is, so the manager has to go by
    // the panel itself.
    old->finish();
    EXPECT_EQ(live("SettingsPanel"), newer) << "the old panel's notice closed the new panel";
    EXPECT_TRUE(fired.empty()) << "the follow-up waits for the new panel's own notice";
    newer->finish();
    EXPECT_EQ(live("SettingsPanel"), nullptr);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(PanelManagerTest, CustomTransitionCallingBackTwiceSendsOneNotice) {
    auto& notices = record(UIEvent::ON_PANEL_REMOVED);
    auto panel = std::make_shared<SettingsPanel>();
    open(panel);
    removeNames({"SettingsPanel"});
    // A copy, so that the second call does not depend on what the first one does to the panel or
    // its member.
    auto finish = panel->finish;
    finish();
    finish();
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(PanelManagerTest, RequestRaisedOnAViewOnTheStageReachesTheManager) {
    auto view = std::make_shared<platform::classic::DisplayObjectContainer>();
    auto detached = std::make_shared<platform::classic::DisplayObjectContainer>();
    // Being in a layer gives the view a chain of parents for its events to climb to the manager.
    // The detached container has no parent, so its request ends where it was raised.
    layer("panelsContainer").addChild(view);

    auto nowhere = alert();
    detached->dispatchEvent(UIEvent::withPanels(UIEvent::ADD_PANEL, {nowhere}));
    EXPECT_EQ(live("AlertPanel"), nullptr) << "off the stage a request reaches nobody";

    auto panel = alert();
    view->dispatchEvent(UIEvent::withPanels(UIEvent::ADD_PANEL, {panel}));
    EXPECT_EQ(live("AlertPanel"), panel);
}

TEST_F(PanelManagerTest, DescriptorFromBelowTheUiOpensAnAlert) {
    frame::core::events::PanelRequest request;
    // The two text forms are both used: the title is an object holding a dictionary key, the
    // message a bare string. The panel is named by class, so the sender needs no panel type of its
    // own.
    request.descriptor = {{"panel", "AlertPanel"},
                          {"title", {{"key", "err_title"}}},
                          {"message", "Server text"},
                          {"buttons", {"ok"}},
                          {"design", "alert_outOfCoins"}};
    bool closed = false;
    request.closeCallback = [&closed] { closed = true; };
    core->dispatchEvent(UIEvent(UIEvent::ADD_PANEL, request));
    auto panel = std::dynamic_pointer_cast<AlertPanel>(live("AlertPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->design(), "alert_outOfCoins");

    core->dispatchEvent(UIEvent(UIEvent::ADD_PANEL, nlohmann::json{{"panel", "NoSuchPanel"}}));
    core->dispatchEvent(UIEvent(UIEvent::ADD_PANEL, nlohmann::json(42)));
    EXPECT_EQ(model().waitingQueue.size(), 0u) << "unknown or malformed descriptors are dropped";
}

}  // namespace

namespace {

class RewardScreen : public Panel {
public:
    RewardScreen() {
        isCascadeAllowed = true;
        auto content = std::make_shared<platform::classic::DisplayObjectContainer>();
        auto coin = std::make_shared<platform::classic::DisplayObjectContainer>();
        // The child's name is what links it to the COIN event expected on removal; the container
        // holds no picture or amount.
        coin->setName("coin");
        content->addChild(coin);
        asset = content;
    }
    std::string_view className() const override { return "BonusResultPanel"; }
};

TEST_F(PanelManagerTest, RewardItemsOfTheContentAreAnnouncedBeforeADelayedOutTransition) {
    auto& seen = record(frame::core::events::WorldEvent::COIN);
    record(UIEvent::ON_PANEL_REMOVED);
    open(std::make_shared<RewardScreen>());
    // The COIN event is raised inside this call, before any time passes. The panel then stays for
    // half a second: it is still live at 0.4 and gone at 0.6.
    removeNames({"BonusResultPanel"});
    EXPECT_EQ(seen, std::vector<std::string>{frame::core::events::WorldEvent::COIN});
    advance(0.4);
    EXPECT_NE(live("BonusResultPanel"), nullptr) << "the out-transition waits half a second";
    advance(0.2);
    EXPECT_EQ(live("BonusResultPanel"), nullptr);
    EXPECT_EQ(seen.back(), UIEvent::ON_PANEL_REMOVED);
}

TEST_F(PanelManagerTest, HeaderBarFollowsTheStageCentreAndHoldsTheCloseButton) {
    auto panel = std::make_shared<SaloonsPanel>();
    open(panel);
    // The phrase has to be in the dictionary before the header is set, since nothing here
    // translates the text again afterwards.
    dictionary["settings_title"] = "Settings";
    panel->gpuView->setHeader("settings_title", [](const std::string&) {});
    auto* header = panel->gpuView->headerClip();
    ASSERT_NE(header, nullptr);
    EXPECT_FLOAT_EQ(header->x(), 1365.0f / 2);
    EXPECT_FLOAT_EQ(header->y(), 10);
    EXPECT_EQ(panel->gpuView->headerTxt()->text(), "Settings");
    EXPECT_TRUE(header->isAncestorOf(*panel->gpuView->closeBtn()));
    ui::gpu::UiContext::resize(768, 1365);
    // In portrait the header is placed by other numbers: scale 1.1 and y = 30 instead of 10. The
    // same header clip is measured again, so a redraw must adjust it in place and not build a new
    // one.
    panel->gpuView->redraw();
    EXPECT_FLOAT_EQ(header->scaleX(), 1.1f);
    EXPECT_FLOAT_EQ(header->y(), 30);
}

}  // namespace

namespace {

class PanelMouseTest : public uitest::UiFixture {};

TEST_F(PanelMouseTest, ClassicHalfStaysInertWhateverMouseChildrenEnabledAsks) {
    // Asking for true is the telling case: the classic half must still not take the mouse, neither
    // itself nor through its children.
    for (bool asked : {true, false}) {
        auto panel = std::make_shared<Game>();
        panel->setMouseChildrenEnabled(asked);
        EXPECT_FALSE(panel->mouseChildren()) << "asked " << asked;
        EXPECT_FALSE(panel->mouseEnabled()) << "asked " << asked;
    }
}

}  // namespace
