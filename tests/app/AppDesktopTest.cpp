// What a player meets of the frame on the desktop, through the whole app on
// a manual clock against the local servers: logging out from the corner
// menu, the desktop read as a desktop (no resize cover, a redraw at once),
// the background being a minimised window, the corner menu's flag after a
// country change, the remoting settings of the init reply and the
// developer's connection check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/ContextMenuView.h"
#include "frame/context/Context.h"
#include "frame/context/SetupMap.h"
#include "frame/display/GpuSpace.h"
#include "frame/gpu/GpuUtil.h"
#include "frame/main/ConnectionCheck.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/UserVO.h"
#include "platform/audio/NullMixer.h"
#include "platform/gpu/Button.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/TextField.h"
#include "platform/runtime/MainLoop.h"
#include "screens/game/menu/GpuMenuView.h"
#include "screens/game/menu/MenuView.h"
#include "screens/lobby/SaloonsPanel.h"
#include "screens/lobby/SaloonsView.h"
#include "server/game/GameServer.h"
#include "server/game/PlayerStore.h"
#include "services/remoting/RemoteService.h"
#include "services/remoting/ServerQueue.h"
#include "services/tracking/RequestsLogger.h"
#include "support/AppTest.h"
#include "ui/controls/GpuButton.h"
#include "ui/controls/GpuFlag.h"
#include "ui/controls/GpuToggleButton.h"
#include "ui/loading/GpuPreloaderView.h"
#include "ui/panels/LogoutPanel.h"

namespace {

using screens::game::menu::GpuMenuView;
using test_support::LocalServers;
using ui::loading::GpuPreloaderView;

// The returning guest is also listed as a developer, so a plain guest login reaches both the lobby
// and the developer's connection check; the social network is there for the logout test.
test_support::AppHarnessOptions desktopOptions() {
    test_support::AppHarnessOptions options;
    options.servers.returningGuest = true;
    options.servers.socialNetwork = true;
    options.servers.developerUsers = {LocalServers::RETURNING_GUEST};
    return options;
}

class AppDesktop : public test_support::AppTest {
protected:
    AppDesktop() : AppTest(desktopOptions()) {}

    // A failed ASSERT_ only leaves the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The size is set before the login, so the
    // app starts up in landscape.
    void toLobby(Login login) {
        root->loop().lifecycle().resize(1365, 768);
        ASSERT_NO_FATAL_FAILURE(startWith(login, [&] { return panel("SaloonsPanel") != nullptr; }));
        // The panel can exist while the loading view or the resize cover still lies over it, and
        // taps sent then might not reach the lobby, so both must be gone first.
        ASSERT_TRUE(runUntil([&] {
            return root->preloader().loadingView() == nullptr &&
                   !frame::display::GpuSpace::space()->coverShowing();
        })) << "the loading view never left the lobby";
        runFor(500);
    }
    // Null means that the lobby panel or its menu does not exist, so callers check the result
    // before tapping.
    GpuMenuView* cornerMenu() {
        auto lobby = panel<screens::lobby::SaloonsPanel>("SaloonsPanel");
        if (!lobby || lobby->view().menu() == nullptr) {
            return nullptr;
        }
        return lobby->view().menu()->view();
    }
    // Matches the key against the button's type(). The view keeps ownership, so the pointer is
    // good only while the view holds that button.
    static ui::controls::GpuButton* buttonOf(ui::popup::GpuPopupView& view,
                                             const std::string& key) {
        for (const auto& button : view.buttons()) {
            if (button->type() == key) {
                return button.get();
            }
        }
        return nullptr;
    }
};

TEST_F(AppDesktop, LogOutFromTheCornerMenuLogsTheAccountOutAndOffersTheChoiceAgain) {
    // The social user has played before: the start leads to the lobby.
    servers.game->players()->recordLogin(LocalServers::SOCIAL_USER, false, 0);
    ASSERT_NO_FATAL_FAILURE(toLobby(Login::Social));
    // Checked first, because the same flag being false at the end proves a logout only if it was
    // true here.
    ASSERT_TRUE(frame::context::Context::isFBConnected());
    GpuMenuView* menu = cornerMenu();
    ASSERT_NE(menu, nullptr) << "the lobby has no corner menu";
    tap(*menu->menuButton());
    runFor(600);
    platform::gpu::Node* logout = menu->item(GpuMenuView::LOGOUT);
    ASSERT_NE(logout, nullptr) << "a socially connected player's menu has no logout";
    tap(*logout);
    ASSERT_TRUE(runUntil([&] { return panel("LogoutPanel") != nullptr; }))
        << "the logout entry opened no question";
    runFor(500);
    auto question = panel<ui::panels::LogoutPanel>("LogoutPanel");
    ui::controls::GpuButton* resume = buttonOf(question->view(), "resume");
    ASSERT_NE(resume, nullptr);
    tap(*resume);

    // Waiting for the login choice, rather than for the question to close, lets the checks below
    // look at a finished state.
    ASSERT_TRUE(runUntil([&] {
        GpuPreloaderView* loading = loadingScreen();
        return loading != nullptr && loading->state() == GpuPreloaderView::State::LoginChoice;
    })) << "the logout neither logged out nor offered the login choice";
    EXPECT_FALSE(frame::context::Context::isFBConnected()) << "the social login is still on";
    EXPECT_EQ(panel("LogoutPanel"), nullptr);
    EXPECT_EQ(panel("SaloonsPanel"), nullptr) << "the lobby stayed under the login choice";
}

TEST_F(AppDesktop, TheDesktopIsNoAndroidDeviceAndAResizeRedrawsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(toLobby(Login::Guest));
    EXPECT_EQ(frame::context::SetupMap::PLATFORM, frame::gpu::GpuUtil::OTHER_SYSTEM);
    auto* space = frame::display::GpuSpace::space();
    ASSERT_NE(space, nullptr);
    root->loop().lifecycle().resize(1000, 700);
    // Looked at right after the resize, before the clock moves, so a cover that the resize put up
    // and a later frame removed would still be caught.
    EXPECT_FALSE(space->coverShowing()) << "a resize covered the window";
    EXPECT_TRUE(frame::display::GpuSpace::instance()->visible()) << "a resize hid the GPU root";
    // Counted after the resize, so the frame that raises it must come from the 50 ms that follow.
    const std::size_t before = renderer.framesDrawn();
    runFor(50);
    EXPECT_GT(renderer.framesDrawn(), before) << "the resized window was not drawn again";
}

// The title's buttons come 1,100 ms after the loading, with no cover before them.
TEST_F(AppDesktop, TheLoginChoiceFollowsTheLoadingWithoutACover) {
    root->loop().lifecycle().resize(1365, 768);
    ASSERT_TRUE(root->start()) << root->startupError();
    // Once true, this stays true: both predicates sample the cover at each poll and combine it
    // with the old value. Checking only at the end would miss a cover that had gone again.
    bool covered = false;
    ASSERT_TRUE(runUntil([&] {
        auto* space = frame::display::GpuSpace::space();
        covered = covered || (space != nullptr && space->coverShowing());
        return frame::display::GpuSpace::IS_READY;
    }));
    // The clock is read once loading is done, so the time limit below leaves the loading out.
    const std::int64_t loaded = clock.nowMs();
    ASSERT_TRUE(runUntil([&] {
        auto* space = frame::display::GpuSpace::space();
        covered = covered || (space != nullptr && space->coverShowing());
        GpuPreloaderView* loading = loadingScreen();
        return loading != nullptr && loading->state() == GpuPreloaderView::State::LoginChoice;
    })) << "the login choice never came";
    EXPECT_FALSE(covered) << "the start showed the resize cover";
    // The poll sees the loading done within 100 ms, and the main class's
    // start and the packaged configuration take a few turns more.
    EXPECT_LT(clock.nowMs() - loaded, 1100 + 500) << "the login choice came late";
}

TEST_F(AppDesktop, AMinimisedWindowStopsDrawingAndQuitsOnlyAfterTenMinutes) {
    ASSERT_NO_FATAL_FAILURE(toLobby(Login::Guest));
    auto& lifecycle = root->loop().lifecycle();
    lifecycle.deactivate();
    const std::size_t frames = renderer.framesDrawn();
    // Marking the stage dirty gives the app a reason to draw; without it an unchanged count could
    // just mean that there was nothing new to show.
    root->gpuStage().markDirty();
    runFor(2000);
    EXPECT_EQ(renderer.framesDrawn(), frames) << "the app drew while in the background";
    lifecycle.activate();
    runFor(100);
    EXPECT_GT(renderer.framesDrawn(), frames) << "the app did not draw again when it came back";

    lifecycle.deactivate();
    // One second short of the ten minutes. The 2,000 ms after the return bring the total to 601
    // seconds, so a countdown still running from the deactivation would show up as a quit.
    runFor(599'000);
    lifecycle.activate();
    runFor(2000);
    EXPECT_FALSE(root->loop().isQuitting()) << "the app quit before ten minutes";
    lifecycle.deactivate();
    // The second stay in the background goes 100 ms past the 600,000 ms limit on its own, without
    // help from the first.
    runFor(600'100);
    EXPECT_TRUE(root->loop().isQuitting()) << "ten minutes in the background did not quit";
}

// The corner menu redraws its flag when it hears of a new language on the core.
TEST_F(AppDesktop, StoringAPlayersLanguageAnnouncesTheLocaleChangeOnTheCore) {
    ASSERT_NO_FATAL_FAILURE(toLobby(Login::Guest));
    int heard = 0;
    auto listener = root->core()->listen(frame::vos::UserVO::LOCALE_CHANGE,
                                         [&heard](platform::mvc::Event&) { ++heard; });
    // Assigning the property is enough to raise the event, and the count is read without running
    // the clock, so the announcement has to happen during the assignment.
    model().player.get()->language = "de_DE";
    EXPECT_EQ(heard, 1) << "the new language was not announced on the core";
    model().player.get()->language = "fr_FR";
    EXPECT_EQ(heard, 2);
}

TEST_F(AppDesktop, TheRemotingSettingsComeFromTheInitReply) {
    ASSERT_NO_FATAL_FAILURE(toLobby(Login::Guest));
    using services::remoting::RemoteService;
    EXPECT_EQ(services::remoting::ServerQueue::MAX_RETRY_NO, 0);
    // The port comes from the running test server, so the expected gateway follows whatever port
    // that server was given.
    EXPECT_EQ(RemoteService::SERVICES_GATEWAY, "127.0.0.1:" + std::to_string(servers.gamePort))
        << "the gateway is not one of the init reply's game servers";
    EXPECT_EQ(RemoteService::USERNAME, LocalServers::RETURNING_GUEST);
    EXPECT_EQ(RemoteService::GLOBAL_ERROR_DISPATCHER, nullptr);
}

TEST_F(AppDesktop, ADevelopersConnectionCheckIsDrawnAndAsksTheServer) {
    ASSERT_NO_FATAL_FAILURE(toLobby(Login::Guest));
    platform::gpu::Container* gpuRoot = frame::display::GpuSpace::instance().get();
    ASSERT_NE(gpuRoot, nullptr);
    platform::gpu::Container* check = nullptr;
    // The check is looked up by node name, not by position. A node of that name that is no
    // container leaves the pointer null and fails the assertion below.
    for (const auto& child : gpuRoot->children()) {
        if (child->name() == "checkConnection") {
            check = dynamic_cast<platform::gpu::Container*>(child.get());
        }
    }
    ASSERT_NE(check, nullptr) << "a developer's login drew no connection check";
    EXPECT_FLOAT_EQ(check->x(), frame::main::ConnectionCheck::X);
    EXPECT_FLOAT_EQ(check->y(), frame::main::ConnectionCheck::Y);
    auto* button = dynamic_cast<platform::gpu::Button*>(check->getChildAt(0));
    ASSERT_NE(button, nullptr);
    platform::gpu::TextField* status = nullptr;
    for (const auto& child : check->children()) {
        if (auto* field = dynamic_cast<platform::gpu::TextField*>(child.get())) {
            status = field;
        }
    }
    ASSERT_NE(status, nullptr);
    tap(*button);
    // rfind with start position 0 can match only at the beginning, so this is a starts-with test.
    // It runs before the clock is advanced again, while the check is still under way.
    EXPECT_EQ(status->text().rfind("Socket is: true\n", 0), 0u) << status->text();
    EXPECT_FALSE(button->enabled()) << "the button stays on while the check runs";
    // The button coming back on marks the end of the check. The whole text is compared after that,
    // so an extra line in the status would fail the test.
    ASSERT_TRUE(runUntil([&] { return button->enabled(); }, 20'000))
        << "the check never ended: " << status->text();
    EXPECT_EQ(status->text(), "Socket is: true\nConnect");
}

// The uncaught-error record of the traffic log carries the stack where the
// error surfaced, under its message.
TEST_F(AppDesktop, AnUncaughtErrorReachesTheTrafficLogWithItsStack) {
    ASSERT_NO_FATAL_FAILURE(toLobby(Login::Guest));
    EXPECT_EQ(mixer->playbackMode(), platform::audio::PlaybackMode::Ambient);
    // The result is thrown away so that the log read later holds what came after the login.
    services::tracking::RequestsLogger::flush();
    // Thrown from a timer, the exception surfaces in the main loop; thrown in the test body it
    // would fail the test directly. The 20 ms run leaves ample time for the 1 ms timer.
    auto timer = root->loop().timers().callLater(1, [] { throw std::runtime_error("boom"); });
    runFor(20);
    const std::string log = services::tracking::RequestsLogger::flush();
    EXPECT_NE(log.find("[ERROR] Error: boom"), std::string::npos) << log;
    // A tab followed by "at " stands for a stack line, and one match is enough to show that the
    // stack came along.
    EXPECT_NE(log.find("\tat "), std::string::npos) << "no stack frames: " << log;
}

// The desktop's right click opens the context menu of the display list's
// root; its "Show Log" shows the traffic log and empties it, and shows it no more
// when selected again.
TEST_F(AppDesktop, TheContextMenusShowLogShowsTheTrafficLogAndHidesItAgain) {
    ASSERT_NO_FATAL_FAILURE(toLobby(Login::Guest));
    root->openContextMenu({40, 40});
    ASSERT_NE(root->contextMenu(), nullptr);
    tapAt({600, 600});
    runFor(50);
    // A closed menu has no parent but its object remains, so contextMenu() can still be used here.
    EXPECT_EQ(root->contextMenu()->parent(), nullptr) << "a tap beside the menu left it open";

    root->openContextMenu({40, 40});
    platform::gpu::Button* showLog = root->contextMenu()->item("Show Log");
    ASSERT_NE(showLog, nullptr) << "the context menu has no Show Log";
    tap(*showLog);
    runFor(50);
    ASSERT_NE(root->trafficLog(), nullptr);
    EXPECT_TRUE(root->trafficLog()->visible());
    // The log's text must be the child at index 1; another type there gives null and ends the
    // test.
    auto* text = dynamic_cast<platform::gpu::TextField*>(root->trafficLog()->getChildAt(1));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->text().empty()) << "the traffic of the login is not shown";
    EXPECT_EQ(root->contextMenu()->parent(), nullptr) << "the menu stayed after the choice";

    root->openContextMenu({40, 40});
    // The entry was asserted on the previous opening, so it is used directly here. Choosing it
    // while the log is visible hides the log.
    tap(*root->contextMenu()->item("Show Log"));
    runFor(50);
    EXPECT_FALSE(root->trafficLog()->visible());
}

}  // namespace
