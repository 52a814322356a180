// The pushed messages that the live connection command handles itself.
#include <gtest/gtest.h>

#include <memory>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/SaloonVO.h"
#include "frame/vos/TournamentVO.h"
#include "online/commands/PushMessageHandler.h"
#include "online/server/ServerEvent.h"
#include "online_session/SessionTestSupport.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"

namespace {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using online::commands::PushMessageHandler;

// Sends pushed messages through a server dispatcher to the handler under test and checks what it
// leaves in the model or dispatches on core. push wraps a command and its data in a DATA event
// with the code "ok", and the recorder keeps the listed core events in the order they came. Time
// stands still until advance moves the clock and runs the calls that are due, so delayed work
// happens at a moment the test picks. Each test builds its own fixture, so model, queue and
// recorder start fresh.
struct Fixture {
    Fixture()
        : timers(clock),
          handler(
              server, core, model,
              [this](double seconds, std::function<void()> call) {
                  // The handler asks for its delay in seconds and the queue takes milliseconds, so
                  // 1.0 becomes 1000. The cast drops any fraction of a millisecond.
                  return timers.callLater(std::int64_t(seconds * 1000), std::move(call));
              },
              [this] {
                  // Counts the requests for a lobby panel, so that a test can tell one teardown
                  // from several.
                  ++lobbyPanels;
                  return std::make_shared<UIEvent>(UIEvent::ADD_PANEL);
              }) {}
    void push(const std::string& command, nlohmann::json data) {
        online::server::ServerEvent event(
            online::server::ServerEvent::DATA,
            nlohmann::json{{"command", command}, {"code", "ok"}, {"data", data}});
        server.dispatchEvent(event);
    }
    void advance(std::int64_t ms) {
        // The clock jumps by the whole amount before the queue runs, so a call due halfway through
        // the step already sees the end time.
        clock.advance(ms);
        timers.runDue(clock.nowMs());
    }
    static frame::vos::SaloonPtr saloon(const std::string& id) {
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = id;
        return saloon;
    }

    platform::mvc::EventDispatcher server;
    platform::mvc::EventDispatcher core;
    frame::models::GameModel model;
    // Members are built in the order of declaration: timers takes clock in the constructor, so
    // clock must stay above it.
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    int lobbyPanels = 0;
    // The comparisons with types() cover just the types listed here. A test for another event
    // needs its type added first.
    session_test::EventRecorder recorder{
        core,
        {WorldEvent::UPDATE_USER_DATA, WorldEvent::UPDATE_SALOONS, WorldEvent::REMATCH_CANCELLED,
         WorldEvent::CHALLENGE_REGISTERED, WorldEvent::FRIEND_LOGIN_LOGOUT,
         WorldEvent::DESTROY_GAME_DATA, UIEvent::REMOVE_PANEL}};
    // Declared last, so it is built after the dispatchers, the model and the queue it is given,
    // and destroyed before them.
    PushMessageHandler handler;
};

TEST(PushMessages, LevelUpUpdatesTheUserIgnoringTheDeltaOutsideTournaments) {
    Fixture fixture;
    fixture.push("levelUp", {{"level", 4}, {"xp", 120}});
    // The order counts too: the user data goes out before the saloons are told to update.
    ASSERT_EQ(fixture.recorder.types(),
              (std::vector<std::string>{WorldEvent::UPDATE_USER_DATA, WorldEvent::UPDATE_SALOONS}));
    const auto* record =
        fixture.recorder.last(WorldEvent::UPDATE_USER_DATA)->dataAs<nlohmann::json>();
    // An ASSERT, because the lines below dereference the pointer and the test has to stop here if
    // the payload has another type.
    ASSERT_NE(record, nullptr);
    // The push carried no such field. The handler adds it to the record next to the level and xp
    // it received.
    EXPECT_EQ((*record)["ignoreDelta"], true);
    EXPECT_EQ((*record)["level"], 4);
    const bool* update = fixture.recorder.last(WorldEvent::UPDATE_SALOONS)->dataAs<bool>();
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(*update);

    // Without this the two events of the first push would still be in the list and the emptiness
    // check below would fail.
    fixture.recorder.events.clear();
    // A tournament set in the model is enough to mark one as running; its fields stay at their
    // defaults.
    fixture.model.tournament = std::make_shared<frame::vos::TournamentVO>();
    fixture.push("levelUp", {{"level", 5}});
    EXPECT_TRUE(fixture.recorder.events.empty()) << "a level-up was applied during a tournament";
}

TEST(PushMessages, NamedPushesBecomeTheirWorldEvents) {
    Fixture fixture;
    fixture.push("rematchCancelled", nullptr);
    fixture.push("registerChallenge", {{"challenger", "77"}});
    fixture.push("notifyFriends", {{"userId", "5"}, {"online", true}});
    // This push has no counterpart in the expected list below: it must raise none of the recorded
    // events.
    fixture.push("getConfig", "<xml/>");
    ASSERT_EQ(
        fixture.recorder.types(),
        (std::vector<std::string>{WorldEvent::REMATCH_CANCELLED, WorldEvent::CHALLENGE_REGISTERED,
                                  WorldEvent::FRIEND_LOGIN_LOGOUT}));
    // Here the payload is the bare data of the push, without the command and code around it,
    // unlike the friends event at index 2.
    EXPECT_EQ(*fixture.recorder.events[1]->dataAs<nlohmann::json>(),
              (nlohmann::json{{"challenger", "77"}}));
    EXPECT_EQ((*fixture.recorder.events[2]->dataAs<nlohmann::json>())["command"], "notifyFriends")
        << "notifyFriends carries the whole message";
}

TEST(PushMessages, SaloonChangedPicksTheLastSaloonOfThatIdAndIgnoresUnknownIds) {
    Fixture fixture;
    // Two saloons share the id "s2" so that the direction of the search shows: a search from the
    // front would return first.
    auto first = Fixture::saloon("s2");
    auto last = Fixture::saloon("s2");
    auto other = Fixture::saloon("s1");
    fixture.model.saloons = std::vector<frame::vos::SaloonPtr>{other, first, last};
    // Starts on a saloon with another id, so the first push has to make a real change.
    fixture.model.currentSaloon = other;
    fixture.push("saloonChanged", "s2");
    EXPECT_EQ(fixture.model.currentSaloon.get(), last) << "the search runs from the end";
    fixture.push("saloonChanged", "s9");
    EXPECT_EQ(fixture.model.currentSaloon.get(), last) << "an unknown id changed the saloon";
    // An array is no id at all. It must neither throw nor disturb the saloon chosen before.
    fixture.push("saloonChanged", nlohmann::json::array());
    EXPECT_EQ(fixture.model.currentSaloon.get(), last);
}

TEST(PushMessages, ScoreSetsTheOpponentsOrThePlayersScoreAndDelta) {
    struct Case {
        nlohmann::json data;
        bool opponent;
    };
    // The first three payloads are JSON text inside a string, which the handler has to parse; the
    // last is an object already. A missing "opponent" means the player, while the number 1 counts
    // as true and the text "150" as a number.
    const std::vector<Case> cases{
        {R"({"opponent":true,"score":150})", true},
        {R"({"opponent":false,"score":150})", false},
        {R"({"score":150})", false},
        {{{"opponent", 1}, {"score", "150"}}, true},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        // The two scores start apart so that the deltas differ: 150 - 100 gives 50 for the
        // opponent, 150 - 40 gives 110 for the player. A delta taken from the wrong side would
        // show.
        fixture.model.opponentScore = 100;
        fixture.model.playerScore = 40;
        fixture.push("score", c.data);
        if (c.opponent) {
            EXPECT_EQ(fixture.model.opponentScore.get(), 150) << c.data.dump();
            EXPECT_DOUBLE_EQ(fixture.model.opponentPointsDelta.get(), 50) << c.data.dump();
            // The side that was not named keeps its score.
            EXPECT_EQ(fixture.model.playerScore.get(), 40) << c.data.dump();
        } else {
            EXPECT_EQ(fixture.model.playerScore.get(), 150) << c.data.dump();
            EXPECT_DOUBLE_EQ(fixture.model.pointsDelta.get(), 110) << c.data.dump();
            EXPECT_EQ(fixture.model.opponentScore.get(), 100) << c.data.dump();
        }
    }
}

TEST(PushMessages, MalformedScoresAreDropped) {
    // In turn: text that does not parse, a missing score, a score that is not a number, a bare
    // number and null. Each has to be dropped whole, with no exception and neither score changed.
    for (const nlohmann::json& data :
         {nlohmann::json("{not json"), nlohmann::json(R"({"opponent":true})"),
          nlohmann::json(R"({"score":"many"})"), nlohmann::json(17), nlohmann::json(nullptr)}) {
        Fixture fixture;
        fixture.model.playerScore = 40;
        fixture.model.opponentScore = 100;
        fixture.push("score", data);
        EXPECT_EQ(fixture.model.playerScore.get(), 40) << data.dump();
        EXPECT_EQ(fixture.model.opponentScore.get(), 100) << data.dump();
    }
}

TEST(PushMessages, SeveralCancelsWithinASecondMakeOneTeardownASecondAfterTheFirst) {
    Fixture fixture;
    // The cancels come at 0, 400 and 900 ms, and the first one sets the deadline at 1000. If each
    // cancel restarted the wait, the teardown would come at 1900 instead.
    fixture.push("cancelGame", nullptr);
    fixture.advance(400);
    fixture.push("cancelGame", nullptr);
    fixture.advance(500);
    fixture.push("cancelGame", nullptr);
    EXPECT_EQ(fixture.recorder.count(WorldEvent::DESTROY_GAME_DATA), 0u) << "torn down too early";
    fixture.advance(100);
    EXPECT_EQ(fixture.recorder.count(WorldEvent::DESTROY_GAME_DATA), 1u);
    EXPECT_TRUE(fixture.model.gameCancelled.get());
    // The panels are removed before the game data is destroyed, and the two events come once for
    // all three cancels.
    ASSERT_EQ(fixture.recorder.types(),
              (std::vector<std::string>{UIEvent::REMOVE_PANEL, WorldEvent::DESTROY_GAME_DATA}));
    // The recorder holds events by their base type, while names and afterCompleteEvent belong to
    // UIEvent.
    const auto* removal = dynamic_cast<const UIEvent*>(fixture.recorder.events[0].get());
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->names,
              (std::vector<std::string>{"AlertPanel", "ExitRequestPanel", "Leaderboard",
                                        "ChallengeTypePanel", "WaitingForChallengePanel",
                                        "SaloonsPanel", "PvPResultPanel", "PvPLosePanel", "Game"}));
    // The lobby panel travels inside the removal event, to follow once the removal has completed.
    ASSERT_NE(removal->afterCompleteEvent, nullptr) << "no lobby after the removal";
    EXPECT_EQ(removal->afterCompleteEvent->type(), UIEvent::ADD_PANEL);
    EXPECT_EQ(fixture.lobbyPanels, 1);

    // Runs far past 1400 and 1900 ms, where a timer of the second or third cancel would have
    // fired.
    fixture.advance(5000);
    EXPECT_EQ(fixture.recorder.count(WorldEvent::DESTROY_GAME_DATA), 1u);
    // The clock stands at 6000, so this cancel is due at 7000. It works only if the first teardown
    // cleared the mark of a pending one.
    fixture.push("cancelGame", nullptr);
    fixture.advance(1000);
    EXPECT_EQ(fixture.recorder.count(WorldEvent::DESTROY_GAME_DATA), 2u)
        << "a cancel after the teardown must start a new one";
}

}  // namespace
