/*
 * Tests the main class from its arrival on the stage through the start-up choice, login, logout
 * and reconnect. The fixture hands it a setup made of lambdas that write a word into calls, and
 * listens on the shared dispatcher to note the world events it raises. Tests then act as the
 * player with choose() and as the account service with notice(), and compare both lists, whose
 * order counts. The class under test keeps static state, so each fixture resets it when it is
 * built and when it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame_main/MainTestSupport.h"
#include "platform/mvc/EventDispatcher.h"
#include "services/account/UserEvent.h"

namespace {

using frame::core::events::WorldEvent;
using frame::main::DuveduzirOzoruv;
using services::account::UserEvent;

// Adds the main class's services to the driver fixture, which brings the driver, the stage, the
// timers and the loading view used below.
struct MainFixture : main_test::DriverFixture {
    // The statics are reset before anything else, so no instance or guest state from an earlier
    // test remains. The driver is started and the GPU ready before a test creates the main class.
    MainFixture() {
        DuveduzirOzoruv::resetStatics();
        driver->start();
        gpuReady();
        for (const char* type : {WorldEvent::INIT, WorldEvent::FINISH_USER_LOAD,
                                 WorldEvent::RE_LOGIN, frame::core::events::UIEvent::REMOVE_ALL}) {
            // Only the four listed types are recorded, so an empty raised list says nothing about
            // other events.
            watches.add(core.listen(
                type, [this](platform::mvc::Event& event) { raised.push_back(event.type()); }));
        }
    }
    ~MainFixture() { DuveduzirOzoruv::resetStatics(); }

    // The flags are read through this at each call, so a test may set them after setup() as long
    // as it does so before the step that asks for them.
    frame::main::MainSetup setup() {
        frame::main::MainSetup s;
        s.timers = &timers;
        s.installErrorHandler = [this] { calls.push_back("errors"); };
        // Returns the fixture's own dispatcher, so the events that notice() sends reach the main
        // class and those it raises reach watches.
        s.buildCore = [this]() -> platform::mvc::EventDispatcher& {
            calls.push_back("core");
            return core;
        };
        // The callback is kept and not run, which leaves the moment of the start-up choice to
        // startMain().
        s.setInitFinish = [this](std::function<void()> callback) {
            calls.push_back("initFinish");
            initSelectUser = std::move(callback);
        };
        s.contextExists = [this] { return contextExists; };
        // Sets the flag that contextExists reports, as a real build would, so a later question
        // gets the answer yes.
        s.buildContext = [this] {
            calls.push_back("context");
            contextExists = true;
        };
        s.isFBConnected = [this] { return fbConnected; };
        s.isUnidentified = [this] { return unidentified; };
        s.isRegisteredGuest = [this] { return registeredGuest; };
        s.loadInitEndpointGuest = [this] { calls.push_back("guestInit"); };
        s.loadInitEndpoint = [this] { calls.push_back("init"); };
        s.loginUser = [this] { calls.push_back("socialLogin"); };
        s.setLobbyComplete = [this](bool complete) { lobby = complete; };
        return s;
    }
    // The main class on the stage, with the start-up choice on the view.
    void startMain() {
        // Creating the object isn't enough: its arrival on the stage runs the setup that fills
        // initSelectUser. The calls of the start are cleared at the end, so a test sees only what
        // its own choices cause. Flags such as fbConnected must be set before this, because the
        // choice is shown here.
        main = std::make_shared<DuveduzirOzoruv>(*driver, setup());
        stage.addChildAt(main, 0);
        ASSERT_TRUE(initSelectUser) << "no start-up callback was set";
        initSelectUser();
        calls.clear();
    }
    // True stands for the guest button and false for the social one. The callback is copied before
    // it runs, because a choice can lead to the view being taken away or replaced while the
    // callback is still at work. A failed ASSERT leaves only this helper, and the test goes on.
    void choose(bool guest) {
        ASSERT_TRUE(view.callback) << "no choice on the loading view";
        auto callback = view.callback;
        callback(guest);
    }
    void notice(const char* type) {
        UserEvent event(type);
        core.dispatchEvent(event);
    }

    platform::mvc::EventDispatcher core;
    // Declared after core, so it is destroyed before the dispatcher its subscriptions came from.
    platform::bind::SubscriptionBag watches;
    std::vector<std::string> raised;
    std::vector<std::string> calls;
    std::function<void()> initSelectUser;
    bool contextExists = false;
    bool fbConnected = false;
    bool unidentified = true;
    bool registeredGuest = false;
    // Starts as true so that the logout test can see it turn false.
    bool lobby = true;
    std::shared_ptr<DuveduzirOzoruv> main;
};

TEST(DuveduzirOzoruv, OnTheStageItBuildsErrorsCoreAndContextInOrderOnce) {
    MainFixture fixture;
    // The constructor only makes the object available through instance(); the four calls wait for
    // the stage. Error handling comes first, ahead of the steps that could fail.
    fixture.main = std::make_shared<DuveduzirOzoruv>(*fixture.driver, fixture.setup());
    EXPECT_EQ(DuveduzirOzoruv::instance(), fixture.main.get());
    EXPECT_TRUE(fixture.calls.empty()) << "the start ran before the stage";
    fixture.stage.addChildAt(fixture.main, 0);
    EXPECT_EQ(fixture.calls, (std::vector<std::string>{"errors", "core", "initFinish", "context"}));
    // Taking the object off and adding it again raises the same arrival a second time, and the
    // list must stay at four.
    fixture.main->removeFromParent();
    fixture.stage.addChild(fixture.main);
    EXPECT_EQ(fixture.calls.size(), 4u) << "a second arrival on the stage started it again";
}

TEST(DuveduzirOzoruv, AnExistingContextIsNotBuiltAgain) {
    MainFixture fixture;
    fixture.contextExists = true;
    fixture.main = std::make_shared<DuveduzirOzoruv>(*fixture.driver, fixture.setup());
    fixture.stage.addChild(fixture.main);
    EXPECT_EQ(fixture.calls, (std::vector<std::string>{"errors", "core", "initFinish"}));
}

TEST(DuveduzirOzoruv, TheStartUpChoiceShowsButtonsOnlyToAPlayerNotConnectedToTheNetwork) {
    for (bool connected : {false, true}) {
        MainFixture fixture;
        fixture.fbConnected = connected;
        fixture.startMain();
        // The view notes one entry each time it shows the choice, so a single value also proves
        // that it was shown just once: {true} for a new player, {false} for a connected one.
        EXPECT_EQ(fixture.view.buttons, (std::vector<bool>{!connected}))
            << (connected ? "a connected player" : "a new player");
    }
}

TEST(DuveduzirOzoruv, TheGuestButtonRunsTheInitCallThatFitsTheAccount) {
    struct Case {
        bool unidentified;
        bool registeredGuest;
        const char* call;
        bool guestState;
    };
    // Either flag alone leads to the guest call and sets the guest state. With both false the
    // account is a full one, so the same button runs "init" and the state is false.
    for (const Case& c :
         {Case{true, false, "guestInit", true}, Case{false, true, "guestInit", true},
          Case{false, false, "init", false}}) {
        MainFixture fixture;
        fixture.unidentified = c.unidentified;
        fixture.registeredGuest = c.registeredGuest;
        fixture.startMain();
        fixture.choose(true);
        EXPECT_EQ(fixture.calls, (std::vector<std::string>{c.call}));
        EXPECT_EQ(DuveduzirOzoruv::CURRENT_GUEST_STATE, c.guestState);
    }
}

TEST(DuveduzirOzoruv, AnUnreachableWebApiOffersTheStartUpChoiceAgain) {
    MainFixture fixture;
    fixture.startMain();
    fixture.choose(true);
    // Plays the web API failing after the choice. Two views with buttons on both mean the player
    // can try again, and the repeated choice must run the call a second time.
    fixture.main->initUnavailable();
    EXPECT_EQ(fixture.view.created, 2) << "no fresh loading view after the failed init call";
    EXPECT_EQ(fixture.view.buttons, (std::vector<bool>{true, true}));
    fixture.choose(true);
    EXPECT_EQ(fixture.calls, (std::vector<std::string>{"guestInit", "guestInit"}))
        << "the second choice did not try the init call again";
}

TEST(DuveduzirOzoruv, TheFirstUserLoadedStartsOnlinePlayOnce) {
    MainFixture fixture;
    fixture.startMain();
    fixture.choose(true);
    fixture.notice(UserEvent::USER_LOADED);
    EXPECT_EQ(fixture.raised, (std::vector<std::string>{WorldEvent::INIT}));
    // Only the first loaded user raises INIT. A repeat must add nothing, or online play would be
    // started twice.
    fixture.notice(UserEvent::USER_LOADED);
    EXPECT_EQ(fixture.raised.size(), 1u) << "a later userLoaded is not the main class's";
}

TEST(DuveduzirOzoruv, ACancelledSocialLoginBringsTheStartUpChoiceBack) {
    MainFixture fixture;
    fixture.startMain();
    fixture.choose(false);
    EXPECT_EQ(fixture.calls, (std::vector<std::string>{"socialLogin"}));
    fixture.notice(UserEvent::USER_LOGIN_FAILED);
    // No user has been loaded yet, so this logout must raise nothing; after a load the same notice
    // raises REMOVE_ALL. It must not bring a third view either.
    fixture.notice(UserEvent::USER_LOGOUT);
    EXPECT_EQ(fixture.view.created, 2) << "the failure brings a fresh loading view";
    EXPECT_EQ(fixture.view.buttons, (std::vector<bool>{true, true}));
    EXPECT_TRUE(fixture.raised.empty()) << "the logout before any user loaded did something";
    fixture.choose(true);
    EXPECT_EQ(fixture.calls, (std::vector<std::string>{"socialLogin", "guestInit"}));
}

TEST(DuveduzirOzoruv, AfterALogoutTheGuestReturnsToTheLobbyAndTheSocialButtonSwitchesAccount) {
    for (bool guest : {true, false}) {
        MainFixture fixture;
        fixture.startMain();
        // Both rounds start as a guest and load a user, since a logout is handled differently
        // before the first load. The lists are then cleared, so what follows comes from the logout
        // and the second choice alone.
        fixture.choose(true);
        fixture.notice(UserEvent::USER_LOADED);
        fixture.calls.clear();
        fixture.raised.clear();

        fixture.notice(UserEvent::USER_LOGOUT);
        EXPECT_EQ(fixture.raised,
                  (std::vector<std::string>{frame::core::events::UIEvent::REMOVE_ALL}));
        EXPECT_FALSE(fixture.lobby) << "the lobby still counted as complete";
        EXPECT_NE(fixture.driver->loadingView(), nullptr);
        // The same two buttons now mean something else: a guest goes on with FINISH_USER_LOAD and
        // the view closes, while the social button raises RE_LOGIN. Neither may run the init or
        // login calls of the first start.
        fixture.choose(guest);
        if (guest) {
            EXPECT_EQ(fixture.raised.back(), WorldEvent::FINISH_USER_LOAD);
            EXPECT_EQ(fixture.driver->loadingView(), nullptr) << "the guest choice kept the view";
        } else {
            EXPECT_EQ(fixture.raised.back(), WorldEvent::RE_LOGIN);
        }
        EXPECT_TRUE(fixture.calls.empty()) << "the choice after a logout ran an init call";
    }
}

TEST(DuveduzirOzoruv, ReconnectRepeatsTheLoginOfTheLastStart) {
    MainFixture fixture;
    fixture.startMain();
    fixture.choose(true);
    // No new choice is made here; reconnect() must remember which login the last start used and
    // run that one again.
    fixture.main->reconnect();
    EXPECT_EQ(fixture.calls, (std::vector<std::string>{"guestInit", "guestInit"}));

    // The first fixture still exists, but building this one resets the statics they share, so the
    // first must not be used from here on.
    MainFixture social;
    social.unidentified = false;
    social.startMain();
    social.choose(false);
    social.main->reconnect();
    EXPECT_EQ(social.calls, (std::vector<std::string>{"socialLogin", "socialLogin"}));
}

TEST(DuveduzirOzoruv, LoadFinishTakesTheDriverOffTheStage) {
    MainFixture fixture;
    fixture.startMain();
    // The event is sent to the driver itself and doesn't bubble, so the reaction has to come from
    // a listener on the driver.
    platform::mvc::Event finish(frame::main::PreloaderMobile::LOAD_FINISH, {}, {},
                                platform::mvc::Bubbles::No);
    fixture.driver->dispatchEvent(finish);
    EXPECT_FALSE(fixture.driver->onStage());
    EXPECT_EQ(fixture.driver->loadingView(), nullptr);
}

}  // namespace
