// Two clients against the local game server: matched in one saloon, a move
// of one reaches the other's opponent table through the mirror, a chat line
// arrives, and a win is reported and answered on both sides.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/registration/EngineRegistration.h"
#include "engine/support/ManualDelayedCalls.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "online/match/MatchCommands.h"
#include "online/relay/ChatReceiver.h"
#include "online/relay/RelayCommands.h"
#include "online/results/ResultCommands.h"
#include "online/server/PrivateMessage.h"
#include "online/server/Server.h"
#include "online/server/ServerEvent.h"
#include "platform/mvc/CommandMap.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/match/MatchService.h"
#include "support/GameServerHarness.h"

namespace {

using frame::core::events::WorldEvent;
using nlohmann::json;
using online::server::Server;
using online::server::ServerEvent;
using test_support::GameServerHarness;

// One player's client held in memory: an event dispatcher, the commands wired to it, a game model
// and a live connection to the harness server. Tests drive it with raise() and read the outcome
// from model(), panels and records. The injector, the listeners and the poll hook keep pointers to
// this object or its members, so it must stay at one address and the harness must not be polled
// once it is gone.
class Client {
public:
    Client(GameServerHarness& harness, const std::string& userId)
        : harness_(harness), commands_(injector_), model_(&core_) {
        injector_.map<Server>(&server);
        // The same connection is mapped under both types, so a command that asks for the transport
        // and one that asks for the Server talk over one socket and share one login.
        injector_.map<frame::core::commands::ServerTransport>(&server);
        injector_.map<platform::mvc::EventDispatcher>(&core_);
        injector_.map<frame::models::GameModel>(&model_);
        // Delayed work runs on a hand-driven clock, which moves only when the poll hook below
        // advances it.
        injector_.map<engine::support::DelayedCalls>(&delayed_);
        engine::registration::registerEngineCommands(registry_);
        online::relay::RelayCommands::registerAll(registry_);
        online::match::MatchCommands::registerAll(registry_);
        online::results::ResultCommands::registerAll(registry_);
        // The table may list commands that none of the four registrations supplied. Those rows are
        // skipped, so their events reach no command here.
        for (const auto& row : frame::core::commandTable()) {
            if (registry_.has(row.command)) {
                commands_.mapEvent(std::string(row.type), registry_.find(row.command));
                subscriptions_.push_back(core_.listen(
                    std::string(row.type),
                    [this](platform::mvc::Event& event) { commands_.execute(event); }, INT_MIN));
            }
        }
        // There is no user interface to close a panel, so the follow-up event is dispatched at
        // once. Without this, a flow that continues after the panel has gone would stop here.
        subscriptions_.push_back(core_.listen(
            frame::core::events::UIEvent::REMOVE_PANEL, [this](platform::mvc::Event& event) {
                auto& request = static_cast<frame::core::events::UIEvent&>(event);
                if (request.afterCompleteEvent) {
                    core_.dispatchEvent(*request.afterCompleteEvent);
                }
            }));
        // Panels are only noted by name, in the order they were asked for. A descriptor without a
        // name leaves an empty string, and an event without JSON data leaves nothing.
        subscriptions_.push_back(core_.listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
                if (const auto* descriptor = event.dataAs<json>()) {
                    panels.push_back(descriptor->value("panel", ""));
                }
            }));
        // Keeps a copy of each user record so the test can compare the coins in the last one after
        // the win.
        subscriptions_.push_back(
            core_.listen(WorldEvent::UPDATE_USER_DATA, [this](platform::mvc::Event& event) {
                if (const auto* record = event.dataAs<json>()) {
                    records.push_back(*record);
                }
            }));
        // Chat does not come through the command table: private messages are taken from the
        // connection itself and handed to the receiver together with this client's model.
        subscriptions_.push_back(
            server.listen(ServerEvent::PRIVATE_MESSAGE, [this](platform::mvc::Event& event) {
                if (const auto* message = event.dataAs<online::server::PrivateMessage>()) {
                    online::relay::ChatReceiver::receive(model_, *message);
                }
            }));
        // The stake is 50 and the purse 500, so a started match must leave 500 - 50 = 450 coins.
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = std::string("s1");
        saloon->versusNoCooldownCoinsCost = 50;
        model_.saloons = std::vector<frame::vos::SaloonPtr>{saloon};
        model_.currentSaloon = saloon;
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = userId;
        player->coins = 500;
        model_.player = player;
        // Each poll stands for one display frame of the replay clock.
        harness_.alsoPoll([this] {
            server.poll();
            delayed_.advanceFrames(1);
        });
        // Login must wait for the connection, and the constructor goes on polling until the server
        // lists a session under this user id, so that a search raised afterwards comes from a
        // known player.
        server.connect("127.0.0.1", harness_.port, "dunmore2", "Lobby");
        harness_.pollUntil([this] { return server.isConnected(); });
        server.login(userId, test_support::passwordFor(userId));
        harness_.pollUntil([&] { return harness_.game->sessionByName(userId) != nullptr; });
    }

    void raise(const char* type, std::any data = {}) {
        WorldEvent event(type, std::move(data));
        core_.dispatchEvent(event);
    }
    frame::models::GameModel& model() { return model_; }
    bool has(const std::string& panel) const {
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }

    Server server;
    std::vector<std::string> panels;
    std::vector<json> records;

private:
    GameServerHarness& harness_;
    platform::mvc::EventDispatcher core_;
    platform::mvc::Injector injector_;
    // Declared after the injector it is built on, just as model_ comes after core_. Members are
    // built in the order of declaration, so keep these pairs in order.
    platform::mvc::CommandMap commands_;
    frame::core::CommandRegistry registry_;
    engine::support::ManualDelayedCalls delayed_;
    // Destroyed before the command map, the dispatcher and the server, so the listeners' handles
    // go while the objects they were taken from still exist.
    std::vector<platform::bind::Subscription> subscriptions_;
    frame::models::GameModel model_;
};

TEST(MatchLoopback, TwoPlayersAreMatchedRelayAMoveAndChatAndAWinIsAnswered) {
    // Declared first so that it outlives both clients, which hold a reference to it.
    GameServerHarness harness;
    ASSERT_NE(harness.port, 0);
    auto data = server::game::data::PlayerDataService::create();
    ASSERT_TRUE(data);
    data->install(*harness.game);
    // The match service is built on the player data service, so that one has to exist first and
    // stay alive as long.
    auto match = server::game::match::MatchService::create(harness.io, *data);
    ASSERT_TRUE(match);
    match->install(*harness.game);
    // A fixed seed lets the test check the exact value on both sides and makes the deal
    // repeatable.
    match->useSeedOnce(424242);

    Client alice(harness, "880001");
    Client bob(harness, "880002");
    alice.raise(WorldEvent::START_PVP);
    // Bob may search only once Alice is in the queue. This fixes who waits and who completes the
    // pair.
    ASSERT_TRUE(harness.pollUntil([&] { return match->waitingCount() == 1; }))
        << "the first searcher is not waiting";
    bob.raise(WorldEvent::START_PVP);
    // The watcher serves as the sign of a running match: it is set only after the room has
    // acknowledged the deal, later than the seed and the names.
    ASSERT_TRUE(harness.pollUntil([&] {
        return alice.model().opponentWatcher.get() && bob.model().opponentWatcher.get();
    })) << "the match did not start on both sides";

    EXPECT_EQ(alice.model().seed.get(), 424242u);
    EXPECT_EQ(bob.model().seed.get(), 424242u) << "both sides must deal the same game";
    EXPECT_EQ(alice.model().roomId.get(), bob.model().roomId.get());
    // -1 is the value for no room, so equal ids alone would also pass if neither side had joined
    // one.
    EXPECT_NE(alice.model().roomId.get(), -1);
    EXPECT_EQ(alice.model().opponentName.get(), "880002");
    EXPECT_EQ(bob.model().opponentName.get(), "880001");
    EXPECT_FALSE(alice.model().isVirtual.get());
    EXPECT_TRUE(alice.has("Game"));
    EXPECT_TRUE(bob.has("Game"));
    EXPECT_EQ(alice.model().player.get()->coins.get(), 450);

    // Alice puts the top card of her first column onto her first foundation.
    auto table = alice.model().playerTableModel.get();
    auto column = table->table1.get();
    auto card = column->getLastCard();
    auto foundation = table->foundation1.get();
    alice.raise(WorldEvent::SEND_MOVE,
                frame::core::events::SendMoveData{column, foundation, {card}, false});
    // The move is replayed on Bob's side by his frame clock, so it needs further polls after the
    // message has arrived.
    ASSERT_TRUE(harness.pollUntil([&] {
        auto mirror = bob.model().opponentTableModel.get();
        return mirror && !mirror->foundation1.get()->empty();
    })) << "the move never reached the opponent's mirror";
    auto mirrored = bob.model().opponentTableModel.get()->foundation1.get()->getLastCard();
    // The two clients hold separate card objects, hence equals() and not a comparison of pointers.
    EXPECT_TRUE(mirrored->equals(*card)) << "the mirror shows another card";
    EXPECT_TRUE(mirrored->visible.get());

    alice.raise(WorldEvent::SEND_CHAT_MESSAGE, std::string("good luck"));
    ASSERT_TRUE(harness.pollUntil([&] { return bob.model().chatMessage.get() != nullptr; }))
        << "the chat line never arrived";
    EXPECT_EQ(bob.model().chatMessage.get()->text, "good luck");

    // Only Alice reports. Bob's panel can therefore appear only through what the server sends him.
    alice.raise(WorldEvent::PLAYER_WIN);
    ASSERT_TRUE(harness.pollUntil([&] {
        return alice.has("PvPResultPanel") && bob.has("PvPLosePanel");
    })) << "the result was not answered on both sides";
    EXPECT_EQ(alice.model().roomId.get(), -1);
    EXPECT_EQ(alice.model().opponentWatcher.get(), nullptr);
    EXPECT_EQ(bob.model().roomId.get(), -1);
    ASSERT_FALSE(alice.records.empty());
    // 500 - 50 + 100 = 550 for Alice, while Bob stays at 500 - 50 = 450. A record without coins
    // reads as 0 and fails.
    EXPECT_EQ(alice.records.back().value("coins", 0), 550) << "stake 50 paid, reward 100 won";
    ASSERT_FALSE(bob.records.empty());
    EXPECT_EQ(bob.records.back().value("coins", 0), 450);
    // has() would be content with two panels, so the exact number is counted here.
    EXPECT_EQ(std::count(alice.panels.begin(), alice.panels.end(), "PvPResultPanel"), 1)
        << "the player's own result reply must not reach the watcher as well";
}

}  // namespace
