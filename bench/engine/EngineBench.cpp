// Engine operations: the deal, the tap-to-move search, the hint, the stuck
// check, one bot decision, an undo snapshot with its restore, and a whole bot
// game at zero pauses through the commands and the dispatcher.
#include <benchmark/benchmark.h>

#include <climits>

#include "engine/bot/BotRules.h"
#include "engine/commands/AIPlayCommand.h"
#include "engine/commands/EngineCommands.h"
#include "engine/deal/TableDealer.h"
#include "engine/rules/HintRules.h"
#include "engine/rules/TapMoveRules.h"
#include "engine/support/ManualDelayedCalls.h"
#include "engine/undo/TableSnapshot.h"
#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/models/GameModel.h"
#include "platform/debug/Log.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

namespace {

using engine::table::TableModelPtr;

// A table some way into a game: the bot's first 40 decisions applied.
TableModelPtr midGame(std::uint32_t seed) {
    // A position reached by playing the bot's own rules on a fresh deal, so the benchmarks below
    // measure a table with uneven columns and a used waste rather than the opening layout. One
    // turn-over count is carried through the whole loop and handed to each decision.
    TableModelPtr table = engine::deal::TableDealer::deal(seed).table;
    int turnOvers = 0;
    // Forty is an upper bound: a Stuck or Win decision leaves the loop early, and the table is
    // returned as it stood before that decision.
    for (int i = 0; i < 40; ++i) {
        auto decision = engine::bot::BotRules::decide(*table, turnOvers);
        if (decision.action == engine::bot::BotAction::Stuck ||
            decision.action == engine::bot::BotAction::Win) {
            break;
        }
        // Prepare runs for each decision that gets this far, before its action is looked at. For
        // TurnColumnTop it is the only step taken, as neither branch below handles that action, so
        // it can't be moved into the applyMove branch.
        engine::bot::BotRules::prepare(decision);
        if (decision.action == engine::bot::BotAction::StockReplace) {
            engine::bot::BotRules::turnWasteOver(*table);
        } else if (decision.action != engine::bot::BotAction::TurnColumnTop) {
            engine::bot::BotRules::applyMove(decision.source, decision.target, decision.cards);
        }
    }
    return table;
}

void BM_DealFromSeed(benchmark::State& state) {
    // The seed moves on with each iteration, so the figure averages over many different deals
    // instead of timing one of them.
    std::uint32_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::deal::TableDealer::deal(seed++));
    }
}
BENCHMARK(BM_DealFromSeed);

void BM_TapMoveSearch(benchmark::State& state) {
    TableModelPtr table = midGame(7);
    std::size_t column = 0;
    for (auto _ : state) {
        engine::table::DeckPtr deck = table->column(column).get();
        benchmark::DoNotOptimize(engine::rules::TapMoveRules::findDestination(*table, deck));
        // Steps through columns 0 to 6 and back (5, 6, 0, 1), which spreads the time over short
        // and long columns. The found move is not applied, so the benchmark itself leaves the
        // position as it is.
        column = (column + 1) % 7;
    }
}
BENCHMARK(BM_TapMoveSearch);

void BM_Hint(benchmark::State& state) {
    TableModelPtr table = midGame(11);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::rules::HintRules::findHint(*table));
    }
}
BENCHMARK(BM_Hint);

void BM_StuckCheck(benchmark::State& state) {
    // Seed 11 is also the one BM_Hint uses, so the two figures are for the same position and can
    // be compared directly.
    TableModelPtr table = midGame(11);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::rules::HintRules::hasUsefulMove(*table));
    }
}
BENCHMARK(BM_StuckCheck);

void BM_BotDecision(benchmark::State& state) {
    TableModelPtr table = midGame(3);
    for (auto _ : state) {
        // Set back to zero inside the loop, so each timed decision starts from the same count
        // whatever decide does with it.
        int turnOvers = 0;
        benchmark::DoNotOptimize(engine::bot::BotRules::decide(*table, turnOvers));
    }
}
BENCHMARK(BM_BotDecision);

// One undo cycle: an action changes two decks, its snapshot copies those two
// (sharing the rest with the snapshot before), then the undo restores the
// snapshot before.
void BM_SnapshotAndRestore(benchmark::State& state) {
    TableModelPtr table = midGame(5);
    // Taken once, outside the timing and with no earlier snapshot passed in. It serves as both the
    // base that later snapshots share decks with and the state each iteration returns to.
    auto before = engine::undo::TableSnapshot::take(*table, 100, false);
    for (auto _ : state) {
        // Takes a card from one deck and puts it on another, the two changed decks of the cycle.
        // The restore at the end of the iteration puts it back; without that the hidden deck would
        // lose a card per iteration and run out.
        auto card = table->hiddenCardsDeck.get()->removeLastCard();
        table->waste.get()->addLast(card);
        auto after = engine::undo::TableSnapshot::take(*table, 120, false, before.get());
        before->restoreInto(*table);
        benchmark::DoNotOptimize(after);
    }
}
BENCHMARK(BM_SnapshotAndRestore);

void BM_SnapshotOfOneAction(benchmark::State& state) {
    TableModelPtr table = midGame(5);
    auto before = engine::undo::TableSnapshot::take(*table, 100, false);
    // The card moves once, before the loop, so each iteration snapshots the same changed table
    // against the same base. This leaves out the move and the restore that BM_SnapshotAndRestore
    // includes.
    auto card = table->hiddenCardsDeck.get()->removeLastCard();
    table->waste.get()->addLast(card);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::undo::TableSnapshot::take(*table, 120, false, before.get()));
    }
}
BENCHMARK(BM_SnapshotOfOneAction);

// The app's wiring around the engine, without a screen: commands run last on
// the core dispatcher, delayed calls by hand, a seeded random source.
struct HeadlessApp {
    // Wires the app in dependency order: shared objects into the injector, then a listener per
    // command entry, then the model data a bot game reads. The injector gets addresses of members,
    // so the commands work on this one model and dispatcher, and the struct must stay where it was
    // built.
    HeadlessApp() : model(&dispatcher) {
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::mvc::EventDispatcher>(&dispatcher);
        injector.map<engine::support::DelayedCalls>(&calls);
        injector.map<frame::core::utils::RandomSource>(&random);
        for (const auto& entry : engine::commands::EngineCommands::table()) {
            // Copied into a local so that the handler keeps its own creator and does not refer to
            // the loop's entry after the loop has ended.
            auto create = entry.create;
            subscriptions.push_back(dispatcher.listen(
                entry.type,
                [this, create](platform::mvc::Event& event) {
                    // Each event gets a new command, injected before it is executed, so no command
                    // object carries state from one event to the next.
                    auto command = create();
                    command->inject(injector);
                    command->execute(event);
                },
                INT_MIN));
        }
        auto bot = std::make_shared<frame::vos::BotVO>();
        bot->setId("s1");
        bot->baseMinAiDelays = {0};
        bot->baseMaxAiDelays = {0};
        bot->baseJokerChances = {0.5};
        bot->baseMinTerminateDelay = 1;
        bot->baseMaxTerminateDelay = 2;
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = "s1";
        saloon->defaultBot = bot;
        model.currentSaloon = saloon;
        std::map<std::string, double> points;
        // Keys "2" to "14" map to their own number, so "14" gives 14: the same range of values
        // that BM_Make52Cards passes to CardVO::create. Base and extra points get equal copies.
        for (int v = 2; v <= 14; ++v)
            points[std::to_string(v)] = v;
        model.basePoints = points;
        model.extraPoints = points;
    }
    // The order matters: the model is constructed with the dispatcher's address, and the
    // subscriptions, declared last, are destroyed first, while the objects their handlers use
    // still exist.
    platform::mvc::EventDispatcher dispatcher;
    frame::models::GameModel model;
    engine::support::ManualDelayedCalls calls;
    // A fixed seed, so random choices follow the same sequence in each run of the benchmark.
    frame::core::utils::SeededRandomSource random{99};
    platform::mvc::Injector injector;
    std::vector<platform::bind::Subscription> subscriptions;
};

void BM_WholeBotGame(benchmark::State& state) {
    // An empty sink swallows the log lines and the level drops those below Warn, which keeps
    // output out of the timing.
    platform::debug::Log::setSink([](const platform::debug::LogLine&) {});
    platform::debug::Log::setMinimumLevel(platform::debug::Level::Warn);
    HeadlessApp app;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        frame::core::events::GameEvent reset(
            frame::core::events::GameEvent::RESET,
            frame::core::events::ResetGameData{seed++, true, false});
        // The reset has to come first: the next line dereferences the player's table and clones
        // it, so both sides start from the same deal.
        app.dispatcher.dispatchEvent(reset);
        app.model.opponentTableModel = app.model.playerTableModel.get()->clone();
        frame::core::events::GameEvent play(frame::core::events::GameEvent::AI_PLAY);
        app.dispatcher.dispatchEvent(play);
        // Runs the delayed calls queued by the commands at once, inside the timed part, instead of
        // waiting for a real clock.
        app.calls.runAll(10);
    }
    // Called on the class, not through the app, so the app's destructor does not stand in for it.
    engine::commands::AIPlayCommand::reset();
    platform::debug::Log::setSink({});
}
BENCHMARK(BM_WholeBotGame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The floor under the deal and the snapshot: making the 52 card objects.
void BM_Make52Cards(benchmark::State& state) {
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the figure includes freeing the cards. Reserving
        // 52 places avoids regrowth of the list.
        engine::table::CardList cards;
        cards.reserve(52);
        for (int i = 0; i < 52; ++i) {
            // Four consecutive numbers share a first argument: 0 gives (2, 0), 5 gives (3, 1) and
            // 51 gives (14, 3), so each of the 13 by 4 pairs is made once.
            cards.push_back(engine::table::CardVO::create(2 + i / 4, i % 4));
        }
        benchmark::DoNotOptimize(cards);
    }
}
BENCHMARK(BM_Make52Cards);

}  // namespace

namespace {

// The other floor under the deal: an empty table with its thirteen decks.
void BM_EmptyTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::table::TableModel::create());
    }
}
BENCHMARK(BM_EmptyTable);

}  // namespace
