// The configuration and the player record end to end: a client logged in to
// the local game server with the data handlers asks for the time, the
// configuration and the record in login order, joins its saloon, and the
// server's charges come back as records that persist in the player store.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/ConfigVO.h"
#include "online/data/DataCommands.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/LobbyState.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "platform/mvc/CommandMap.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "server/game/data/PlayerDataService.h"
#include "support/GameServerHarness.h"

namespace {

using frame::core::events::WorldEvent;
using nlohmann::json;
using online::server::Server;
using online::server::ServerEvent;
using test_support::GameServerHarness;
using test_support::passwordFor;

// A small app core around a real Server. Events raised on core_ reach the data commands through
// commands_, the commands talk to the server and write into model_, and the listeners set up in
// the constructor record panels, alerts and messages for the tests to read. A test calls loginAs
// once and then waitFor, because replies are handled while the harness polls. Several callbacks
// capture this, so a Client must stay at one address for its whole life.
class Client {
public:
    // Members are built in declaration order, not in the order of this list: clock_ comes before
    // timers_ and injector_ before commands_, so each reference points to a finished object. The
    // harness is held by reference and must outlive the Client.
    explicit Client(GameServerHarness& harness)
        : harness_(harness), timers_(clock_), commands_(injector_), model_(&core_) {
        injector_.map<Server>(&server);
        // The same server object answers for both types, so a command that asks for the transport
        // uses the connection that loginAs opens.
        injector_.map<frame::core::commands::ServerTransport>(&server);
        injector_.map<platform::mvc::EventDispatcher>(&core_);
        injector_.map<frame::models::GameModel>(&model_);
        injector_.map<platform::runtime::TimerQueue>(&timers_);
        online::data::DataCommands::registerAll(registry_);
        for (const auto& row : frame::core::commandTable()) {
            // Table rows whose command the data handlers did not register are passed over. Their
            // events can still be raised here, but no command runs for them.
            if (registry_.has(row.command)) {
                commands_.mapEvent(std::string(row.type), registry_.find(row.command));
                subscriptions_.push_back(core_.listen(
                    std::string(row.type),
                    [this](platform::mvc::Event& event) { commands_.execute(event); }, INT_MIN));
            }
        }
        // ADD_PANEL comes with one of two payloads. A PanelRequest adds a panel name alone; a json
        // descriptor adds a name and an alert message, which is null when the descriptor has none.
        // That is why a test can wait for alerts to become non-empty.
        subscriptions_.push_back(core_.listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
                if (const auto* request = event.dataAs<frame::core::events::PanelRequest>()) {
                    panels.push_back(request->panel());
                } else if (const auto* descriptor = event.dataAs<json>()) {
                    panels.push_back(descriptor->value("panel", ""));
                    alerts.push_back(descriptor->value("message", json()));
                }
            }));
        subscriptions_.push_back(
            server.listen(ServerEvent::DATA, [this](platform::mvc::Event& event) {
                if (const auto* message = event.dataAs<json>()) {
                    messages.push_back(*message);
                }
            }));
        // What the login does on every room-list update: time, configuration, record.
        subscriptions_.push_back(
            server.listen(ServerEvent::ROOMS_LIST_UPDATED, [this](platform::mvc::Event&) {
                // The sequence matters: the configuration supplies the saloons that the record
                // then opens and joins. The login test compares the replies with this same
                // sequence.
                server.sendLobbyMesage("getCurrentTime", json::object());
                raise(WorldEvent::LOAD_CONFIG);
                raise(WorldEvent::GET_DB_INFO, json{{"userId", userId_}});
            }));
        // loginAs writes through the player pointer, so the player has to exist before the first
        // login.
        model_.player = std::make_shared<frame::vos::PlayerVO>();
        model_.launchParams = std::make_shared<frame::vos::LaunchParams>();
        // From here on each harness poll also drives this server connection. The callback points
        // into this Client, so the harness must not be polled once the Client is destroyed; the
        // tests declare the harness first and poll through waitFor.
        harness_.alsoPoll([this] { server.poll(); });
    }

    // Stores the id twice, for the record request in the room-list listener and for the player in
    // the model. It returns without waiting for the login to finish, so a test has to wait for a
    // later effect such as currentSaloon. A failed ASSERT leaves just this function, and the
    // calling test goes on.
    void loginAs(const std::string& userId) {
        userId_ = userId;
        model_.player.get()->userId = userId;
        server.connect("127.0.0.1", harness_.port, "dunmore2", "Lobby");
        ASSERT_TRUE(waitFor([this] { return server.isConnected(); })) << "not connected";
        server.login(userId, passwordFor(userId));
    }
    void raise(const char* type, std::any data = {}, platform::mvc::Callback callback = {}) {
        WorldEvent event(type, std::move(data), std::move(callback));
        core_.dispatchEvent(event);
    }
    bool waitFor(const std::function<bool()>& done) { return harness_.pollUntil(done); }
    // A message without a command gives an empty text, so the positions here match those in
    // messages.
    std::vector<std::string> commandOrder() const {
        std::vector<std::string> names;
        for (const auto& message : messages) {
            names.push_back(message.value("command", ""));
        }
        return names;
    }
    frame::models::GameModel& model() { return model_; }
    frame::vos::PlayerVO& player() { return *model_.player.get(); }

    Server server;
    std::vector<std::string> panels;
    std::vector<json> alerts;
    std::vector<json> messages;

private:
    GameServerHarness& harness_;
    std::string userId_;
    // No code in Client moves this clock, so these tests do not wait for work that was put on
    // timers_ with a delay.
    platform::runtime::ManualClock clock_;
    platform::runtime::TimerQueue timers_;
    platform::mvc::EventDispatcher core_;
    platform::mvc::Injector injector_;
    platform::mvc::CommandMap commands_;
    frame::core::CommandRegistry registry_;
    frame::models::GameModel model_;
    // Declared last and therefore destroyed first, while core_ and server, the dispatchers these
    // came from, still exist.
    std::vector<platform::bind::Subscription> subscriptions_;
};

// The flags and the configuration cleared here are static and outlive a Client. Clearing them on
// both sides of a test keeps its outcome independent of the test order.
class DataLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        // With this flag still true the record would only update the player and no saloon would be
        // joined, so the waits for currentSaloon would fail.
        online::data::LoadUserDataCommand::setInitComplete(false);
        online::data::LobbyState::setComplete(false);
        frame::vos::ConfigVO::reset();
    }
};

TEST_F(DataLoopbackTest, LoginReceivesTimeConfigurationAndRecordThenJoinsTheSaloon) {
    GameServerHarness harness;
    ASSERT_NE(harness.port, 0);
    auto data = server::game::data::PlayerDataService::create();
    ASSERT_TRUE(data);
    // Installed before the client logs in, so that the handlers are in place when the room-list
    // listener sends its requests.
    data->install(*harness.game);
    Client client(harness);
    client.loginAs("777001");

    // The join is the last step of the login chain. Once the current saloon is set, the replies
    // before it have been applied and the checks below need no further waiting.
    ASSERT_TRUE(client.waitFor([&] { return client.model().currentSaloon.get() != nullptr; }))
        << "the saloon join never completed";
    std::vector<std::string> order;
    for (const auto& name : client.commandOrder()) {
        // Other messages are left out because the server may send more than these four. A repeated
        // reply would still fail the comparison, since each match is appended.
        if (name == "getCurrentTime" || name == "getConfig" || name == "getUserDBInfo" ||
            name == "joinSaloon") {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"getCurrentTime", "getConfig", "getUserDBInfo",
                                               "joinSaloon"}));
    EXPECT_EQ(client.model().saloons.get().size(), 5u);
    EXPECT_EQ(client.model().currentSaloon.get()->id.get(), "s1");
    EXPECT_TRUE(client.model().saloons.get()[0]->opened.get());
    EXPECT_FALSE(client.model().saloons.get()[1]->opened.get());
    EXPECT_EQ(client.player().coins.get(), 500);
    EXPECT_EQ(client.player().cash.get(), 10);
    EXPECT_EQ(client.player().level.get(), 1);
    EXPECT_EQ(client.panels, (std::vector<std::string>{"BackgroundsPanel", "SaloonsPanel"}));
    EXPECT_TRUE(client.model().initializationComplete.get());
}

TEST_F(DataLoopbackTest, ChargesComeBackAsRecordsAndPersistInThePlayerStore) {
    // The process id keeps parallel runs apart. The remove below clears a file left by an earlier
    // process with the same id.
    const auto file = std::filesystem::temp_directory_path() /
                      ("h_data_players_" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(file);
    {
        // The inner block ends the life of the client, the service and the harness, so the first
        // server is gone before the second one opens the same file.
        GameServerHarness harness(
            [&](server::game::GameServerConfig& config) { config.databasePath = file.string(); });
        auto data = server::game::data::PlayerDataService::create();
        data->install(*harness.game);
        Client client(harness);
        client.loginAs("777002");
        ASSERT_TRUE(client.waitFor([&] { return client.model().currentSaloon.get() != nullptr; }));

        bool unlocked = false;
        // The callback runs when the record in the answer has been applied, so the balance can be
        // read right after the wait: 10 - 2 = 8.
        client.raise(WorldEvent::RESET_COOLDOWN, json{{"gameType", "pvp"}, {"quantity", 0}},
                     [&] { unlocked = true; });
        ASSERT_TRUE(client.waitFor([&] { return unlocked; })) << "the cooldown skip failed";
        EXPECT_EQ(client.player().cash.get(), 8) << "s1 charges 2 tickets to skip the cooldown";
        EXPECT_EQ(client.model().cashDelta.get(), -2);

        // Four more skips cost 8 tickets; the fifth finds too few.
        for (int i = 0; i < 4; ++i) {
            // Without this the flag from the previous skip would end the next wait at once, before
            // its answer arrived.
            unlocked = false;
            client.raise(WorldEvent::RESET_COOLDOWN, json{{"gameType", "pvp"}, {"quantity", 0}},
                         [&] { unlocked = true; });
            ASSERT_TRUE(client.waitFor([&] { return unlocked; }));
        }
        EXPECT_EQ(client.player().cash.get(), 0);
        // No callback is passed because an error answer would not run it. The alert is the sign to
        // wait for.
        client.raise(WorldEvent::RESET_COOLDOWN, json{{"gameType", "pvp"}, {"quantity", 0}});
        ASSERT_TRUE(client.waitFor([&] { return !client.alerts.empty(); }))
            << "too few tickets must be an error answer";
        EXPECT_EQ(client.alerts.back(), "Not enough tickets.");
    }
    // A new run of the app: the first-load chain runs again.
    reset();
    {
        GameServerHarness harness(
            [&](server::game::GameServerConfig& config) { config.databasePath = file.string(); });
        auto data = server::game::data::PlayerDataService::create();
        data->install(*harness.game);
        Client client(harness);
        client.loginAs("777002");
        ASSERT_TRUE(client.waitFor([&] { return client.model().currentSaloon.get() != nullptr; }));
        // A fresh player starts with 10 tickets, so 0 can only come from the stored record.
        EXPECT_EQ(client.player().cash.get(), 0) << "the charges must survive a server restart";
        EXPECT_EQ(client.player().coins.get(), 500);
    }
    std::filesystem::remove(file);
}

}  // namespace
