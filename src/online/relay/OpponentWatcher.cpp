#include "online/relay/OpponentWatcher.h"

#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "online/relay/Panels.h"
#include "online/server/ServerEvent.h"
#include "platform/debug/Log.h"
#include "platform/runtime/Timer.h"

namespace online::relay {
namespace {

using frame::core::events::WorldEvent;
constexpr const char* MODULE = "relay";

void drop(const std::string& why) {
    platform::debug::Log::warn(MODULE, "relayed message dropped: " + why);
}

// The JSON object of a message's data text, or null (logged) when it is not one.
nlohmann::json parseDataText(const nlohmann::json& data) {
    if (!data.is_string()) {
        drop("data is not a text");
        return nullptr;
    }
    const std::string& text = data.get_ref<const std::string&>();
    if (text.size() > OpponentWatcher::MAX_DATA_TEXT) {
        drop("data text too long");
        return nullptr;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        drop("data is no JSON object");
        return nullptr;
    }
    return parsed;
}

bool truthy(const nlohmann::json& value) {
    if (value.is_null())
        return false;
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0.0;
    if (value.is_string())
        return !value.get_ref<const std::string&>().empty();
    return true;
}

bool flagOf(const nlohmann::json& record, const char* key) {
    auto found = record.find(key);
    return found != record.end() && truthy(*found);
}

}  // namespace

std::shared_ptr<OpponentWatcher> OpponentWatcher::create(
    frame::models::GameModel& model, engine::table::TableModelPtr opponentTable,
    platform::mvc::EventDispatcher& serverEvents, platform::mvc::EventDispatcher& dispatcher,
    Services services) {
    std::shared_ptr<OpponentWatcher> watcher(
        new OpponentWatcher(model, std::move(opponentTable), dispatcher, services));
    std::weak_ptr<OpponentWatcher> weak = watcher;
    watcher->subscription_ = serverEvents.listen(
        online::server::ServerEvent::DATA,
        [weak](platform::mvc::Event& event) {
            // Kept alive for the whole message: the teardown it may raise
            // drops the model's reference.
            if (auto self = weak.lock(); self && !self->destroyed_) {
                if (const auto* message = event.dataAs<nlohmann::json>();
                    message && message->is_object()) {
                    self->onData(*message);
                }
            }
        },
        LISTENER_PRIORITY);
    return watcher;
}

OpponentWatcher::OpponentWatcher(frame::models::GameModel& model,
                                 engine::table::TableModelPtr opponentTable,
                                 platform::mvc::EventDispatcher& dispatcher, Services services)
    : model_(model),
      dispatcher_(dispatcher),
      services_(services),
      mirror_(model, std::move(opponentTable), dispatcher) {}

OpponentWatcher::~OpponentWatcher() {
    // Pending calls hold the watcher weakly and do nothing now; the delayed
    // calls may already be gone, so they are not touched here.
    subscription_.reset();
}

void OpponentWatcher::destroy() {
    destroyed_ = true;
    subscription_.reset();
    if (services_.delayedCalls != nullptr) {
        for (auto id : replayCalls_) {
            services_.delayedCalls->cancel(id);
        }
        services_.delayedCalls->cancel(unlockCall_);
    }
    replayCalls_.clear();
    unlockCall_ = 0;
    queue_.clear();
    locked_ = false;
}

void OpponentWatcher::later(int frames, std::function<void()> call,
                            engine::support::DelayedCallId* id) {
    if (services_.delayedCalls == nullptr || frames <= 0) {
        call();
        return;
    }
    std::weak_ptr<OpponentWatcher> weak = weak_from_this();
    auto guarded = [weak, call = std::move(call)] {
        if (auto self = weak.lock(); self && !self->destroyed_) {
            call();
        }
    };
    const auto scheduled = services_.delayedCalls->delayedCallFrames(frames, std::move(guarded));
    if (id != nullptr) {
        *id = scheduled;
    } else {
        replayCalls_.push_back(scheduled);
    }
}

void OpponentWatcher::onData(const nlohmann::json& message) {
    const nlohmann::json data = message.contains("data") ? message["data"] : nlohmann::json();
    if (data.is_string() && data.get_ref<const std::string&>() == "ok") {
        return;
    }
    const std::string command = message.value("command", nlohmann::json()).is_string()
                                    ? message["command"].get<std::string>()
                                    : std::string();
    const nlohmann::json code = message.value("code", nlohmann::json());
    if (code.is_string() && code.get_ref<const std::string&>() == "error") {
        if (command != "notifyFriends") {
            showServerError(message);
        }
        return;
    }
    const bool roomMessage = command == "move" || command == "turnCards" || command == "undo" ||
                             command == "preserveUndo" || command == "notifyEndGame";
    if (roomMessage && model_.roomId.get() == -1) {
        platform::debug::Log::info(MODULE, "\"" + command + "\" outside a game room; skipped");
        return;
    }
    if (command == "turnCards") {
        onTurnCards(data);
    } else if (command == "move") {
        onMove(data);
    } else if (command == "preserveUndo") {
        runOrQueue([this](const nlohmann::json&) { mirror_.preserveUndo(); }, nullptr);
    } else if (command == "undo") {
        if (!data.is_string() || data.get_ref<const std::string&>().size() > MAX_DATA_TEXT) {
            drop("undo without a record text");
            return;
        }
        runOrQueue(
            [this](const nlohmann::json& record) {
                if (record.is_string()) {
                    mirror_.undo(record.get_ref<const std::string&>());
                }
            },
            data);
    } else if (command == "winGame" || command == "loseGame") {
        if (!data.is_object()) {
            drop("\"" + command + "\" without a user record");
            return;
        }
        if (command == "winGame") {
            runOrQueue([this](const nlohmann::json& record) { winStep(record); }, data);
        } else {
            runOrQueue([this](const nlohmann::json& record) { lossStep(record); }, data);
        }
    } else if (command == "notifyEndGame") {
        runOrQueue(
            [this](const nlohmann::json&) {
                dispatcher_.dispatchEvent(WorldEvent(WorldEvent::OPPONENT_END_GAME));
            },
            nullptr);
    }
}

void OpponentWatcher::onTurnCards(const nlohmann::json& data) {
    nlohmann::json record = parseDataText(data);
    if (!record.is_null()) {
        mirror_.turnCards(record);
    }
}

void OpponentWatcher::onMove(const nlohmann::json& data) {
    nlohmann::json parsed = parseDataText(data);
    if (parsed.is_null()) {
        return;
    }
    auto batch = parsed.find("batch");
    if (batch == parsed.end() || !batch->is_array() || batch->empty() ||
        batch->size() > MAX_BATCH) {
        drop("move without a batch of 1 to 52 records");
        return;
    }
    if (services_.delayedCalls != nullptr && unlockCall_ != 0) {
        services_.delayedCalls->cancel(unlockCall_);
        unlockCall_ = 0;
    }
    locked_ = true;
    const int n = static_cast<int>(batch->size());
    for (int k = 0; k < n; ++k) {
        nlohmann::json record = (*batch)[static_cast<std::size_t>(k)];
        later(
            FRAMES_PER_MOVE * k, [this, record] { mirror_.moveCards(record); }, nullptr);
    }
    if (destroyed_) {
        return;
    }
    later(
        FRAMES_PER_MOVE * n, [this] { unlock(); }, &unlockCall_);
}

void OpponentWatcher::runOrQueue(std::function<void(const nlohmann::json&)> call,
                                 nlohmann::json argument) {
    if (locked_) {
        queue_.push_back({std::move(call), std::move(argument)});
        return;
    }
    call(argument);
}

void OpponentWatcher::unlock() {
    unlockCall_ = 0;
    locked_ = false;
    std::vector<Pending> pending = std::move(queue_);
    queue_.clear();
    auto self = shared_from_this();
    for (auto& entry : pending) {
        if (destroyed_) {
            return;
        }
        entry.call(truthy(entry.argument) ? entry.argument : nlohmann::json());
    }
}

void OpponentWatcher::winStep(const nlohmann::json& data) {
    platform::mvc::EventDispatcher* core = &dispatcher_;
    core->dispatchEvent(WorldEvent(WorldEvent::TRACK_GAME_END, nlohmann::json{{"victory", true}}));
    core->dispatchEvent(WorldEvent(WorldEvent::UPDATE_USER_DATA, data));
    const bool exit = flagOf(data, "exit");
    const bool logout = exit || flagOf(data, "logout");
    if (logout) {
        auto result = [core] {
            Panels::remove(core, {"AlertPanel", "OpponentLeftPanel", "ExitRequestPanel", "Game"},
                           Panels::addEvent({{"panel", "PvPResultPanel"}, {"logout", true}}));
        };
        const bool gameOpen = services_.screen == nullptr || services_.screen->isGameOpen();
        if (gameOpen) {
            Panels::add(core, {{"panel", "OpponentLeftPanel"},
                               {"title", {{"key", "opponent_left_title"}}},
                               {"message", {{"key", "opponent_left_body"}}},
                               {"buttons", {"Ok"}},
                               {"design", "opponentLeft"},
                               {"buttonsEnabled", false}});
            // A runtime timer, not tied to the watcher: the teardown below
            // destroys the watcher and kills every delayed call.
            if (services_.timers != nullptr) {
                auto holder = std::make_shared<std::unique_ptr<platform::runtime::Timer>>(
                    std::make_unique<platform::runtime::Timer>(
                        *services_.timers, static_cast<std::int64_t>(OPPONENT_LEFT_SECONDS * 1000),
                        1));
                (*holder)->onTimer([holder, result] {
                    result();
                    holder->reset();
                });
                (*holder)->start();
            } else {
                result();
            }
        } else {
            result();
        }
    } else {
        Panels::remove(core, {"AlertPanel", "ExitRequestPanel", "Game"},
                       Panels::addEvent({{"panel", "PvPResultPanel"}, {"logout", false}}));
    }
    core->dispatchEvent(WorldEvent(WorldEvent::DESTROY_GAME_DATA));
}

void OpponentWatcher::lossStep(const nlohmann::json& data) {
    platform::mvc::EventDispatcher* core = &dispatcher_;
    core->dispatchEvent(WorldEvent(WorldEvent::TRACK_GAME_END, nlohmann::json{{"victory", false}}));
    core->dispatchEvent(WorldEvent(WorldEvent::UPDATE_USER_DATA, data));
    Panels::remove(core, {"AlertPanel", "ExitRequestPanel", "Game"},
                   Panels::addEvent({{"panel", "PvPLosePanel"}}));
    core->dispatchEvent(WorldEvent(WorldEvent::DESTROY_GAME_DATA));
}

void OpponentWatcher::showServerError(const nlohmann::json& message) {
    auto textOf = [](const nlohmann::json& value) {
        if (value.is_string()) {
            return value.get<std::string>();
        }
        return value.is_null() ? std::string() : value.dump();
    };
    std::string text = "Code: " + textOf(message.value("code", nlohmann::json())) +
                       " Command: " + textOf(message.value("command", nlohmann::json())) +
                       " Data: " + textOf(message.value("data", nlohmann::json()));
    if (text.size() > 2048) {
        text.resize(2048);
    }
    Panels::add(&dispatcher_, Panels::alert("Server Error", text, "Ok"));
}

}  // namespace online::relay
