// The world start: launch parameters, player record, language and the
// packaged configuration, with the display root, localiser and account behind
// hooks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frame/context/SetupMap.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/commands/ConnectionLostDisplay.h"
#include "online/commands/InitCommand.h"
#include "online/commands/InitConnectionCommand.h"
#include "online/session/SessionHooks.h"
#include "online/session/SessionIdentity.h"
#include "online_session/SessionTestSupport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"

namespace {

using frame::core::events::WorldEvent;
using online::commands::InitCommand;
using online::commands::InitConnectionCommand;

// Stores the disconnect reason as it stands when show() is called. A reason set after the display
// was opened would be recorded as the old value, so the order of the two is checked as well.
struct RecordingDisplay : online::commands::ConnectionLostDisplay {
    void show() override { shown.push_back(InitConnectionCommand::DISCONNECT_TYPE); }
    std::vector<std::string> shown;
};

// Reads the real configuration from the source tree, whose path comes from the build. A file that
// can't be opened gives no value instead of an empty text, so a missing file can be told from an
// empty one.
std::optional<std::string> packagedConfig() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/config.xml");
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Mixes keys that the launch parameters keep with some they must leave out, such as
// connectionPing. The soundsRev of 3 is there to show that the build's own value replaces it.
nlohmann::json initReply() {
    return {{"assetPath", "https://cdn.example/assets/"},
            {"dataRev", "57"},
            {"soundsRev", "3"},
            {"gameServers", {"127.0.0.1:9339", "127.0.0.1:9340"}},
            {"locale", "fr"},
            {"firstRun", true},
            {"isBuyer", false},
            {"servicesPassword", "not-for-the-launch-parameters"},
            {"connectionPing", 20}};
}

// Sets up a complete world start with recording hooks. A case changes the public fields first and
// then calls init(), as the hooks read those fields at the time they are called.
struct Fixture {
    Fixture() : timers(clock) {
        // The command's launch parameters and held configuration are static and outlive a fixture.
        // They are cleared before the new parameters are set; in the other order the reset would
        // wipe them.
        InitCommand::resetStatics();
        InitCommand::setLaunchParams(initReply(), "10001");
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::runtime::TimerQueue>(&timers);
        injector.map<online::session::SessionHooks>(&hooks);
        injector.map<online::commands::ConnectionLostDisplay>(&display);
        // A fixed time makes the session id predictable: it is this number in upper-case
        // hexadecimal without the prefix, 18C2A1B3F00.
        hooks.unixNowMs = [] { return std::int64_t{0x18C2A1B3F00}; };
        hooks.isFBConnected = [this] { return connected; };
        hooks.storedLocale = [this] { return storedLocale; };
        hooks.setLanguage = [this](const std::string& code, std::function<void()> done) {
            languages.push_back(code);
            // The dictionary callback runs at once or is kept, which lets a case hold the start at
            // this point and continue it by hand.
            if (asyncDictionary) {
                pendingDictionary = std::move(done);
            } else {
                done();
            }
        };
        hooks.loadXml = [this](const std::string& path,
                               std::function<void(std::optional<std::string>)> done) {
            loadedPaths.push_back(path);
            done(configText);
        };
        hooks.publishTrafficIdentity = [this](const std::string& user, const std::string& session) {
            traffic.emplace_back(user, session);
        };
        hooks.createDragManager = [this] {
            ++dragManagers;
            return nullptr;
        };
        mapped = session_test::mapCommand<InitCommand>(core, injector, WorldEvent::INIT);
    }
    // Three pieces of static state are cleared: the command's own, the session identity and the
    // disconnect reason. A reason left behind could make a later test pass without its command
    // having set one.
    ~Fixture() {
        InitCommand::resetStatics();
        online::session::SessionIdentity::reset();
        InitConnectionCommand::DISCONNECT_TYPE.clear();
    }
    void init() { core.dispatchEvent(WorldEvent(WorldEvent::INIT)); }

    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    frame::models::GameModel model;
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    online::session::SessionHooks hooks = session_test::completeHooks();
    RecordingDisplay display;
    bool connected = false;
    std::optional<std::string> storedLocale;
    bool asyncDictionary = false;
    std::function<void()> pendingDictionary;
    std::optional<std::string> configText = packagedConfig();
    std::vector<std::string> languages;
    std::vector<std::string> loadedPaths;
    std::vector<std::pair<std::string, std::string>> traffic;
    int dragManagers = 0;
    // Records these two event types alone, so a case can compare the full sequence. It is declared
    // after core because members are built in order and it needs the dispatcher to exist.
    session_test::EventRecorder recorder{core,
                                         {WorldEvent::INIT_CONNECTION, WorldEvent::LOAD_SOUNDS}};
    platform::bind::Subscription mapped;
};

TEST(LaunchParamsSetter, KeepsTheUsedReplyKeysTheUserIdAndTheBuildValues) {
    InitCommand::setLaunchParams(initReply(), "10001");
    const nlohmann::json& params = InitCommand::launchParams();
    EXPECT_EQ(params["fbid"], "10001");
    EXPECT_EQ(params["dataRev"], "57");
    EXPECT_EQ(params["gameServers"].size(), 2u);
    // A wanted key missing from the reply is present with null, while an unwanted key is absent.
    // Readers can therefore look up any wanted key but have to expect null.
    EXPECT_TRUE(params.contains("leaderboardApi")) << "a missing reply key is kept as null";
    EXPECT_TRUE(params["leaderboardApi"].is_null());
    EXPECT_FALSE(params.contains("servicesPassword")) << "a secret of the reply was kept";
    EXPECT_FALSE(params.contains("connectionPing"));
    EXPECT_EQ(params["soundsRev"], "") << "soundsRev is the build's, never the reply's";
    EXPECT_EQ(params["graphicsRev"], "");
    EXPECT_EQ(params["statsKinesisStreamName"], "TwlZivaVozuraz");
    EXPECT_EQ(params["kinesisStreamName"], "TwlLeaderboard");
    EXPECT_EQ(params["kinesisPartitionKey"], "LB_Shard1");
    EXPECT_EQ(params["salePercent"], 50);
    EXPECT_EQ(params["isBonus"], true);
    EXPECT_EQ(params["selectAllFriends"], true);
    EXPECT_EQ(params["accessToken"], "") << "no built-in token in the launch parameters";
    // No fixture is used here, so the static parameters have to be cleared by hand for the tests
    // that follow.
    InitCommand::resetStatics();
}

TEST(WorldStart, BuildsTheLaunchParametersPlayerAndConfigurationThenConnects) {
    Fixture fixture;
    fixture.init();
    const auto& params = fixture.model.launchParams.get();
    ASSERT_TRUE(params);
    EXPECT_EQ(params->fbid, "10001");
    // The revision turns into a ready query suffix at the world start. The static parameters still
    // hold the plain 57, as the setter's test shows.
    EXPECT_EQ(params->dataRev, "?dataRev=57");
    EXPECT_EQ(params->soundsRev, "");
    EXPECT_EQ(params->graphicsRev, "");
    EXPECT_EQ(params->gameServers.size(), 2u);
    EXPECT_TRUE(params->isBonus);

    ASSERT_TRUE(fixture.model.player.get());
    EXPECT_EQ(fixture.model.player.get()->userId.get(), "10001");
    EXPECT_TRUE(fixture.model.player.get()->isPlayer.get());
    EXPECT_EQ(online::session::SessionIdentity::session, "18C2A1B3F00");
    EXPECT_EQ(fixture.traffic,
              (std::vector<std::pair<std::string, std::string>>{{"10001", "18C2A1B3F00"}}));
    EXPECT_EQ(fixture.languages, (std::vector<std::string>{"fr"}));
    EXPECT_EQ(fixture.loadedPaths, (std::vector<std::string>{"assets/config.xml"}));
    // The connection is requested before the sounds, and the comparison covers the order as well
    // as the number of events.
    EXPECT_EQ(fixture.recorder.types(),
              (std::vector<std::string>{WorldEvent::INIT_CONNECTION, WorldEvent::LOAD_SOUNDS}));
    EXPECT_GE(fixture.model.fakeOnlineUsersCount.get(), 843) << "the online count did not start";
}

// A revision may arrive as text or as a number, and both forms of 57 give the same suffix. Empty
// text and null give no suffix at all, not a ?dataRev= with nothing behind it.
TEST(WorldStart, OnlyANonEmptyDataRevisionGetsItsSuffix) {
    const std::vector<std::pair<nlohmann::json, std::string>> cases{
        {"57", "?dataRev=57"}, {57, "?dataRev=57"}, {"", ""}, {nullptr, ""}};
    for (const auto& [revision, expected] : cases) {
        Fixture fixture;
        nlohmann::json reply = initReply();
        reply["dataRev"] = revision;
        // Replaces the parameters set by the fixture's constructor. This has to come before
        // init(), which is where the model's copy is built.
        InitCommand::setLaunchParams(reply, "10001");
        fixture.init();
        EXPECT_EQ(fixture.model.launchParams.get()->dataRev, expected) << revision.dump();
    }
}

// The expected values mirror config/config.xml, so a change there has to be made here too. The
// delay rules are compared as parsed JSON, where spacing doesn't matter, but the chat matrix is
// compared as text, character by character.
TEST(WorldStart, ThePackagedConfigurationReachesTheGameModel) {
    Fixture fixture;
    ASSERT_TRUE(fixture.configText) << "config/config.xml is missing";
    fixture.init();
    const frame::models::GameModel& model = fixture.model;
    EXPECT_DOUBLE_EQ(model.inviteChance.get(), 1.0);
    EXPECT_EQ(model.tournamentDelayRules.get(), nlohmann::json::parse(R"([
        {"a":4,"b":5,"c":0},{"a":3,"b":5,"c":2},{"a":4,"b":6,"c":2},{"a":3,"b":4,"c":2}])"));
    EXPECT_EQ(model.chatMatrix.get(),
              "0.1,0.2,0.1,0.2,0.1,0.2,0.1,0.3,0,0,0,0,0,0,0.1,0,0.1,0.1,0,0.1,0.2,"
              "0,0.1,0.1,0.1,0,0.1,0.1,0.1,0,0.1,0.1,0.4,0,0.1,0.2,0.2,0.2,0.2,0,0,0.2,"
              "0,0.1,0.1,0.1,0.1,0,0");
    EXPECT_DOUBLE_EQ(model.deckAnimationChance.get(), 1);
    EXPECT_DOUBLE_EQ(model.minDeckAnimationDelay.get(), 30);
    EXPECT_DOUBLE_EQ(model.maxDeckAnimationDelay.get(), 30);
    EXPECT_DOUBLE_EQ(model.messageDelay.get(), 3);
    EXPECT_DOUBLE_EQ(model.botChatPeriod.get(), 0);
    EXPECT_DOUBLE_EQ(model.botChatChance.get(), 0);
    EXPECT_DOUBLE_EQ(model.endGameTutorialDelay.get(), 30);
}

TEST(WorldStart, TheLanguageComesFromTheStoreOnlyForPlayersOffTheSocialNetwork) {
    struct Case {
        bool connected;
        std::optional<std::string> stored;
        std::string expected;
    };
    // The stored de_DE is shortened to its language part, de. For a connected player the store is
    // ignored, and without a stored value the reply's fr is used, so both of those cases end in
    // fr.
    const std::vector<Case> cases{{false, "de_DE", "de"},
                                  {true, "de_DE", "fr"},
                                  {false, std::nullopt, "fr"},
                                  {false, "it", "it"}};
    for (const Case& c : cases) {
        Fixture fixture;
        fixture.connected = c.connected;
        fixture.storedLocale = c.stored;
        fixture.init();
        EXPECT_EQ(fixture.languages, (std::vector<std::string>{c.expected}))
            << "connected " << c.connected << ", stored " << c.stored.value_or("none");
    }
}

TEST(WorldStart, ARestartReadsTheHeldConfigurationAndKeepsExistingLaunchParameters) {
    Fixture fixture;
    fixture.init();
    // The matrix is emptied so that the second start has something to restore. With the load count
    // still at 1, the value can only have come from the held copy.
    fixture.model.chatMatrix = std::string();
    const auto firstParams = fixture.model.launchParams.get();

    fixture.init();
    EXPECT_EQ(fixture.loadedPaths.size(), 1u) << "the configuration was read twice in one run";
    EXPECT_FALSE(fixture.model.chatMatrix.get().empty()) << "values not set again from the copy";
    // This compares pointers, so rebuilding the parameters with equal contents would fail too.
    EXPECT_EQ(fixture.model.launchParams.get(), firstParams) << "kept parameters were rebuilt";
    EXPECT_EQ(fixture.dragManagers, 1) << "the one-time set-up ran again";
    EXPECT_EQ(fixture.recorder.count(WorldEvent::INIT_CONNECTION), 2u);

    // With no parameters in the model, the next start is treated as a first one: it takes the
    // newly set reply and user, builds the player again and repeats the one-time set-up. The drag
    // manager count of 2 shows that.
    fixture.model.launchParams = nullptr;
    InitCommand::setLaunchParams(initReply(), "20002");
    fixture.init();
    EXPECT_EQ(fixture.model.launchParams.get()->fbid, "20002");
    EXPECT_EQ(fixture.dragManagers, 2);
    EXPECT_EQ(fixture.model.player.get()->userId.get(), "20002");
}

TEST(WorldStart, ALateDictionaryContinuesTheChainExactlyOnce) {
    Fixture fixture;
    fixture.asyncDictionary = true;
    fixture.init();
    EXPECT_EQ(fixture.recorder.count(WorldEvent::INIT_CONNECTION), 0u)
        << "connected before the dictionary was in place";
    ASSERT_TRUE(fixture.pendingDictionary);
    // The same callback is run twice, as a dictionary that reports completion more than once would
    // do. The second call must not connect or load the sounds again.
    auto done = fixture.pendingDictionary;
    done();
    done();
    EXPECT_EQ(fixture.recorder.count(WorldEvent::INIT_CONNECTION), 1u);
    EXPECT_EQ(fixture.recorder.count(WorldEvent::LOAD_SOUNDS), 1u);
}

TEST(WorldStart, AnUnreadableConfigurationStopsBeforeConnectingAndOffersARetry) {
    // The three texts are a file that can't be read, one with unclosed tags and one that declares
    // an entity. The last is refused for its declaration, as the config element itself is
    // complete.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>(), std::optional<std::string>("<config><unclosed>"),
          std::optional<std::string>("<!DOCTYPE x [<!ENTITY a \"b\">]><config/>")}) {
        Fixture fixture;
        fixture.configText = text;
        fixture.init();
        EXPECT_EQ(fixture.recorder.count(WorldEvent::INIT_CONNECTION), 0u) << text.value_or("none");
        EXPECT_EQ(fixture.display.shown, (std::vector<std::string>{"unable_to_login"}))
            << text.value_or("none");
        // A held copy would be used by the next start without reading the file, so keeping a bad
        // one would make every retry fail the same way.
        EXPECT_FALSE(InitCommand::config()) << "a bad file was held";
    }
}

}  // namespace
