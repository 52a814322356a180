// The services the composition root creates and connects, seen through the
// running app: the start-up check of required services, the delayed calls on
// the loop's frames, GPU texts in the localiser's language, sound through the
// mixer, and the connection-lost dialog with its reconnection.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "ui/panels/Panel.h"

#include "app/AppFixture.h"
#include "engine/support/DelayedCalls.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/utils/LogUtil.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "online/server/Server.h"
#include "platform/gpu/TextField.h"
#include "services/remoting/ServerQueue.h"
#include "services/stats/StatCalls.h"
#include "services/tracking/RequestsLogger.h"
#include "ui/panels/AlertPanel.h"
#include "ui/popup/GpuAlertView.h"

namespace {

using app_test::AppStartup;

// Every text shown on the GPU tree under node.
void collectTexts(const platform::gpu::Container& node, std::vector<std::string>& texts) {
    // The texts are added to what the vector already holds, depth first. A child that is neither a
    // text field nor a container is skipped, and hidden nodes count like shown ones.
    for (const auto& child : node.children()) {
        if (const auto* field = dynamic_cast<const platform::gpu::TextField*>(child.get())) {
            texts.push_back(field->text());
        } else if (const auto* container =
                       dynamic_cast<const platform::gpu::Container*>(child.get())) {
            collectTexts(*container, texts);
        }
    }
}

// Gives the first button of that type, or nullptr when the panel has none. The panel keeps the
// ownership, so the pointer is good only as long as the panel holds the button.
ui::controls::GpuButton* buttonOf(ui::panels::AlertPanel& panel, const std::string& type) {
    for (const auto& button : panel.view().buttons()) {
        if (button->type() == type) {
            return button.get();
        }
    }
    return nullptr;
}

TEST_F(AppStartup, StartUpFailsNamingEachRequiredServiceThatIsMissing) {
    // Taken from the first app, because the loop below replaces root for every name.
    const std::vector<std::string> names = root->requiredServices();
    ASSERT_FALSE(names.empty());
    // The full app must start first; otherwise the failures below could have another cause than
    // the withdrawn service.
    ASSERT_TRUE(root->start()) << "the full composition root did not start: "
                               << root->startupError();
    EXPECT_TRUE(root->missingServices().empty());
    for (const std::string& name : names) {
        // A new app for each name, so that exactly one service is missing at a time. The
        // withdrawal has to come before start, which makes the check.
        rebuildApp();
        root->withdrawService(name);
        EXPECT_FALSE(root->start()) << "the app started without " << name;
        EXPECT_NE(root->startupError().find(name), std::string::npos)
            << "the error \"" << root->startupError() << "\" does not name " << name;
    }
}

TEST_F(AppStartup, TheMappedDelayedCallsRunOnTheLoopsDisplayFrames) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    auto* delayed = root->core()->injector().get<engine::support::DelayedCalls>();
    ASSERT_NE(delayed, nullptr) << "commands find no delayed-call service";
    int frames = 0;
    // Counts the loop's frames independently of the service under test, and is added before the
    // call is made so that no frame is missed.
    auto counting = root->loop().addFrameListener([&frames](double) { ++frames; });
    // -1 stands for "not run yet"; a call that ran at once would store 0, which the next check
    // tells apart.
    int ranAt = -1;
    // The victory is announced this many frames after the last card.
    delayed->delayedCallFrames(37, [&] { ranAt = frames; });
    EXPECT_EQ(ranAt, -1) << "a delayed call ran at once";
    ASSERT_TRUE(runUntil([&] { return ranAt >= 0; }));
    // One frame of play on either side of 37: the count depends on whether the counter or the
    // delayed call is served first within a frame.
    EXPECT_GE(ranAt, 36);
    EXPECT_LE(ranAt, 38);

    bool paused = false;
    const std::int64_t from = clock.nowMs();
    delayed->delayedCall(2.5, [&] { paused = true; });
    ASSERT_TRUE(runUntil([&] { return paused; }));
    // 2.5 s are 2500 ms; the bound leaves 100 ms for the rounding to frames. Only an early run
    // fails here, while a call that never runs fails the wait above.
    EXPECT_GE(clock.nowMs() - from, 2400) << "a pause of 2.5 s ran early";
}

TEST_F(AppStartup, GpuTextsAreTranslatedAndFollowALanguageChange) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    frame::core::events::UIEvent alert(frame::core::events::UIEvent::ADD_PANEL,
                                       nlohmann::json{{"panel", "AlertPanel"},
                                                      {"title", {{"key", "err_title"}}},
                                                      {"message", {{"key", "connection_lost"}}},
                                                      {"buttons", {"ok"}}});
    root->core()->dispatchEvent(alert);
    // Counted in turns, not in milliseconds: the panel needs some turns to open and lay out its
    // texts before they are read.
    for (int i = 0; i < 500; ++i) {
        turn();
    }
    // Walks the stage anew at each call, so the same helper serves before and after the language
    // change.
    auto texts = [&] {
        std::vector<std::string> all;
        collectTexts(root->gpuStage(), all);
        return all;
    };
    auto shows = [&](const std::string& text) {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    };
    for (const std::string& text : texts()) {
        // With position 0, rfind can match only at the very start: "[ok]" gives 0 and fails, while
        // "OK" gives npos and passes.
        EXPECT_NE(text.rfind("[", 0), 0u) << "a GPU text shows its key: " << text;
    }
    EXPECT_TRUE(shows("The connection to the game server was lost."))
        << "the alert's message is not in English";

    bool installed = false;
    // Set before the language is changed, so that a dictionary that arrives quickly is not missed.
    frame::locale::Loc::setOnLoadDictionaryCallback([&installed] { installed = true; });
    frame::locale::Loc::setCurrentLanguage("fr");
    ASSERT_TRUE(runUntil([&] { return installed; })) << "the French dictionary never came";
    // The callback tells only that the dictionary is in; these turns give the texts already on the
    // stage time to take it up.
    for (int i = 0; i < 200; ++i) {
        turn();
    }
    EXPECT_TRUE(shows("Erreur")) << "the alert's title did not follow the language change";
    EXPECT_TRUE(shows("La connexion au serveur de jeu a été perdue."));
    EXPECT_FALSE(shows("The connection to the game server was lost."));
    for (const std::string& text : texts()) {
        EXPECT_NE(text.rfind("[", 0), 0u) << "a GPU text shows its key: " << text;
    }
}

TEST_F(AppStartup, ASoundOfTheLoadedPackagesPlaysThroughTheMixer) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    ASSERT_NE(mixer, nullptr);
    // The packages were asked for when the world started; they load from files.
    for (int i = 0; i < 2000; ++i) {
        turn();
    }
    frame::sound::ExternalSoundEvent sound(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                           std::string(frame::sound::Sounds::REST));
    root->core()->dispatchEvent(sound);
    // No turn runs between the dispatch and this check, so the sound has to reach the mixer within
    // the dispatch itself.
    EXPECT_FALSE(mixer->plays().empty()) << "no sound reached the mixer";
    EXPECT_GT(mixer->loadCount(), 0) << "no sound was decoded";
}

TEST_F(AppStartup, ADroppedConnectionShowsTheDialogWhoseButtonReconnects) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    const std::string loginName =
        frame::context::Context::storageManager()->activeUser() + "_guest";
    // The starting count for the end of the test: one login now, so 2 there means exactly one
    // more.
    ASSERT_EQ(servers.logins(loginName), 1u);
    ASSERT_TRUE(servers.game->dropConnection(loginName));

    // Looks the panel up at each call, since a later notice may have replaced it. A panel that
    // does not have its "ok" button yet counts as not open. The shared pointer ends with the
    // lambda, so the result is to be used before the next turn.
    auto dialog = [&]() -> ui::panels::AlertPanel* {
        auto panel = std::dynamic_pointer_cast<ui::panels::AlertPanel>(
            root->core()->views().getView<ui::panels::Panel>("ConnectionLostPanel"));
        return panel != nullptr && buttonOf(*panel, "ok") != nullptr ? panel.get() : nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return dialog() != nullptr; }))
        << "the connection-lost dialog never opened";
    // The dialog comes in; a later notice of the same loss replaces it.
    for (int i = 0; i < 1000; ++i) {
        turn();
    }
    // Asked again because the dialog found before these turns may be gone, and the tap below
    // follows the pointer without a check.
    ASSERT_NE(dialog(), nullptr);
    tap(*buttonOf(*dialog(), "ok"));
    // The reconnection shows the UI layer's connect overlay.
    ASSERT_TRUE(runUntil([&] {
        // This wait comes before the one for the second login, because the overlay belongs to the
        // reconnection and may be gone once the session is back.
        std::vector<std::string> all;
        collectTexts(root->gpuStage(), all);
        return std::find(all.begin(), all.end(), "Connecting you to the world...") != all.end();
    })) << "the connect overlay never showed its connecting line";
    ASSERT_TRUE(runUntil([&] {
        // All three must hold in the same turn: the login is counted by the server, while the
        // lobby and the connection are the app's own view of the session.
        return servers.logins(loginName) == 2 && online::data::LobbyState::isComplete() &&
               root->server()->isConnected();
    })) << "the session did not log in again";
    EXPECT_NE(root->gameModel()->currentSaloon.get(), nullptr);
}

TEST_F(AppStartup, TheOnlineRecordRepeatsTheTrafficLogHoldsTheSessionAndErrorsReachTheLog) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    const std::string userId = frame::context::Context::storageManager()->activeUser();
    // Counts single records, not posts, since a post can carry several. The name is searched for
    // in the whole record's text, whichever field holds it.
    auto onlineRecords = [&] {
        std::size_t count = 0;
        for (const auto& post : servers.relay->statsRelayPosts()) {
            for (const auto& record : post.records) {
                if (record.dump().find("log_online_users") != std::string::npos) {
                    ++count;
                }
            }
        }
        return count;
    };
    ASSERT_TRUE(runUntil([&] { return onlineRecords() >= 1; }))
        << "no online record reached the statistics relay";
    const auto posts = servers.relay->statsRelayPosts();
    EXPECT_EQ(posts.front().userId, userId);
    EXPECT_TRUE(posts.front().hashValid) << "the relay post was not signed";
    // The next check asks for more than this number rather than for exactly 2, so it holds even if
    // several records have come by now.
    const std::size_t first = onlineRecords();
    // Jumps the manual clock over a whole period at once instead of turning the app through it;
    // the record then falls due in the turns of the wait.
    clock.advance(services::stats::StatCalls::ONLINE_PERIOD_MS);
    ASSERT_TRUE(runUntil([&] { return onlineRecords() > first; }))
        << "the online record did not repeat after five minutes";

    // The "Show Log" item shows the traffic of the session and empties it.
    bool shown = false;
    std::string text;
    // The handler remembers whether the log is shown: the first call hands over the text with
    // visible set, the second hides it again.
    auto showLog = services::tracking::RequestsLogger::showLogHandler(
        [&](bool visible, const std::string& log) {
            shown = visible;
            text = log;
        });
    showLog();
    EXPECT_TRUE(shown);
    EXPECT_NE(text.find("[CONNECT] IP=127.0.0.1 PORT=" + std::to_string(servers.gamePort)),
              std::string::npos)
        << "the game-server wrapper wrote no connect record";
    EXPECT_NE(text.find("getUserDBInfo"), std::string::npos) << "no lobby request was logged";
    const nlohmann::json settings = app_test::developmentSettings();
    for (const char* secret : {"SECRET_KEY", "gameServerSalt"}) {
        // at() throws when the settings lack the name, so a renamed setting stops the test instead
        // of going unchecked.
        EXPECT_EQ(text.find(settings.at(secret).get<std::string>()), std::string::npos)
            << secret << " appears in the traffic log";
    }
    // This call writes to text as well, so the searches of the log have to come before it.
    showLog();
    EXPECT_FALSE(shown) << "a second selection did not hide the log";

    // A record of the remote error log reaches the logging endpoint of the init reply.
    frame::core::utils::LogUtil::logRemotely({{"type", "IAB Products Failed"}}, userId,
                                             frame::core::utils::Mobile::Yes);
    // The record travels over the network, so its arrival is waited for; front() below also needs
    // a list that is not empty.
    ASSERT_TRUE(runUntil([&] { return !servers.relay->errorLogs().empty(); }))
        << "the remote error log received nothing";
    EXPECT_EQ(servers.relay->errorLogs().front().value("userId", ""), userId);
}

// The remoting gateway is one of the init reply's game servers, which speak
// no remoting: a send fails, and with no retries on a device the call stays
// queued for the next send instead of being retried.
TEST_F(AppStartup, TheCallQueueTriesTheGatewayOnceAndKeepsItsCalls) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    services::remoting::ServerQueue* queue = frame::context::Context::serverQueue();
    ASSERT_NE(queue, nullptr) << "the app created no call queue";
    EXPECT_EQ(services::remoting::ServerQueue::MAX_RETRY_NO, 0);
    queue->enqueueCall("CallsService", "trackEvent", nlohmann::json::array({"first_game"}));
    // The send can end only by failing, so the wait gets a limit of its own.
    ASSERT_TRUE(runUntil([&] { return !queue->pending(); }, 200'000))
        << "the send to the game server's address never ended";
    // Gives a retry time to begin. Together, the next two checks tell a call that rests in the
    // queue from one that is being sent again.
    runFor(5000);
    EXPECT_FALSE(queue->pending()) << "the failed send was retried";
    EXPECT_TRUE(queue->hasCallsInQueue()) << "a call that was never delivered left the queue";
    EXPECT_TRUE(servers.relay->gatewayCalls().empty());
}

}  // namespace
