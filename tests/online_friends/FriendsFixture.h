// A core dispatcher that runs the friends commands the way the application
// core does (listeners first, the mapped command last), a fake game-server
// transport, a fake HTTP client and account, graph settings for the
// pictures, and a recorder of what is raised on the core.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/context/Settings.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "online/friends/FacebookAccess.h"
#include "online/friends/FriendsCommands.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"
#include "support/FakeTransport.h"

namespace friends_test {

using frame::core::events::WorldEvent;
using nlohmann::json;

using test_support::FakeTransport;

// The account the commands see. The injector holds a pointer to the fixture's instance, so a test
// can change connected right up to the moment it raises an event.
class FakeAccess : public online::friends::FacebookAccess {
public:
    bool isFBConnected() const override { return connected; }
    std::string userId() const override { return "10001"; }
    std::string token() const override { return "tok-secret"; }
    std::string apiUrl(const std::string& path) const override {
        // The path is appended as it stands and has to bring its own leading slash, as
        // "/getFBData" does.
        return "https://api.example.test" + path;
    }
    bool connected = true;
};

class FriendsFixture : public ::testing::Test {
protected:
    // core and injector are declared before commands and model, so both exist when they are passed
    // on here. The services are mapped before a test can raise its first event.
    FriendsFixture() : commands(injector), model(&core) {
        std::ifstream file(std::string(GAME_SOURCE_DIR) + "/config/settings.json");
        json values = json::parse(file, nullptr, false);
        values["graphApiBase"] = "https://graph.example.test";
        settings =
            frame::context::Settings::fromJson(values, frame::context::Settings::noEnvironment());
        injector.map<frame::core::commands::ServerTransport>(&transport);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<frame::models::GameModel>(&model);
        injector.map<platform::http::HttpClient>(&http);
        injector.map<online::friends::FacebookAccess>(&access);
        if (settings) {
            // The mapping points into the optional, so settings must not be reset while commands
            // can still run.
            injector.map<frame::context::Settings>(&*settings);
        }
        online::friends::registerFriendsCommands(registry);
        for (const auto& row : frame::core::commandTable()) {
            std::string type(row.type);
            // The table also names commands of other modules. Rows whose command isn't registered
            // here are skipped, and their events run no command.
            if (registry.has(row.command)) {
                commands.mapEvent(type, registry.find(row.command));
                subscriptions.push_back(core.listen(
                    type, [this](platform::mvc::Event& event) { commands.execute(event); },
                    INT_MIN));
            }
        }
        // count() sees these three types only. A test that counts another event must add it here
        // first, or it will read 0.
        for (const char* type :
             {frame::core::events::UIEvent::ADD_PANEL, WorldEvent::FRIEND_LIST_UPDATED,
              WorldEvent::UPDATE_FRIENDS_STATUS}) {
            subscriptions.push_back(core.listen(
                type, [this](platform::mvc::Event& event) { raised.push_back(event.type()); }));
        }
        player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = std::string("10001");
        // This is the limit for the rating list: friends with up to 10 wins are rated on the first
        // load.
        player->wins = 10.0;
        model.player = player;
    }

    // The event lives on the stack and is dispatched at once, so listeners and the command have
    // run when this returns. Work that waits for an answer goes on when the fake transport or HTTP
    // client delivers it.
    void raise(const std::string& type, std::any data = {}, platform::mvc::Callback callback = {}) {
        WorldEvent event(type, std::move(data), std::move(callback));
        core.dispatchEvent(event);
    }
    std::size_t count(const std::string& type) const {
        return static_cast<std::size_t>(std::count(raised.begin(), raised.end(), type));
    }

    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    platform::mvc::CommandMap commands;
    frame::core::CommandRegistry registry;
    FakeTransport transport;
    platform::http::FakeHttpClient http;
    FakeAccess access;
    std::optional<frame::context::Settings> settings;
    frame::models::GameModel model;
    frame::vos::PlayerPtr player;
    std::vector<std::string> raised;
    // Declared last and so destroyed first, while the dispatcher, the command map and the recorder
    // that the listeners reach through this still exist. New members that a listener uses belong
    // above it.
    std::vector<platform::bind::Subscription> subscriptions;
};

}  // namespace friends_test
