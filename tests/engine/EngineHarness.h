// A small stand-in for the app around the engine: the core dispatcher with
// the engine's commands mapped by event type, the game model, manual delayed
// calls, a seeded random source, statistics, and an animator that records
// every transition request and completes it at once or when the test says.
#pragma once

#include <climits>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/commands/EngineCommands.h"
#include "engine/support/EngineStats.h"
#include "engine/support/GameScreenPort.h"
#include "engine/support/ManualDelayedCalls.h"
#include "engine/table/TableModel.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/models/GameModel.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

namespace enginetest {

class RecordingStats : public engine::support::EngineStats {
public:
    void recordJokerUse() override { ++jokerUses; }
    void recordFunnel(const std::string& step) override { funnel.push_back(step); }
    int jokerUses = 0;
    std::vector<std::string> funnel;
};

class FakeScreen : public engine::support::GameScreenPort {
public:
    bool isGameOpen() const override { return open; }
    void unlockInput() override { ++unlocks; }
    void resetDropTargets() override { ++dropResets; }
    bool open = true;
    int unlocks = 0;
    int dropResets = 0;
};

// Records each request assigned to the player's table and runs its callback
// at once (Immediate) or when complete() is called (Manual).
class RecordingAnimator {
public:
    enum class Mode { Immediate, Manual };

    explicit RecordingAnimator(frame::models::GameModel& model);
    Mode mode = Mode::Immediate;
    std::vector<engine::table::TransitionRequestPtr> requests;
    std::vector<engine::table::TransitionRequestPtr> hints;
    // Completes the oldest request still waiting; false when none waits.
    bool completeNext();
    void completeAll();
    std::size_t waiting() const { return waiting_.size(); }

private:
    void watch(const engine::table::TableModelPtr& table);
    std::deque<engine::table::TransitionRequestPtr> waiting_;
    platform::bind::Subscription tableWatch_;
    platform::bind::Subscription moveWatch_;
    platform::bind::Subscription hintWatch_;
};

class EngineHarness {
public:
    EngineHarness();
    ~EngineHarness();

    // Every event of these types is kept as a copy, in dispatch order.
    void record(const std::vector<std::string>& types);
    std::vector<const platform::mvc::Event*> recorded(const std::string& type) const;
    std::vector<std::string> recordedTypes() const;
    void clearRecorded() { events_.clear(); }
    // Sound identifiers played, in order.
    std::vector<std::string> sounds() const;

    void dispatch(platform::mvc::Event& event) { dispatcher.dispatchEvent(event); }
    void dispatch(platform::mvc::Event&& event) { dispatcher.dispatchEvent(event); }
    // A reset with noSend, then the first snapshot, as the bot game start does.
    void dealNoSend(std::uint32_t seed);
    // A reset on the sending path answered at once, as with no game room.
    void deal(std::uint32_t seed);

    engine::table::TableModel& table() { return *model.playerTableModel.get(); }

    platform::mvc::EventDispatcher dispatcher;
    frame::models::GameModel model;
    engine::support::ManualDelayedCalls calls;
    frame::core::utils::SeededRandomSource random{12345};
    RecordingStats stats;
    FakeScreen screen;
    platform::mvc::Injector injector;
    RecordingAnimator animator{model};

private:
    std::vector<std::unique_ptr<platform::mvc::Event>> events_;
    std::vector<platform::bind::Subscription> subscriptions_;
};

// Builds decks from short card texts such as "KS QH* JC*" (a star marks a
// face-up card), bottom first; "-" is an empty deck.
engine::table::CardList cards(const std::string& text);
void setColumn(engine::table::TableModel& table, int column, const std::string& text);
void setFoundation(engine::table::TableModel& table, int foundation, const std::string& text);
void setStock(engine::table::TableModel& table, const std::string& text);
void setWaste(engine::table::TableModel& table, const std::string& text);
// An empty table with the dealt foundation suits.
engine::table::TableModelPtr emptyTable();
// A foundation built from its ace up to value of its suit.
void fillFoundation(engine::table::TableModel& table, int foundation, int topValue);
std::string describe(const engine::table::AbstractDeck& deck);

}  // namespace enginetest
