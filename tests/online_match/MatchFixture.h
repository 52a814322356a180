// The app around the match, relay and result commands: a core dispatcher
// running the engine's and these modules' commands the way the application
// core does (listeners first, the command last), a fake game-server
// transport and room channel, manual delayed calls, a scripted random
// source and a panel manager stand-in that records every request and
// raises a removal's follow-up at once (no panel is open).
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/registration/EngineRegistration.h"
#include "engine/support/GameScreenPort.h"
#include "engine/support/ManualDelayedCalls.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/models/GameModel.h"
#include "frame/vos/BotVO.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "online/match/MatchCommands.h"
#include "online/relay/RelayCommands.h"
#include "online/relay/RoomChannel.h"
#include "online/results/ResultCommands.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "support/FakeTransport.h"

namespace match_test {

using frame::core::events::WorldEvent;
using nlohmann::json;

using test_support::FakeTransport;

// The three ways of sending share one list, so a test can also check the order between room
// messages, objects and chat.
class FakeRoom : public online::relay::RoomChannel {
public:
    struct Sent {
        std::string kind;
        std::string command;
        json params;
        // Stays -1 for objects, which are sent without a room.
        std::int64_t roomId = -1;
    };
    void sendPvPMessage(const std::string& command, const json& params,
                        std::int64_t roomId) override {
        sent.push_back({"room", command, params, roomId});
    }
    void sendObject(const std::string& command, const json& params) override {
        sent.push_back({"object", command, params, -1});
    }
    void sendChatMessage(const std::string& text, std::int64_t recipientId,
                         std::int64_t roomId) override {
        // Chat uses the same fields differently: the text is stored as the command, and the
        // recipient's id is a bare number in params.
        sent.push_back({"chat", text, recipientId, roomId});
    }
    std::vector<Sent> sent;
};

class FakeScreen : public engine::support::GameScreenPort {
public:
    bool isGameOpen() const override { return open; }
    void unlockInput() override {}
    void resetDropTargets() override {}
    // Tests set this to false to run commands as if the game screen were closed.
    bool open = true;
};

// A copy of what an event carried, kept after the event itself is gone. The callback is kept too,
// so a test can run it later as the receiver would.
struct Raised {
    std::string type;
    std::any data;
    platform::mvc::Callback callback;
    // Null when the payload is not json, for example when it is a typed panel request. The pointer
    // leads into this entry and is lost with it.
    const json* record() const { return std::any_cast<json>(&data); }
};

// Tests derive from this class, raise events on the core and answer through transport, room or
// timers. They then read raised, removals and the lists of sent messages.
class MatchFixture : public ::testing::Test {
protected:
    MatchFixture() : commands(injector), model(&core) {
        random =
            std::make_shared<frame::core::utils::ScriptedRandomSource>(std::vector<double>{0.5});
        injector.map<frame::core::commands::ServerTransport>(&transport);
        injector.map<online::relay::RoomChannel>(&room);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<frame::models::GameModel>(&model);
        injector.map<engine::support::DelayedCalls>(&delayed);
        injector.map<engine::support::GameScreenPort>(&screen);
        // The injector gets the bare pointer, while the random member keeps the object alive.
        // Putting another source into random later would not change what is mapped here.
        injector.map<frame::core::utils::RandomSource>(random.get());
        injector.map<platform::runtime::TimerQueue>(&timers);
        // This source is shared by the whole process and not held by the injector, so the
        // destructor has to clear it again.
        frame::core::utils::RandomSource::setGeneral(random);

        // Registration has to come before the loop below, which connects an event only if its
        // command is already known.
        engine::registration::registerEngineCommands(registry);
        online::relay::RelayCommands::registerAll(registry);
        online::match::MatchCommands::registerAll(registry);
        online::results::ResultCommands::registerAll(registry);
        for (const auto& row : frame::core::commandTable()) {
            std::string type(row.type);
            if (registry.has(row.command)) {
                commands.mapEvent(type, registry.find(row.command));
                subscriptions.push_back(core.listen(
                    type, [this](platform::mvc::Event& event) { commands.execute(event); },
                    INT_MIN));
            }
        }
        // The cast relies on REMOVE_PANEL being raised as a UIEvent. The names are stored before
        // the follow-up is dispatched, so if that follow-up removes more panels, removals still
        // lists them in the order they were asked for.
        subscriptions.push_back(core.listen(
            frame::core::events::UIEvent::REMOVE_PANEL, [this](platform::mvc::Event& event) {
                auto& request = static_cast<frame::core::events::UIEvent&>(event);
                removals.push_back(request.names);
                if (request.afterCompleteEvent) {
                    core.dispatchEvent(*request.afterCompleteEvent);
                }
            }));
        // Types outside this list are not recorded: count() gives 0 and last() gives null for
        // them, even if they were raised.
        for (const char* type :
             {frame::core::events::UIEvent::ADD_PANEL, WorldEvent::TRACK_GAME_START,
              WorldEvent::TRACK_GAME_MOVE, WorldEvent::TRACK_GAME_END,
              WorldEvent::TRACK_GAME_TURN_CARDS, WorldEvent::UPDATE_USER_DATA,
              WorldEvent::UPDATE_SALOONS, WorldEvent::DESTROY_GAME_DATA, WorldEvent::LOAD_OPPONENTS,
              WorldEvent::WIN, WorldEvent::LOSE, WorldEvent::EVALUATE_TOURNAMENT,
              WorldEvent::OPPONENT_END_GAME, WorldEvent::UPDATE_POINTS, "GameEvent::Reset"}) {
            subscriptions.push_back(core.listen(type, [this](platform::mvc::Event& event) {
                raised.push_back({event.type(), event.data, event.callback});
            }));
        }
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = std::string("10001");
        player->coins = 1000;
        player->cash = 5;
        player->language = std::string("de_AT");
        player->saloons = std::vector<std::string>{"s1", "s2"};
        model.player = player;
        model.launchParams = std::make_shared<frame::vos::LaunchParams>();
        model.setRandomInt([](int lo, int) { return lo; });
        // Builds saloons s1 to s5 with costs of 100 to 500 coins and a bot that has the id of its
        // saloon. The player's own list names only s1 and s2.
        for (int i = 1; i <= 5; ++i) {
            auto saloon = std::make_shared<frame::vos::SaloonVO>();
            saloon->id = "s" + std::to_string(i);
            saloon->versusNoCooldownCoinsCost = 100 * i;
            auto bot = std::make_shared<frame::vos::BotVO>();
            bot->setId(saloon->id.get());
            saloon->defaultBot = bot;
            saloons.push_back(saloon);
        }
        model.saloons = saloons;
        // Index 1 is saloon s2, so a match without cooldown costs 200 of the player's 1000 coins.
        model.currentSaloon = saloons[1];
        model.solitaireBonus = 150.0;
    }

    // The clock moves the whole way in one step, and then the due timers run. Calls held in
    // delayed don't depend on this clock and have to be run separately.
    void advanceMs(std::int64_t ms) {
        clock.advance(ms);
        timers.runDue(clock.nowMs());
    }

    // Without this the next test in the process could still draw from this test's scripted
    // numbers.
    ~MatchFixture() override { frame::core::utils::RandomSource::setGeneral(nullptr); }

    // The event made here is a plain WorldEvent. REMOVE_PANEL must not be raised this way, because
    // its listener casts to UIEvent.
    void raise(const std::string& type, std::any data = {}, platform::mvc::Callback callback = {}) {
        WorldEvent event(type, std::move(data), std::move(callback));
        core.dispatchEvent(event);
    }

    // Lists panels in the order they were raised. A json descriptor without a "panel" key gives an
    // empty name, and a payload of another type gives "<request>", so the count of panels stays
    // right.
    std::vector<std::string> panelsAdded() const {
        std::vector<std::string> names;
        for (const auto& entry : raised) {
            if (entry.type == frame::core::events::UIEvent::ADD_PANEL) {
                if (const auto* descriptor = entry.record()) {
                    names.push_back(descriptor->value("panel", ""));
                } else {
                    names.push_back("<request>");
                }
            }
        }
        return names;
    }
    // Null can mean two things: no panel was raised, or the latest one did not carry json. Earlier
    // json panels are not searched in the second case.
    const json* lastPanel() const {
        for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
            if (it->type == frame::core::events::UIEvent::ADD_PANEL) {
                return it->record();
            }
        }
        return nullptr;
    }
    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& entry : raised) {
            if (entry.type == type) {
                ++n;
            }
        }
        return n;
    }
    // Searches from the newest entry back. The pointer leads into raised, and recording another
    // event may move the entries, so use it before raising anything more.
    const Raised* last(const std::string& type) const {
        for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
            if (it->type == type) {
                return &*it;
            }
        }
        return nullptr;
    }

    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    platform::mvc::CommandMap commands;
    frame::core::CommandRegistry registry;
    FakeTransport transport;
    FakeRoom room;
    FakeScreen screen;
    engine::support::ManualDelayedCalls delayed;
    platform::runtime::ManualClock clock;
    // Built on clock, which therefore has to be declared first.
    platform::runtime::TimerQueue timers{clock};
    std::shared_ptr<frame::core::utils::ScriptedRandomSource> random;
    frame::models::GameModel model;
    std::vector<frame::vos::SaloonPtr> saloons;
    std::vector<Raised> raised;
    // One entry for each removal, holding the panel names it asked for.
    std::vector<std::vector<std::string>> removals;
    // Destroyed before the other members, as it is declared last, so the listeners are let go
    // while the members they use still exist.
    std::vector<platform::bind::Subscription> subscriptions;
};

}  // namespace match_test
