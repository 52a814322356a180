// A core dispatcher that runs the registered commands the way the
// application core does (listeners first, the mapped command last), fake
// lobby and room channels, a manual clock with the runtime's timers and a
// recorder of what is raised on the core. Shared by the countdown, joker and
// tournament tests.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "online/relay/RoomChannel.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "services/stats/StatsVars.h"
#include "support/FakeTransport.h"

namespace online_test {

using frame::core::events::WorldEvent;
using nlohmann::json;

struct Sent {
    std::string command;
    json params;
};

using test_support::FakeTransport;

// Keeps what is sent instead of passing it on; chat messages are dropped. Only sendPvPMessage adds
// to rooms, so the two lists can differ in length: after one sendObject and one sendPvPMessage,
// rooms[0] belongs to sent[1].
class FakeRoom : public online::relay::RoomChannel {
public:
    void sendPvPMessage(const std::string& command, const json& params,
                        std::int64_t roomId) override {
        sent.push_back({command, params});
        rooms.push_back(roomId);
    }
    void sendObject(const std::string& command, const json& params) override {
        sent.push_back({command, params});
    }
    void sendChatMessage(const std::string&, std::int64_t, std::int64_t) override {}
    std::vector<Sent> sent;
    std::vector<std::int64_t> rooms;
};

// A copy of an event's type, data and callback, so a test can inspect it, or answer through the
// callback, after the event itself is gone.
struct Raised {
    std::string type;
    std::any data;
    platform::mvc::Callback callback;

    // The pointer form of any_cast gives null when the data is of another type, so panel() and
    // record() double as type checks. The pointer aims into this entry and lives no longer than
    // it.
    const frame::core::events::PanelRequest* panel() const {
        return std::any_cast<frame::core::events::PanelRequest>(&data);
    }
    const json* record() const { return std::any_cast<json>(&data); }
    // The descriptor of an ADD_PANEL, whichever form it was raised in.
    json descriptor() const {
        if (const auto* request = panel()) {
            return request->descriptor;
        }
        if (const auto* plain = record()) {
            return *plain;
        }
        // Data of neither form gives a null JSON value.
        return json();
    }
};

class OnlineFixture : public ::testing::Test {
protected:
    using Registration = std::function<void(frame::core::CommandRegistry&)>;

    // Takes the event types to record; an event of another type leaves no trace in raised. The
    // injector is given the addresses of the fixture's own members, so commands work on the same
    // fakes and model the test looks at.
    explicit OnlineFixture(std::vector<const char*> recorded)
        : timers(clock), commands(injector), model(&core) {
        injector.map<frame::core::commands::ServerTransport>(&transport);
        injector.map<online::relay::RoomChannel>(&room);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::runtime::TimerQueue>(&timers);
        for (const char* type : recorded) {
            // Listens at the default priority, ahead of the commands install() adds, so an event
            // is recorded before the events its own command raises.
            subscriptions.push_back(core.listen(type, [this](platform::mvc::Event& event) {
                raised.push_back({event.type(), event.data, event.callback});
            }));
        }
        model.player = std::make_shared<frame::vos::PlayerVO>();
        model.player.get()->isPlayer = true;
        model.launchParams = std::make_shared<frame::vos::LaunchParams>();
        // These statistics are one shared instance for the process. They are reset here and again
        // in the destructor, so that no test sees another's values.
        services::stats::StatsVars::instance() = services::stats::StatsVars();
    }

    ~OnlineFixture() override {
        services::stats::StatsVars::instance() = services::stats::StatsVars();
    }

    // Maps every command table row whose command the registration provides.
    void install(const Registration& registration) {
        // The registry has to be filled first, because the loop skips the table rows whose command
        // it lacks.
        registration(registry);
        for (const auto& row : frame::core::commandTable()) {
            if (!registry.has(row.command)) {
                continue;
            }
            std::string type(row.type);
            commands.mapEvent(type, registry.find(row.command));
            // INT_MIN is the lowest priority, which puts the command after the other listeners of
            // its type.
            subscriptions.push_back(core.listen(
                type, [this](platform::mvc::Event& event) { commands.execute(event); }, INT_MIN));
        }
    }

    void raise(const char* type, std::any data = {}, platform::mvc::Callback callback = {}) {
        WorldEvent event(type, std::move(data), std::move(callback));
        core.dispatchEvent(event);
    }

    // Moves the clock in steps of at most 100 ms and runs the due timers after each, so a timer
    // set by another timer's callback can still fire within the same call. advance(250) makes
    // steps of 100, 100 and 50; zero or less does nothing.
    void advance(std::int64_t ms) {
        for (std::int64_t i = 0; i < ms; i += 100) {
            clock.advance(std::min<std::int64_t>(100, ms - i));
            timers.runDue(clock.nowMs());
        }
    }

    // A type that was not passed to the constructor counts as 0 even when it was dispatched.
    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& entry : raised) {
            if (entry.type == type) {
                ++n;
            }
        }
        return n;
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& entry : raised) {
            out.push_back(entry.type);
        }
        return out;
    }
    // The descriptors of the panels requested so far, in order.
    std::vector<json> panels() const {
        std::vector<json> out;
        for (const auto& entry : raised) {
            if (entry.type == frame::core::events::UIEvent::ADD_PANEL) {
                out.push_back(entry.descriptor());
            }
        }
        return out;
    }
    // Searches from the newest entry back and gives null when there is none. The pointer aims into
    // raised, so the next recorded event may invalidate it.
    const Raised* last(const std::string& type) const {
        for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
            if (it->type == type) {
                return &*it;
            }
        }
        return nullptr;
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& entry : raised) {
            if (entry.type == frame::sound::ExternalSoundEvent::PLAY_SOUND) {
                // This form of any_cast throws when the data is not exactly a std::string, a plain
                // character pointer included.
                out.push_back(std::any_cast<std::string>(entry.data));
            }
        }
        return out;
    }

    // The order of declaration matters: clock precedes timers, injector precedes commands, and
    // core precedes model, as each is handed to the later one's constructor. subscriptions comes
    // after core and so is destroyed before it.
    FakeTransport transport;
    FakeRoom room;
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    platform::mvc::CommandMap commands;
    frame::core::CommandRegistry registry;
    frame::models::GameModel model;
    std::vector<platform::bind::Subscription> subscriptions;
    std::vector<Raised> raised;
};

}  // namespace online_test
