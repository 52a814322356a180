// Two clients against the local game server: each sees the other online and
// loads its playing friends, one challenges the other, the other accepts, and the direct game
// starts on both with the same deal in one room.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/registration/EngineRegistration.h"
#include "engine/support/ManualDelayedCalls.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "online/challenge/ChallengeCommands.h"
#include "online/challenge/ChallengeRegisteredCommand.h"
#include "online/commands/PushMessageHandler.h"
#include "online/friends/FriendsCommands.h"
#include "online/relay/RelayCommands.h"
#include "online/results/ResultCommands.h"
#include "online/server/Server.h"
#include "platform/mvc/CommandMap.h"
#include "server/game/PlayerStore.h"
#include "server/game/data/PlayerDataService.h"
#include "server/game/data/PlayerDataStore.h"
#include "server/game/match/MatchService.h"
#include "server/game/presence/PresenceService.h"
#include "support/GameServerHarness.h"

namespace {

using frame::core::events::WorldEvent;
using nlohmann::json;
using online::server::Server;
using test_support::GameServerHarness;

// One complete client inside the test process, with its own connection, dispatcher, command map
// and model, and with recorders in place of a screen. Events raised on core_ run the mapped
// commands, which talk to the server, write to model_ or ask for panels; the test reads the model
// and the recorded panels. Two clients share one harness, so a wait for one of them moves both.
class Client {
public:
    Client(GameServerHarness& harness, const std::string& userId)
        : harness_(harness),
          commands_(injector_),
          model_(&core_),
          pushes_(server, core_, model_, {}, {}) {
        // Commands find their collaborators in the injector by type. The mappings have to name the
        // same server, dispatcher and model that pushes_ was given, or answers and pushes would
        // end up in different states.
        injector_.map<Server>(&server);
        injector_.map<frame::core::commands::ServerTransport>(&server);
        injector_.map<platform::mvc::EventDispatcher>(&core_);
        injector_.map<frame::models::GameModel>(&model_);
        injector_.map<engine::support::DelayedCalls>(&delayed_);
        engine::registration::registerEngineCommands(registry_);
        online::relay::RelayCommands::registerAll(registry_);
        online::friends::registerFriendsCommands(registry_);
        online::challenge::registerChallengeCommands(registry_);
        online::results::ResultCommands::registerAll(registry_);
        // Rows of the table whose command was not registered above are skipped, so the table may
        // name commands that this client does without.
        for (const auto& row : frame::core::commandTable()) {
            if (registry_.has(row.command)) {
                commands_.mapEvent(std::string(row.type), registry_.find(row.command));
                subscriptions_.push_back(core_.listen(
                    std::string(row.type),
                    [this](platform::mvc::Event& event) { commands_.execute(event); }, INT_MIN));
            }
        }
        // There is no screen to close panels, so the follow-up event is dispatched at once. A flow
        // that hangs its next step on the removal would stop here otherwise.
        subscriptions_.push_back(core_.listen(
            frame::core::events::UIEvent::REMOVE_PANEL, [this](platform::mvc::Event& event) {
                auto& request = static_cast<frame::core::events::UIEvent&>(event);
                if (request.afterCompleteEvent) {
                    core_.dispatchEvent(*request.afterCompleteEvent);
                }
            }));
        // A panel is asked for either with a PanelRequest, which can carry callbacks, or with a
        // bare json descriptor. Both leave a name in panels, but requests takes the first kind
        // alone, so the indexes of the two lists need not match.
        subscriptions_.push_back(core_.listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
                if (const auto* request = event.dataAs<frame::core::events::PanelRequest>()) {
                    panels.push_back(request->panel());
                    requests.push_back(*request);
                } else if (const auto* descriptor = event.dataAs<json>()) {
                    panels.push_back(descriptor->value("panel", ""));
                }
            }));
        // The stakes come out as s1 = 100, s2 = 200 and s3 = 300, which is why a game in s2 leaves
        // 800 of the 1000 coins set below.
        for (int i = 1; i <= 3; ++i) {
            auto saloon = std::make_shared<frame::vos::SaloonVO>();
            saloon->id = "s" + std::to_string(i);
            saloon->versusNoCooldownCoinsCost = 100 * i;
            saloons_.push_back(saloon);
        }
        model_.saloons = saloons_;
        model_.currentSaloon = saloons_[0];
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = userId;
        player->coins = 1000;
        model_.player = player;
        // A challenge that arrives while a game is running is refused at once, so the client has
        // to start with its game finished.
        model_.gameFinished = true;
        // Hooked in before the first wait below, because pollUntil makes progress on this
        // connection through this callback. It also moves the delayed calls on by one frame per
        // poll. The callback holds this, so the harness must not be polled once the client is
        // gone.
        harness_.alsoPoll([this] {
            server.poll();
            delayed_.advanceFrames(1);
        });
        server.connect("127.0.0.1", harness_.port, "dunmore2", "Lobby");
        harness_.pollUntil([this] { return server.isConnected(); });
        server.login(userId, test_support::passwordFor(userId));
        // Waits for the session on the server's side, not for a sign on the client, so that the
        // next client or request meets a game that already knows this user.
        harness_.pollUntil([&] { return harness_.game->sessionByName(userId) != nullptr; });
    }

    void raise(const char* type, std::any data = {}) {
        WorldEvent event(type, std::move(data));
        core_.dispatchEvent(event);
    }
    bool has(const std::string& panel) const {
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }
    // Searches from the newest request back, so a panel asked for twice yields its latest
    // callbacks. Null means that no PanelRequest had this name. The pointer goes stale as soon as
    // requests grows.
    const frame::core::events::PanelRequest* request(const std::string& panel) const {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->panel() == panel) {
                return &*it;
            }
        }
        return nullptr;
    }
    frame::models::GameModel& model() { return model_; }

    Server server;
    std::vector<std::string> panels;
    std::vector<frame::core::events::PanelRequest> requests;

private:
    GameServerHarness& harness_;
    // The order of these members matters: commands_ is built on injector_, model_ on core_, and
    // pushes_ on server, core_ and model_, so they have to follow what they use. Destruction runs
    // backwards and drops subscriptions_ while core_ still exists.
    platform::mvc::EventDispatcher core_;
    platform::mvc::Injector injector_;
    platform::mvc::CommandMap commands_;
    frame::core::CommandRegistry registry_;
    engine::support::ManualDelayedCalls delayed_;
    std::vector<frame::vos::SaloonPtr> saloons_;
    std::vector<platform::bind::Subscription> subscriptions_;
    frame::models::GameModel model_;
    online::commands::PushMessageHandler pushes_;
};

// Answers and pushes arrive at no fixed moment, so the steps wait with pollUntil for the state
// that the next one needs. A wait that times out ends the test with its own message instead of a
// later, puzzling failure.
TEST(ChallengeLoopback, OneChallengesTheOtherAcceptsAndTheDirectGameStartsOnBoth) {
    GameServerHarness harness;
    ASSERT_NE(harness.port, 0);
    server::game::presence::PresenceService::Options options;
    // The friendship is listed for 500001 alone, yet the checks below expect each player to see
    // the other.
    options.friendsOf =
        server::game::presence::PresenceService::fromLists({{"500001", {"500002"}}});
    auto data = server::game::data::PlayerDataService::create();
    data->install(*harness.game);
    // The matching opens the direct game, charges and pays it, and the room
    // acknowledges the deal; the relay of moves is the room's own.
    auto matches = server::game::match::MatchService::create(harness.io, *data);
    // matches is built on *data and presence on *matches, so they are created in this order and,
    // as locals, destroyed in the reverse one.
    matches->install(*harness.game);
    server::game::presence::PresenceService presence(std::move(options), *matches);
    presence.install(*harness.game);
    // The store is attached to the running game's own players, so the coins read at the end are
    // the server's figures and not a client's. The records are saved before the clients log in.
    auto store = server::game::data::PlayerDataStore::attach(harness.game->players()->handle());
    for (const auto& [id, name] : {std::pair{"500001", "Ann"}, std::pair{"500002", "Bea_Lee"}}) {
        server::game::data::PlayerData player;
        player.userId = id;
        player.userName = name;
        // This language is the source of the flag "fr" that both clients are expected to show for
        // their opponent.
        player.language = "fr_FR";
        player.saloons = {"s1", "s2"};
        player.coins = 1000;
        player.cash = 10;
        ASSERT_TRUE(store->save(player));
    }

    Client ann(harness, "500001");
    Client bea(harness, "500002");
    // Bea logs in second, so her arrival can be pushed to Ann, while Ann was there before Bea
    // could be told. That is why Bea alone has to ask for the list.
    bea.raise(WorldEvent::GET_ONLINE_FRIENDS);
    ASSERT_TRUE(harness.pollUntil([&] {
        return ann.model().onlineFriends.get().size() == 1 &&
               bea.model().onlineFriends.get().size() == 1;
    })) << "presence did not reach both: the login push on one, the online list on the other";
    EXPECT_EQ(ann.model().onlineFriends.get()[0].value("userId", ""), "500002");
    EXPECT_EQ(bea.model().onlineFriends.get()[0].value("userId", ""), "500001");
    // Both lists are needed: Ann's challenge takes an entry of hers as its payload, and Bea's side
    // refuses a challenger who is not among her playing friends.
    ann.raise(WorldEvent::GET_USER_FRIENDS);
    bea.raise(WorldEvent::GET_USER_FRIENDS);
    ASSERT_TRUE(harness.pollUntil([&] {
        return ann.model().playingFriends.get().size() == 1 &&
               bea.model().playingFriends.get().size() == 1;
    })) << "the playing friends never arrived";

    ann.raise(WorldEvent::INITIATE_CHALLENGE_GAME, ann.model().playingFriends.get()[0]);
    ASSERT_TRUE(harness.pollUntil([&] { return ann.has("ChallengeSaloonPanel"); }))
        << "the challenger was never asked to confirm";
    // Pressing accept runs the coin test and then sends the registration. The server's push of
    // that registration opens the panels awaited next, the wait on Ann's side and the request on
    // Bea's.
    ann.request("ChallengeSaloonPanel")->buttonCallback();
    ASSERT_TRUE(harness.pollUntil([&] {
        return ann.has("WaitingForChallengePanel") && bea.has("ChallengeRequestPanel");
    })) << "the registration did not reach both devices";

    bea.raise(WorldEvent::CHALLENGE_SEND_DECISION, true);
    ASSERT_TRUE(harness.pollUntil([&] { return ann.has("Game") && bea.has("Game"); }))
        << "the game screen did not open on both devices";

    for (Client* client : {&ann, &bea}) {
        frame::models::GameModel& model = client->model();
        EXPECT_TRUE(model.direct.get());
        EXPECT_TRUE(model.pvp.get());
        EXPECT_EQ(model.lastGameSaloonId.get(), "s2");
        EXPECT_EQ(model.player.get()->coins.get(), 800) << "the s2 stake is taken on both";
        EXPECT_TRUE(model.opponentWatcher.get());
        EXPECT_EQ(model.opponentFlag.get(), "fr");
    }
    EXPECT_EQ(ann.model().opponentName.get(), "Bea_Lee");
    EXPECT_EQ(bea.model().opponentName.get(), "Ann");
    // Equal ids alone could mean that neither client is in a room, since -1 stands for no room;
    // the next check rules that out.
    EXPECT_EQ(ann.model().roomId.get(), bea.model().roomId.get());
    EXPECT_NE(ann.model().roomId.get(), -1);
    EXPECT_EQ(ann.model().seed.get(), bea.model().seed.get()) << "both deal the same seed";
    // The call names no client: both live in one process, and the registration still current there
    // is ended before the game is played out.
    online::challenge::ChallengeRegisteredCommand::stopCurrent();

    // Bea gives up: her loss is paid on the server and Ann's device hears of
    // its win, as in any head-to-head game.
    bea.raise(WorldEvent::OPPONENT_WIN, json{{"exit", true}});
    ASSERT_TRUE(harness.pollUntil([&] { return bea.has("PvPLosePanel"); }))
        << "the loser's result never came back";
    ASSERT_TRUE(harness.pollUntil([&] { return ann.has("PvPResultPanel"); }))
        << "the winner's device never heard of the direct game's end";
    // Both records began at 1000, and on the server the winner ends 100 up and the loser 100 down.
    // The 800 checked earlier was the clients' local balance just after the stake.
    EXPECT_EQ(store->find("500001")->coins, 1100)
        << "the winner was not charged the s2 stake and paid its reward";
    EXPECT_EQ(store->find("500001")->wins, 1);
    EXPECT_EQ(store->find("500002")->coins, 900) << "the loser was not charged the s2 stake";
}

}  // namespace
