/*
 * Checks the observable game model: its defaults, when its fields announce a change, and the rules
 * attached to some of them. Selecting a saloon is the main path: the model sets the saloon's
 * current bot, draws for a boost from the launch parameters and only then tells the listeners.
 * Randomness is scripted and time is manual, so the drifting count of online users can be followed
 * step by step. The random source has to be installed before the call that draws from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "frame/models/GameModel.h"
#include "frame/models/UIModel.h"
#include "frame/vos/Int32.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"

using frame::models::GameModel;
using namespace frame::vos;
using nlohmann::json;

namespace {

// A random source that plays back a script and counts the draws.
struct ScriptedRandom {
    // The queue and the counter are shared pointers because the returned function captures copies
    // of them; the test can still refill the script and read the count after the model has taken
    // the function.
    std::shared_ptr<std::deque<int>> values = std::make_shared<std::deque<int>>();
    std::shared_ptr<int> draws = std::make_shared<int>(0);
    GameModel::RandomInt fn() const {
        return [values = values, draws = draws](int lo, int hi) {
            ++*draws;
            // An exhausted script answers with the lower bound, so a test need only list the draws
            // it cares about. Scripted values are clamped, which keeps the answer inside the range
            // the model asked for.
            int v = values->empty() ? lo : values->front();
            if (!values->empty()) {
                values->pop_front();
            }
            return std::clamp(v, lo, hi);
        };
    }
};

// Sets only the default bot. The current bot is left for the model to fill in when the saloon is
// selected.
SaloonPtr saloonWithBot(const std::string& id) {
    auto saloon = std::make_shared<SaloonVO>();
    saloon->id = id;
    auto bot = std::make_shared<BotVO>();
    bot->setId(id);
    bot->baseMinAiDelays = {2.0};
    bot->baseMaxAiDelays = {3.0};
    bot->baseJokerChances = {0.2};
    bot->resetBotStats();
    saloon->defaultBot = bot;
    return saloon;
}

// With a chance of 100 and an empty script the draw is the lower bound, so the boost goes through.
// The minimum pause then falls by 10 percent, from 2.0 to 1.8.
std::shared_ptr<LaunchParams> boostingBuyer() {
    auto params = std::make_shared<LaunchParams>(
        json{{"isBuyer", "true"}, {"boostBotCoeff", "0,10,20"}, {"boostBotChance", "100"}});
    return params;
}

TEST(GameModel, DefaultsOfANewModel) {
    GameModel model;
    EXPECT_EQ(model.name(), "AppModel");
    EXPECT_EQ(model.dispatcher(), nullptr);
    EXPECT_EQ(model.roomId.get(), -1);
    EXPECT_EQ(model.hintCountdown.get(), GameModel::HINT_TIME);
    EXPECT_TRUE(model.gameFinished.get());
    EXPECT_TRUE(model.autoPlayEnabled.get());
    EXPECT_TRUE(model.gameControlsEnabled.get());
    EXPECT_TRUE(model.firstGameInProgress.get());
    // NaN marks a bonus without a value, and it needs isnan because NaN compares unequal even to
    // itself.
    EXPECT_TRUE(std::isnan(model.solitaireBonus.get()));
    EXPECT_EQ(model.botAnswerChance.get(), 0.3);
    EXPECT_EQ(model.screenRectangle.get(), (Rectangle{0, 0, 965, 790}));
    EXPECT_FALSE(model.ratingFriendsList.get().has_value());
    EXPECT_TRUE(model.undo.empty());
    frame::models::UIModel ui;
    EXPECT_EQ(ui.name(), "UIModel");
}

TEST(GameModel, FieldsAnnounceOnlyARealChange) {
    GameModel model;
    int scores = 0, bonus = 0, tables = 0;
    auto a = model.playerScore.onChange([&](std::int32_t) { ++scores; });
    auto b = model.solitaireBonus.onChange([&](double) { ++bonus; });
    auto c = model.playerTableModel.onChange([&](const auto&) { ++tables; });
    model.playerScore = 0;
    // The field already holds NaN. A plain inequality test would report a change here, so the
    // field has to treat NaN as equal to NaN.
    model.solitaireBonus = GameModel::NaN;
    model.playerTableModel = nullptr;
    EXPECT_EQ(scores + bonus + tables, 0) << "storing the same value must announce nothing";
    // 12.75 is cut to 12, which makes the next store of 12 a repeat: one announcement for the two
    // lines.
    model.playerScore = toInt32(10.0 + 2.75);
    model.playerScore = 12;
    EXPECT_EQ(scores, 1);
    EXPECT_EQ(model.playerScore.get(), 12) << "a real sum is cut to a whole score";
    auto table = engine::table::TableModel::create();
    model.playerTableModel = table;
    model.playerTableModel = table;
    EXPECT_EQ(tables, 1);
    model.playerTableModel = engine::table::TableModel::create();
    EXPECT_EQ(tables, 2) << "an equal but new table is a change (identity)";
}

TEST(GameModel, XpDeltaIgnoresZero) {
    GameModel model;
    std::vector<std::int32_t> heard;
    auto sub = model.bindXpDelta([&](std::int32_t v) { heard.push_back(v); });
    model.setXpDelta(40);
    model.setXpDelta(0);
    EXPECT_EQ(model.xpDelta(), 40);
    // The leading 0 is the current value, delivered on binding. The later 0 is dropped entirely:
    // it is neither announced nor stored, so the delta stays at 40.
    EXPECT_EQ(heard, (std::vector<std::int32_t>{0, 40}));
}

TEST(GameModel, SelectingASaloonTwiceBoostsItsBotOnce) {
    GameModel model;
    ScriptedRandom random;
    model.setRandomInt(random.fn());
    model.launchParams = boostingBuyer();
    auto s1 = saloonWithBot("s1");
    auto s2 = saloonWithBot("s2");
    model.saloons = std::vector<SaloonPtr>{s1, s2};

    // Records the current bot at the moment of the announcement; reading it after the assignment
    // could not show the order of the two steps.
    BotPtr seenByListener;
    auto sub = model.currentSaloon.onChange(
        [&](const SaloonPtr& s) { seenByListener = s ? s->currentBot.get() : nullptr; });

    model.currentSaloon = s1;
    EXPECT_EQ(*random.draws, 1);
    EXPECT_EQ(s1->currentBot.get(), s1->defaultBot.get());
    EXPECT_EQ(seenByListener, s1->defaultBot.get())
        << "listeners hear the saloon after its bot is set";
    EXPECT_DOUBLE_EQ(s1->defaultBot.get()->minAiDelays[0], 1.8);

    model.currentSaloon = s1;
    EXPECT_EQ(*random.draws, 1) << "the same saloon again must not boost again";

    // A tournament put another saloon's bot in place; reselecting keeps it.
    s1->currentBot = s2->defaultBot.get();
    model.currentSaloon = s1;
    EXPECT_EQ(s1->currentBot.get(), s2->defaultBot.get());

    // The planted 99 would survive if coming back to the saloon kept the old working list.
    // Selecting s2 and then s1 makes two real changes, which bring the draws from 1 to 3.
    s1->defaultBot.get()->minAiDelays[0] = 99;
    model.currentSaloon = s2;
    model.currentSaloon = s1;
    EXPECT_EQ(*random.draws, 3);
    EXPECT_EQ(s1->currentBot.get(), s1->defaultBot.get());
    EXPECT_DOUBLE_EQ(s1->defaultBot.get()->minAiDelays[0], 1.8)
        << "coming back boosts afresh from the base values";
}

TEST(GameModel, NullSaloonTouchesNoBotAndNoLaunchParamsMeansNoBoost) {
    GameModel model;
    ScriptedRandom random;
    model.setRandomInt(random.fn());
    auto s1 = saloonWithBot("s1");
    // The model has no launch parameters here, so the bot is set but its minimum pause stays at
    // the base 2.0.
    model.currentSaloon = s1;
    EXPECT_DOUBLE_EQ(s1->defaultBot.get()->minAiDelays[0], 2.0);
    // Clearing the selection must leave the saloon that was selected before with its bot.
    model.currentSaloon = nullptr;
    EXPECT_EQ(model.currentSaloon.get(), nullptr);
    EXPECT_EQ(s1->currentBot.get(), s1->defaultBot.get());

    auto bare = std::make_shared<SaloonVO>();  // no bot configured
    model.currentSaloon = bare;
    EXPECT_EQ(bare->currentBot.get(), nullptr);
}

TEST(GameModel, GetSaloonAndMedals) {
    GameModel model;
    model.saloons = std::vector<SaloonPtr>{saloonWithBot("s1"), saloonWithBot("s2")};
    EXPECT_EQ(model.getSaloon("s2"), model.saloons.get()[1]);
    EXPECT_EQ(model.getSaloon("s9"), nullptr);

    struct Case {
        std::vector<std::string> ids;
        std::int32_t medal;
    };
    // The medal is the highest number after the "s", not the last one or the count of ids. Ids
    // without a whole number there, such as "sx" or "s2a", count for nothing. "s10" beats "s2"
    // because the numbers are compared, not the texts.
    const Case cases[] = {
        {{"s1", "s3", "s2"}, 3},
        {{}, 0},
        {{"s", "x", "sx", "s2a"}, 0},
        {{"s10", "s2"}, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model.getMedalBySaloons(c.ids), c.medal);
    }
    auto opponent = std::make_shared<UserVO>();
    opponent->userId = "bot7";
    opponent->saloons = std::vector<std::string>{"s1", "s4"};
    model.opponents = std::vector<UserPtr>{opponent};
    // Without a list of ids the opponent's own saloons are looked up by user id: s1 and s4 give 4.
    // An unknown user, or no argument at all, gives 0.
    EXPECT_EQ(model.getMedalBySaloons(std::nullopt, std::string("bot7")), 4);
    EXPECT_EQ(model.getMedalBySaloons(std::nullopt, std::string("nobody")), 0);
    EXPECT_EQ(model.getMedalBySaloons(), 0);
}

TEST(GameModel, FakeOnlineUsersStayWithinTheBounds) {
    GameModel model;
    ScriptedRandom random;
    // The first value is the starting count of 923, the upper bound. A step of 3 would pass it, so
    // the count goes down to 920. From there 3 would land exactly on 923, which also turns it
    // round, to 917. The final -3 is applied as it stands and gives 914.
    random.values->assign({GameModel::fakeOnlineUsersMax, 3, 3, -3});
    model.setRandomInt(random.fn());
    model.initFakeOnlineUsersCount();
    EXPECT_EQ(model.fakeOnlineUsersCount.get(), 923);
    model.stepFakeOnlineUsersCount();
    EXPECT_EQ(model.fakeOnlineUsersCount.get(), 920)
        << "a step that reaches the bound goes the other way";
    model.stepFakeOnlineUsersCount();
    EXPECT_EQ(model.fakeOnlineUsersCount.get(), 917);
    model.stepFakeOnlineUsersCount();
    EXPECT_EQ(model.fakeOnlineUsersCount.get(), 914);
}

TEST(GameModel, FakeOnlineUsersStepEveryThreeSeconds) {
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers(clock);
    GameModel model;
    ScriptedRandom random;
    // Start at 900, then +2 at 3000 ms and -1 at 6000 ms: 902, then 901.
    random.values->assign({900, 2, -1});
    model.setRandomInt(random.fn());
    model.initFakeOnlineUsersCount(&timers);
    clock.advance(2999);
    timers.runDue(clock.nowMs());
    EXPECT_EQ(model.fakeOnlineUsersCount.get(), 900);
    clock.advance(1);
    timers.runDue(clock.nowMs());
    EXPECT_EQ(model.fakeOnlineUsersCount.get(), 902);
    clock.advance(3000);
    timers.runDue(clock.nowMs());
    EXPECT_EQ(model.fakeOnlineUsersCount.get(), 901);
    // A second init replaces the timer rather than adding another.
    model.initFakeOnlineUsersCount(&timers);
    // A second pending timer would make the count step twice in every three seconds.
    EXPECT_EQ(timers.pendingCount(), 1u);
}

TEST(GameModel, UndoListAnnouncesEveryAddAndRemove) {
    GameModel model;
    int changes = 0;
    auto sub =
        model.undo.onChange([&](auto, std::size_t, const GameModel::SnapshotPtr&) { ++changes; });
    // A null snapshot is still an entry, so adding it announces once, and clearing the one-entry
    // list announces once more.
    model.undo.push_back(nullptr);
    model.undo.clear();
    EXPECT_EQ(changes, 2);
}

}  // namespace
