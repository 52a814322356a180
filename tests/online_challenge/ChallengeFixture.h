// The app around the challenge commands: a core dispatcher running the
// engine's, the relay's and the challenge commands the way the application
// core does (listeners first, the command last), a fake game-server
// transport and room channel, manual delayed calls, a scripted random
// source, and a panel manager stand-in that records every request and
// raises a removal's follow-up at once.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/registration/EngineRegistration.h"
#include "engine/support/ManualDelayedCalls.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/models/GameModel.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "online/challenge/ChallengeCommands.h"
#include "online/challenge/ChallengeRegisteredCommand.h"
#include "online/relay/RelayCommands.h"
#include "online/relay/RoomChannel.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"
#include "support/FakeTransport.h"

namespace challenge_test {

using frame::core::events::WorldEvent;
using nlohmann::json;

using test_support::FakeTransport;

// Keeps the command and room id of each PvP message in sending order and ignores its parameters.
// Object and chat messages are swallowed, so a test sees no trace of them here.
class FakeRoom : public online::relay::RoomChannel {
public:
    void sendPvPMessage(const std::string& command, const json&, std::int64_t roomId) override {
        sent.push_back({command, roomId});
    }
    void sendObject(const std::string&, const json&) override {}
    void sendChatMessage(const std::string&, std::int64_t, std::int64_t) override {}
    std::vector<std::pair<std::string, std::int64_t>> sent;
};

// One ADD_PANEL request as the panel manager would get it.
struct PanelSeen {
    json descriptor;
    frame::core::events::PanelRequest request;  // empty for a bare descriptor
    // Gives an empty string for a descriptor without a panel name, so such a request still has its
    // place in panelNames().
    std::string panel() const { return descriptor.value("panel", ""); }
};

// Runs the challenge commands from event to outcome without sockets or real time. A test raises an
// event on core, the recording listeners see it, the command map then runs the matching command,
// and the test reads the panels, removals, sounds, events and sent messages that came out. Some
// state is global, namely the general random source and the current challenge, so the destructor
// must reset it before the next test.
class ChallengeFixture : public ::testing::Test {
protected:
    // commands keeps working with the injector and model is given core, so both have to stay
    // declared after what they use.
    ChallengeFixture() : commands(injector), model(&core) {
        random =
            std::make_shared<frame::core::utils::ScriptedRandomSource>(std::vector<double>{0.6});
        injector.map<frame::core::commands::ServerTransport>(&transport);
        injector.map<online::relay::RoomChannel>(&room);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<frame::models::GameModel>(&model);
        injector.map<engine::support::DelayedCalls>(&delayed);
        // The injector gets a bare pointer to the same source that is installed globally, so
        // injected and general draws share one script. The random member keeps it alive.
        injector.map<frame::core::utils::RandomSource>(random.get());
        frame::core::utils::RandomSource::setGeneral(random);

        engine::registration::registerEngineCommands(registry);
        online::relay::RelayCommands::registerAll(registry);
        online::challenge::registerChallengeCommands(registry);
        for (const auto& row : frame::core::commandTable()) {
            std::string type(row.type);
            // The table may name commands that none of the three registrations above provide;
            // those rows are skipped and their events reach listeners only.
            if (registry.has(row.command)) {
                commands.mapEvent(type, registry.find(row.command));
                // INT_MIN is the lowest possible priority, so listeners on the same event run
                // before its command. The recorders therefore note an event before anything its
                // command raises in turn.
                subscriptions.push_back(core.listen(
                    type, [this](platform::mvc::Event& event) { commands.execute(event); },
                    INT_MIN));
            }
        }
        subscriptions.push_back(core.listen(
            frame::core::events::UIEvent::REMOVE_PANEL, [this](platform::mvc::Event& event) {
                // The cast is unchecked, so whoever raises REMOVE_PANEL has to use a UIEvent.
                auto& request = static_cast<frame::core::events::UIEvent&>(event);
                // Recorded before the follow-up is raised, so if that leads to another removal the
                // list still shows them in the order they were asked for.
                removals.push_back(request.names);
                if (request.afterCompleteEvent) {
                    core.dispatchEvent(*request.afterCompleteEvent);
                }
            }));
        subscriptions.push_back(core.listen(
            frame::core::events::UIEvent::ADD_PANEL, [this](platform::mvc::Event& event) {
                // A panel can be asked for with a full request or with a bare JSON descriptor.
                // Both end up in panels, the second with an empty request; other payloads are
                // ignored.
                if (const auto* request = event.dataAs<frame::core::events::PanelRequest>()) {
                    panels.push_back({request->descriptor, *request});
                } else if (const auto* descriptor = event.dataAs<json>()) {
                    panels.push_back({*descriptor, {}});
                }
            }));
        subscriptions.push_back(core.listen(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                            [this](platform::mvc::Event& event) {
                                                if (const auto* id = event.dataAs<std::string>()) {
                                                    sounds.push_back(*id);
                                                }
                                            }));
        // Only these two types go into raised, so count() gives 0 for other events even when they
        // were dispatched.
        for (const char* type : {WorldEvent::SETUP_CHALLENGE_GAME, WorldEvent::TRACK_GAME_START}) {
            subscriptions.push_back(core.listen(
                type, [this](platform::mvc::Event& event) { raised.push_back(event.type()); }));
        }
        auto self = std::make_shared<frame::vos::PlayerVO>();
        self->userId = std::string("10001");
        self->coins = 1000;
        model.player = self;
        model.launchParams = std::make_shared<frame::vos::LaunchParams>();
        for (int i = 1; i <= 5; ++i) {
            auto saloon = std::make_shared<frame::vos::SaloonVO>();
            saloon->id = "s" + std::to_string(i);
            // The prices run from 100 for s1 to 500 for s5, so the 1000 coins given above cover
            // any single one.
            saloon->versusNoCooldownCoinsCost = 100 * i;
            saloons.push_back(saloon);
        }
        model.saloons = saloons;
        // The current saloon is s1 while registerChallenge uses s3 by default, so a test can tell
        // the challenge's saloon from the one the player is in.
        model.currentSaloon = saloons[0];
        buddy = std::make_shared<frame::vos::UserVO>();
        // The same id as registerChallenge's default opponent, so that opponent can be found among
        // the playing friends.
        buddy->userId = std::string("20002");
        buddy->username = std::string("Bea_Smith");
        model.playingFriends = std::vector<frame::vos::UserPtr>{buddy};
    }

    ~ChallengeFixture() override {
        // Runs while the members still exist, so a challenge in progress is stopped before the
        // dispatcher, transport and delayed calls it may use are destroyed.
        online::challenge::ChallengeRegisteredCommand::stopCurrent();
        frame::core::utils::RandomSource::setGeneral(nullptr);
    }

    // Dispatching is synchronous: the listeners and the command have run by the time this returns.
    // What a command puts off waits in delayed or for a transport answer.
    void raise(const std::string& type, std::any data = {}) {
        WorldEvent event(type, std::move(data));
        core.dispatchEvent(event);
    }
    void registerChallenge(bool initiator, const std::string& opponent = "20002",
                           const std::string& saloon = "s3") {
        // The payload is encoded twice: the object is dumped to text, and that text is wrapped as
        // a JSON string. The command gets a string such as {"initiator":true,...} that it must
        // parse, not an object.
        raise(WorldEvent::CHALLENGE_REGISTERED,
              json(json{{"initiator", initiator}, {"saloon", saloon}, {"opponentId", opponent}}
                       .dump()));
    }
    // Builds a comma-separated record with the seed as its third field and the buddy's name and id
    // as first and seventh. The eighth is a JSON array that contains a comma itself, so splitting
    // at every comma gives nine pieces and not eight.
    static std::string record(std::uint32_t seed = 4242) {
        return "Bea_Smith,direct," + std::to_string(seed) + ",17,5,fr_FR,20002,[\"s1\",\"s2\"]";
    }
    // The room acknowledges the deal, as the server does.
    void acknowledgeDeal() { transport.answer("cardsSequence", "ok"); }
    std::vector<std::string> panelNames() const {
        std::vector<std::string> names;
        for (const auto& seen : panels) {
            names.push_back(seen.panel());
        }
        return names;
    }
    // Null when no panel was requested. The pointer refers into the vector, so it is good only
    // until the next panel is recorded.
    const PanelSeen* lastPanel() const { return panels.empty() ? nullptr : &panels.back(); }
    std::size_t count(const std::string& type) const {
        return static_cast<std::size_t>(std::count(raised.begin(), raised.end(), type));
    }

    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    platform::mvc::CommandMap commands;
    frame::core::CommandRegistry registry;
    FakeTransport transport;
    FakeRoom room;
    engine::support::ManualDelayedCalls delayed;
    std::shared_ptr<frame::core::utils::ScriptedRandomSource> random;
    frame::models::GameModel model;
    std::vector<frame::vos::SaloonPtr> saloons;
    frame::vos::UserPtr buddy;
    std::vector<PanelSeen> panels;
    std::vector<std::vector<std::string>> removals;
    std::vector<std::string> sounds;
    std::vector<std::string> raised;
    // Declared last and so destroyed first, before the dispatcher and the lists that the listeners
    // write to.
    std::vector<platform::bind::Subscription> subscriptions;
};

}  // namespace challenge_test
