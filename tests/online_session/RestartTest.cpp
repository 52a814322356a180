// The recovery after a lost connection and the account switch, with the
// account, the loader and the lobby behind hooks and a manual clock.
#include <gtest/gtest.h>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/LaunchParams.h"
#include "online/commands/ReLoginCommand.h"
#include "online/commands/ReconnectionCommand.h"
#include "online/server/Server.h"
#include "online/session/SessionHooks.h"
#include "online_session/SessionTestSupport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "services/account/UserEvent.h"

namespace {

using frame::core::events::GameEvent;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using online::commands::ReconnectionCommand;
using online::commands::ReLoginCommand;
using services::account::UserEvent;

// Runs the recovery and the account switch from the world event that starts them to the moment the
// loader is hidden. A test dispatches RECONNECTION or RE_LOGIN on core, plays the account by
// dispatching user events on the same dispatcher, and moves the manual clock. The hooks write down
// what the commands ask for, some with the time, and the recorder keeps the order of the core
// events. Both commands keep their running state in statics that outlive a fixture, so the
// destructor stops them.
struct Fixture {
    Fixture() : timers(clock) {
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::runtime::TimerQueue>(&timers);
        // The injector gets the address of hooks, so the assignments below still reach the
        // commands.
        injector.map<online::session::SessionHooks>(&hooks);
        injector.map<online::server::Server>(&server);
        hooks.recordFunnel = [this](const std::string& step) { funnel.push_back(step); };
        hooks.showConnectLoader = [this](bool show) { loader.push_back(show); };
        hooks.reconnect = [this] { reconnectsAt.push_back(clock.nowMs()); };
        // Reads the field at each call, so a test can let the lobby appear while a command is
        // already waiting for it.
        hooks.lobbyComplete = [this] { return lobbyComplete; };
        hooks.resetRestartFlags = [this] { ++flagResets; };
        hooks.hidePreloader = [this] { preloaderHiddenAt.push_back(clock.nowMs()); };
        hooks.loginUser = [this] { ++socialLogins; };
        mapped.add(session_test::mapCommand<ReconnectionCommand>(core, injector,
                                                                 WorldEvent::RECONNECTION));
        mapped.add(session_test::mapCommand<ReLoginCommand>(core, injector, WorldEvent::RE_LOGIN));
        // These four values are the opposite of what a restart leaves behind, so a reset that did
        // not happen shows as an unchanged value.
        model.launchParams = std::make_shared<frame::vos::LaunchParams>();
        model.ignoreXPUpdates = true;
        model.magicJokerInProgress = true;
        model.cachedLeaderboard = std::map<std::string, nlohmann::json>{{"daily_wins_", {}}};
    }
    ~Fixture() {
        // The body of a destructor runs before the members go, so the commands stop while the
        // queue and the dispatcher still exist.
        ReconnectionCommand::stopRunning();
        ReLoginCommand::stopRunning();
    }
    void advanceTo(std::int64_t ms) {
        // The argument is a point on the clock, not a span, and a point already reached does
        // nothing. Steps of 100 ms let a timer that arms another one see the time in between, and
        // keep the recorded times exact to 100 ms. A target of 250 would stop at 300.
        while (clock.nowMs() < ms) {
            clock.advance(100);
            timers.runDue(clock.nowMs());
        }
    }
    // Stands in for the account service: the commands hear user events on core, the dispatcher
    // that also carries the world events.
    void account(const char* type) { core.dispatchEvent(UserEvent(type)); }

    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    frame::models::GameModel model;
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    // Never connected: the switch finds no connection to close.
    online::server::Server server;
    // Begins with every hook filled; the constructor then replaces the ones these tests watch.
    online::session::SessionHooks hooks = session_test::completeHooks();
    std::vector<std::string> funnel;
    std::vector<bool> loader;
    std::vector<std::int64_t> reconnectsAt;
    std::vector<std::int64_t> preloaderHiddenAt;
    bool lobbyComplete = false;
    int flagResets = 0;
    int socialLogins = 0;
    session_test::EventRecorder recorder{
        core,
        {WorldEvent::DESTROY_GAME_DATA, GameEvent::RESET, WorldEvent::CANCEL_GAME,
         UIEvent::REMOVE_ALL, WorldEvent::INIT}};
    // Declared last and so destroyed first, which drops the command mappings while core and the
    // injector are still alive.
    platform::bind::SubscriptionBag mapped;
};

TEST(Reconnection, TearsDownResetsAndReconnectsTwoSecondsLater) {
    Fixture fixture;
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::RECONNECTION));
    EXPECT_EQ(fixture.funnel, (std::vector<std::string>{"reconnectServiceStart"}));
    // All four events leave within the dispatch itself, as the clock has not moved yet.
    EXPECT_EQ(fixture.recorder.types(),
              (std::vector<std::string>{WorldEvent::DESTROY_GAME_DATA, GameEvent::RESET,
                                        WorldEvent::CANCEL_GAME, UIEvent::REMOVE_ALL}));
    const auto* reset =
        fixture.recorder.last(GameEvent::RESET)->dataAs<frame::core::events::ResetGameData>();
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->destroy);
    EXPECT_TRUE(reset->noSend);
    const auto* removeAll =
        dynamic_cast<const UIEvent*>(fixture.recorder.last(UIEvent::REMOVE_ALL));
    ASSERT_NE(removeAll, nullptr);
    // An empty list of names: the removal singles out no panel.
    EXPECT_TRUE(removeAll->names.empty());

    EXPECT_FALSE(fixture.model.launchParams.get()) << "launch parameters kept";
    EXPECT_FALSE(fixture.model.ignoreXPUpdates.get());
    EXPECT_FALSE(fixture.model.magicJokerInProgress.get());
    EXPECT_EQ(fixture.flagResets, 1);
    // The account switch does the opposite and empties this cache. Here the cache stays, as a lost
    // connection does not change the user.
    EXPECT_EQ(fixture.model.cachedLeaderboard.get().size(), 1u)
        << "the recovery must keep the leaderboard cache";
    EXPECT_EQ(fixture.loader, (std::vector<bool>{true}));

    // 1900 and 2000 bracket the delay: one step before the deadline nothing may have happened, and
    // on it the hook is called once.
    fixture.advanceTo(1900);
    EXPECT_TRUE(fixture.reconnectsAt.empty()) << "reconnected before 2000 ms";
    fixture.advanceTo(2000);
    EXPECT_EQ(fixture.reconnectsAt, (std::vector<std::int64_t>{2000}));
    EXPECT_EQ(fixture.recorder.count(WorldEvent::INIT), 0u) << "the world started before the user";

    // The second event must find the recovery past this stage, or the world would be started
    // twice.
    fixture.account(UserEvent::USER_LOADED);
    fixture.account(UserEvent::USER_LOADED);
    EXPECT_EQ(fixture.recorder.count(WorldEvent::INIT), 1u) << "one reload, one world start";
}

TEST(Reconnection, HidesTheLoaderASecondAfterTheLobbyIsFound) {
    Fixture fixture;
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::RECONNECTION));
    fixture.account(UserEvent::USER_LOADED);
    // 4200 falls between two looks for the lobby, which come every 500 ms. The change is therefore
    // noticed at 4500, and the loader goes at 5500.
    fixture.advanceTo(4200);
    fixture.lobbyComplete = true;  // tests at 3000, 3500, 4000 saw no lobby
    fixture.advanceTo(5400);
    EXPECT_EQ(fixture.loader, (std::vector<bool>{true})) << "hidden before the 4500 test + 1000";
    fixture.advanceTo(5500);
    EXPECT_EQ(fixture.loader, (std::vector<bool>{true, false}));
    // The command ends together with the hiding of the loader, not when it finds the lobby.
    EXPECT_FALSE(ReconnectionCommand::isRunning());
    // The lobby stays complete all this time, so a check that went on running would hide the
    // loader again and add a third entry.
    fixture.advanceTo(20'000);
    EXPECT_EQ(fixture.loader.size(), 2u);
}

TEST(Reconnection, ASecondRecoveryReplacesTheFirst) {
    Fixture fixture;
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::RECONNECTION));
    fixture.advanceTo(1000);
    // The first recovery was due at 2000 and this one, started at 1000, is due at 3000. A single
    // entry of 3000 shows that the first timer was cancelled and not just joined by another.
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::RECONNECTION));
    fixture.advanceTo(4000);
    EXPECT_EQ(fixture.reconnectsAt, (std::vector<std::int64_t>{3000}));
    // Checks the other half of the replacement: the first recovery must no longer react to the
    // user either, or two INIT events would follow.
    fixture.account(UserEvent::USER_LOADED);
    EXPECT_EQ(fixture.recorder.count(WorldEvent::INIT), 1u) << "both recoveries started the world";
}

TEST(AccountSwitch, ARefusedSocialLoginHidesTheLoaderAndEndsTheSwitch) {
    Fixture fixture;
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::RE_LOGIN));
    EXPECT_EQ(fixture.socialLogins, 1);
    // The switch now counts as a login in progress: the static flag is up and the loader is shown.
    // Both have to be undone on failure.
    fixture.account(UserEvent::USER_DO_LOGIN);
    EXPECT_TRUE(ReLoginCommand::DOING_LOGIN);
    EXPECT_EQ(fixture.loader, (std::vector<bool>{true}));
    fixture.account(UserEvent::USER_LOGIN_FAILED);
    EXPECT_FALSE(ReLoginCommand::DOING_LOGIN);
    EXPECT_EQ(fixture.loader, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ReLoginCommand::isRunning());

    // A user loaded after the refusal belongs to no switch, so neither REMOVE_ALL nor INIT may
    // follow.
    fixture.account(UserEvent::USER_LOADED);
    EXPECT_TRUE(fixture.recorder.events.empty()) << "a switch that ended still acted";
    // The start values are cleared on success only; a refused login leaves them as the constructor
    // set them.
    EXPECT_TRUE(fixture.model.launchParams.get()) << "the failed switch reset the start";
}

TEST(AccountSwitch, WithoutAnOpenConnectionTheNewUserRestartsTheWorldAtOnce) {
    Fixture fixture;
    fixture.core.dispatchEvent(WorldEvent(WorldEvent::RE_LOGIN));
    fixture.account(UserEvent::USER_DO_LOGIN);
    fixture.account(UserEvent::USER_LOADED);
    // Unlike the recovery, the switch raises no DESTROY_GAME_DATA, RESET or CANCEL_GAME here. Both
    // events come before the clock moves, since no connection has to close first.
    EXPECT_EQ(fixture.recorder.types(),
              (std::vector<std::string>{UIEvent::REMOVE_ALL, WorldEvent::INIT}));
    EXPECT_FALSE(ReLoginCommand::DOING_LOGIN);
    EXPECT_TRUE(fixture.model.cachedLeaderboard.get().empty()) << "the leaderboard cache stayed";
    EXPECT_FALSE(fixture.model.launchParams.get());
    EXPECT_EQ(fixture.flagResets, 1);

    // The lobby is complete from time 0, yet the preloader is hidden at 3000, once, and the loader
    // is gone by 4000, when the switch has ended.
    fixture.lobbyComplete = true;
    fixture.advanceTo(3000);
    EXPECT_EQ(fixture.preloaderHiddenAt, (std::vector<std::int64_t>{3000}));
    fixture.advanceTo(4000);
    EXPECT_EQ(fixture.loader, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ReLoginCommand::isRunning());
}

}  // namespace
