// What the session tests share: a fake game-server transport, a recorder of
// the events raised on the core, and the command map's part (a fresh command
// per dispatch, injected and executed).
#pragma once

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/commands/ServerTransport.h"
#include "online/session/SessionHooks.h"
#include "platform/bind/Subscription.h"
#include "platform/mvc/Event.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"

namespace session_test {

class FakeTransport : public frame::core::commands::ServerTransport {
public:
    void sendLobbyRequest(const std::string& command, const nlohmann::json& params) override {
        sent.emplace_back(command, params);
    }
    platform::mvc::EventDispatcher& serverEvents() override { return events; }
    void deliver(const nlohmann::json& message) {
        platform::mvc::Event event(DATA, message, {}, platform::mvc::Bubbles::No);
        events.dispatchEvent(event);
    }
    std::vector<std::pair<std::string, nlohmann::json>> sent;
    platform::mvc::EventDispatcher events;
};

// Keeps a copy of every event of the watched types, in the order raised.
class EventRecorder {
public:
    EventRecorder(platform::mvc::EventDispatcher& core, const std::vector<std::string>& types) {
        for (const std::string& type : types) {
            subscriptions_.add(core.listen(
                type, [this](platform::mvc::Event& event) { events.push_back(event.clone()); }));
        }
    }
    std::vector<std::string> types() const {
        std::vector<std::string> result;
        for (const auto& event : events) {
            result.push_back(event->type());
        }
        return result;
    }
    std::size_t count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& event : events) {
            if (event->type() == type) {
                ++n;
            }
        }
        return n;
    }
    const platform::mvc::Event* last(const std::string& type) const {
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if ((*event)->type() == type) {
                return event->get();
            }
        }
        return nullptr;
    }
    std::vector<std::unique_ptr<platform::mvc::Event>> events;

private:
    platform::bind::SubscriptionBag subscriptions_;
};

// What the command map does for a type: a fresh command per dispatch.
template <typename Command>
platform::bind::Subscription mapCommand(platform::mvc::EventDispatcher& core,
                                        platform::mvc::Injector& injector, const char* type) {
    return core.listen(
        type,
        [&injector](platform::mvc::Event& event) {
            auto command = std::make_shared<Command>();
            command->inject(injector);
            command->execute(event);
        },
        // Below the recorders, as the core runs a command after the listeners.
        -100);
}

// Hooks with every member filled by a harmless stand-in, for tests that
// replace the few they watch: the commands call every member unchecked.
inline online::session::SessionHooks completeHooks() {
    online::session::SessionHooks hooks;
    hooks.loadSoundCookie = [] {};
    hooks.installButtonEffects = [] {};
    hooks.createDragManager = [] { return nullptr; };
    hooks.attachStatsSenders = [](frame::models::GameModel&) {};
    hooks.publishTrafficIdentity = [](const std::string&, const std::string&) {};
    hooks.setStatsUserId = [](const std::string&) {};
    hooks.tutorials = [] { return nullptr; };
    hooks.isFBConnected = [] { return false; };
    hooks.storedLocale = [] { return std::optional<std::string>(); };
    hooks.setLanguage = [](const std::string&, std::function<void()> onLoaded) { onLoaded(); };
    hooks.loadXml = [](const std::string&, std::function<void(std::optional<std::string>)> done) {
        done(std::nullopt);
    };
    hooks.unixNowMs = [] { return std::int64_t{0}; };
    hooks.recordFunnel = [](const std::string&) {};
    hooks.startStatCalls = [] {};
    hooks.showDeveloperTool = [] {};
    hooks.chatReceived = [](const online::server::PrivateMessage&) {};
    hooks.newLobbyPanel = [] { return nullptr; };
    hooks.renderingStarted = [] { return true; };
    hooks.showConnectLoader = [](bool) {};
    hooks.reconnect = [] {};
    hooks.loginUser = [] {};
    hooks.lobbyComplete = [] { return false; };
    hooks.resetRestartFlags = [] {};
    hooks.hidePreloader = [] {};
    return hooks;
}

}  // namespace session_test
