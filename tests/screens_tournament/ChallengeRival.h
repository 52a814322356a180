// A second client for the challenge end-to-end tests: the online and engine
// commands of a friend's device on a core of their own, logged in to the
// local game server like the app, with no display. It loads its friends,
// challenges, answers and withdraws by raising the events the challenge
// screens raise, and records the panels online play asks it to open and close.
#pragma once

#include <algorithm>
#include <climits>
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
#include "online/challenge/ChallengeCommands.h"
#include "online/commands/PushMessageHandler.h"
#include "online/friends/FriendsCommands.h"
#include "online/relay/RelayCommands.h"
#include "online/server/Server.h"
#include "platform/mvc/CommandMap.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "server/common/Digest.h"

namespace tourapp {

class ChallengeRival {
public:
    ChallengeRival(const std::string& userId, const std::string& salt, std::uint16_t port,
                   const platform::runtime::Clock& clock)
        : clock_(clock),
          timers_(clock),
          commands_(injector_),
          model_(&core_),
          pushes_(server, core_, model_, {}, {}) {
        injector_.map<platform::runtime::TimerQueue>(&timers_);
        injector_.map<online::server::Server>(&server);
        injector_.map<frame::core::commands::ServerTransport>(&server);
        injector_.map<platform::mvc::EventDispatcher>(&core_);
        injector_.map<frame::models::GameModel>(&model_);
        injector_.map<engine::support::DelayedCalls>(&delayed_);
        engine::registration::registerEngineCommands(registry_);
        online::relay::RelayCommands::registerAll(registry_);
        online::friends::registerFriendsCommands(registry_);
        online::challenge::registerChallengeCommands(registry_);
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
                    opened.push_back(request->panel());
                    requests.push_back(*request);
                } else if (const auto* descriptor = event.dataAs<nlohmann::json>()) {
                    opened.push_back(descriptor->value("panel", ""));
                }
            }));
        for (int i = 1; i <= 3; ++i) {
            auto saloon = std::make_shared<frame::vos::SaloonVO>();
            saloon->id = "s" + std::to_string(i);
            saloon->versusNoCooldownCoinsCost = 50 * i;
            saloons_.push_back(saloon);
        }
        model_.saloons = saloons_;
        model_.currentSaloon = saloons_[0];
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = userId;
        player->username = userId;
        player->coins = 1000;
        model_.player = player;
        model_.gameFinished = true;
        server.connect("127.0.0.1", port, "dunmore2", "Lobby");
        userId_ = userId;
        password_ = userId + "&" + server::common::Digest::md5Hex(userId + salt);
    }

    // One turn: the connection, the engine's display frame and the timers.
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
    std::size_t timesOpened(const std::string& panel) const {
        return static_cast<std::size_t>(std::count(opened.begin(), opened.end(), panel));
    }
    std::size_t timesRemoved(const std::string& panel) const {
        return static_cast<std::size_t>(std::count(removed.begin(), removed.end(), panel));
    }
    const frame::core::events::PanelRequest* lastRequest(const std::string& panel) const {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->panel() == panel) {
                return &*it;
            }
        }
        return nullptr;
    }
    // The playing friend of that id, or null.
    frame::vos::UserPtr playingFriend(const std::string& id) {
        for (const auto& user : model_.playingFriends.get()) {
            if (user && user->userId.get() == id) {
                return user;
            }
        }
        return nullptr;
    }
    frame::models::GameModel& model() { return model_; }

    online::server::Server server;
    std::vector<std::string> opened;
    std::vector<std::string> removed;
    std::vector<frame::core::events::PanelRequest> requests;

private:
    const platform::runtime::Clock& clock_;
    platform::runtime::TimerQueue timers_;
    platform::mvc::EventDispatcher core_;
    platform::mvc::Injector injector_;
    platform::mvc::CommandMap commands_;
    frame::core::CommandRegistry registry_;
    engine::support::ManualDelayedCalls delayed_;
    platform::bind::SubscriptionBag subscriptions_;
    std::vector<frame::vos::SaloonPtr> saloons_;
    frame::models::GameModel model_;
    online::commands::PushMessageHandler pushes_;
    std::string userId_;
    std::string password_;
    bool loginSent_ = false;
};

}  // namespace tourapp
