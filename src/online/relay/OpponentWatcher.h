// Follows a human opponent during a match: replays the relayed moves, turns
// and undos on the mirror of the opponent's table (moves three display
// frames apart, holding the other messages back meanwhile) and turns the
// server's result pushes about this player into the result panels. Relayed
// data comes from another device, so every message is checked and a bad one
// is logged and dropped. One watcher per human match, from the match start
// until the game-data teardown destroys it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/mirror/AIActionsPlayer.h"
#include "engine/support/DelayedCalls.h"
#include "engine/support/GameScreenPort.h"
#include "engine/table/TableModel.h"
#include "platform/bind/Subscription.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/runtime/TimerQueue.h"

namespace frame::models {
class GameModel;
}

namespace online::relay {

struct WatcherServices {
    engine::support::DelayedCalls* delayedCalls = nullptr;  // not owned; null runs at once
    engine::support::GameScreenPort* screen = nullptr;      // not owned; null counts as open
    // The opponent-left delay runs here: the teardown kills delayed calls.
    platform::runtime::TimerQueue* timers = nullptr;  // not owned; null runs at once
};

class OpponentWatcher : public std::enable_shared_from_this<OpponentWatcher> {
public:
    using Services = WatcherServices;
    static constexpr int FRAMES_PER_MOVE = 3;
    static constexpr double OPPONENT_LEFT_SECONDS = 5.0;
    static constexpr std::size_t MAX_DATA_TEXT = 64 * 1024;
    static constexpr std::size_t MAX_BATCH = 52;
    static constexpr int LISTENER_PRIORITY = -1;

    // Builds the mirror on the opponent table and listens to the wrapper's
    // DATA events after every other listener. The dispatcher is the core.
    static std::shared_ptr<OpponentWatcher> create(frame::models::GameModel& model,
                                                   engine::table::TableModelPtr opponentTable,
                                                   platform::mvc::EventDispatcher& serverEvents,
                                                   platform::mvc::EventDispatcher& dispatcher,
                                                   Services services = {});
    ~OpponentWatcher();
    OpponentWatcher(const OpponentWatcher&) = delete;
    OpponentWatcher& operator=(const OpponentWatcher&) = delete;

    // Stops listening and drops every pending replay; idempotent.
    void destroy();
    bool destroyed() const { return destroyed_; }
    bool locked() const { return locked_; }
    std::size_t queued() const { return queue_.size(); }
    engine::mirror::AIActionsPlayer& mirror() { return mirror_; }

private:
    OpponentWatcher(frame::models::GameModel& model, engine::table::TableModelPtr opponentTable,
                    platform::mvc::EventDispatcher& dispatcher, Services services);

    void onData(const nlohmann::json& message);
    void onMove(const nlohmann::json& data);
    void onTurnCards(const nlohmann::json& data);
    void runOrQueue(std::function<void(const nlohmann::json&)> call, nlohmann::json argument);
    void unlock();
    void winStep(const nlohmann::json& data);
    void lossStep(const nlohmann::json& data);
    void showServerError(const nlohmann::json& message);
    void later(int frames, std::function<void()> call, engine::support::DelayedCallId* id);

    frame::models::GameModel& model_;
    platform::mvc::EventDispatcher& dispatcher_;
    Services services_;
    engine::mirror::AIActionsPlayer mirror_;
    bool locked_ = false;
    bool destroyed_ = false;
    struct Pending {
        std::function<void(const nlohmann::json&)> call;
        nlohmann::json argument;
    };
    std::vector<Pending> queue_;
    engine::support::DelayedCallId unlockCall_ = 0;
    std::vector<engine::support::DelayedCallId> replayCalls_;
    platform::bind::Subscription subscription_;
};

}  // namespace online::relay
