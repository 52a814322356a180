// A second player for the end-to-end tests: the online and engine commands on
// a core of their own, logged in to the local game server like the app, with
// no display. It searches for a match, makes moves, chats and ends the game
// (or, with other commands, challenges and answers) by raising the same
// events the screens raise, and records the panels online play asks it to
// open and close.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/registration/EngineRegistration.h"
#include "engine/support/ManualDelayedCalls.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/commands/ServerTransport.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "online/countdown/CountdownCommands.h"
#include "online/match/MatchCommands.h"
#include "online/relay/ChatReceiver.h"
#include "online/relay/RelayCommands.h"
#include "online/results/ResultCommands.h"
#include "online/server/PrivateMessage.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "platform/mvc/CommandMap.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "server/common/Digest.h"

namespace test_support {

struct ScriptedPlayerOptions {
    using Commands = void (*)(frame::core::CommandRegistry&);
    // The online commands beside the engine's and the relay's: by default
    // those of a head-to-head game (the match, its results and countdown).
    std::vector<Commands> commands{&online::match::MatchCommands::registerAll,
                                   &online::results::ResultCommands::registerAll,
                                   &online::countdown::registerCountdownCommands};
    // Saloons "s1" to "sN" (at least one), a head-to-head game without
    // cooldown in each costing 50 coins times its number.
    int saloons = 1;
    std::int32_t coins = 500;
};

class ScriptedPlayer {
public:
    // clock drives the player's runtime timers (its end-game countdown).
    ScriptedPlayer(const std::string& userId, const std::string& salt, std::uint16_t port,
                   const platform::runtime::Clock& clock, const ScriptedPlayerOptions& options = {})
        : clock_(clock), timers_(clock), commands_(injector_), model_(&core_) {
        injector_.map<platform::runtime::TimerQueue>(&timers_);
        injector_.map<online::server::Server>(&server);
        injector_.map<frame::core::commands::ServerTransport>(&server);
        injector_.map<platform::mvc::EventDispatcher>(&core_);
        injector_.map<frame::models::GameModel>(&model_);
        injector_.map<engine::support::DelayedCalls>(&delayed_);
        engine::registration::registerEngineCommands(registry_);
        online::relay::RelayCommands::registerAll(registry_);
        for (const auto commands : options.commands) {
            commands(registry_);
        }
        for (const auto& row : frame::core::commandTable()) {
            if (registry_.has(row.command)) {
                commands_.mapEvent(std::string(row.type), registry_.find(row.command));
                subscriptions_.add(core_.listen(
                    std::string(row.type),
                    [this](platform::mvc::Event& event) { commands_.execute(event); }, INT_MIN));
            }
        }
        // Panels: the follow-up of a removal runs at once; openings and
        // removals are recorded.
        subscriptions_.add(core_.listen(
            frame::core::events::UIEvent::REMOVE_PANEL, [this](platform::mvc::Event& event) {
                auto& request = static_cast<frame::core::events::UIEvent&>(event);
                removed.insert(removed.end(), request.names.begin(), request.names.end());
                if (request.afterCompleteEvent) {
                    core_.dispatchEvent(*request.afterCompleteEvent);
                }
            }));
        subscriptions_.add(core_.listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
                if (const auto* request = event.dataAs<frame::core::events::PanelRequest>()) {
                    panels.push_back(request->panel());
                    requests.push_back(*request);
                } else if (const auto* descriptor = event.dataAs<nlohmann::json>()) {
                    panels.push_back(descriptor->value("panel", ""));
                }
            }));
        subscriptions_.add(server.listen(
            online::server::ServerEvent::PRIVATE_MESSAGE, [this](platform::mvc::Event& event) {
                if (const auto* message = event.dataAs<online::server::PrivateMessage>()) {
                    online::relay::ChatReceiver::receive(model_, *message);
                }
            }));
        std::vector<frame::vos::SaloonPtr> saloons;
        for (int i = 1; i <= std::max(options.saloons, 1); ++i) {
            auto saloon = std::make_shared<frame::vos::SaloonVO>();
            saloon->id = "s" + std::to_string(i);
            saloon->versusNoCooldownCoinsCost = 50 * i;
            saloons.push_back(saloon);
        }
        model_.saloons = saloons;
        model_.currentSaloon = saloons.front();
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = userId;
        player->username = userId;
        player->coins = options.coins;
        model_.player = player;
        server.connect("127.0.0.1", port, "dunmore2", "Lobby");
        userId_ = userId;
        password_ = userId + "&" + server::common::Digest::md5Hex(userId + salt);
    }

    // One turn: the connection and a display frame of the engine's calls.
    void poll() {
        server.poll();
        delayed_.advanceFrames(1);
        timers_.runDue(clock_.nowMs());
        if (!loginSent_ && server.isConnected()) {
            loginSent_ = true;
            server.login(userId_, password_);
        }
    }
    void raise(const char* type, std::any data = {}) {
        frame::core::events::WorldEvent event(type, std::move(data));
        core_.dispatchEvent(event);
    }
    frame::models::GameModel& model() { return model_; }
    bool opened(const std::string& panel) const {
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }
    std::size_t timesOpened(const std::string& panel) const {
        return static_cast<std::size_t>(std::count(panels.begin(), panels.end(), panel));
    }
    std::size_t timesRemoved(const std::string& panel) const {
        return static_cast<std::size_t>(std::count(removed.begin(), removed.end(), panel));
    }
    // The last request to open that panel, or null.
    const frame::core::events::PanelRequest* lastRequest(const std::string& panel) const {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->panel() == panel) {
                return &*it;
            }
        }
        return nullptr;
    }

    online::server::Server server;
    // The names of the panels asked to open and to close, in order, and the
    // openings that came as a PanelRequest.
    std::vector<std::string> panels;
    std::vector<std::string> removed;
    std::vector<frame::core::events::PanelRequest> requests;

protected:
    platform::mvc::EventDispatcher& events() { return core_; }

private:
    const platform::runtime::Clock& clock_;
    platform::runtime::TimerQueue timers_;
    platform::mvc::EventDispatcher core_;
    platform::mvc::Injector injector_;
    platform::mvc::CommandMap commands_;
    frame::core::CommandRegistry registry_;
    engine::support::ManualDelayedCalls delayed_;
    platform::bind::SubscriptionBag subscriptions_;
    frame::models::GameModel model_;
    std::string userId_;
    std::string password_;
    bool loginSent_ = false;
};

}  // namespace test_support
