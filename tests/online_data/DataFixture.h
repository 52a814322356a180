// A core dispatcher that runs the data commands the way the application core
// does (listeners first, the mapped command last), a fake game-server
// transport, fakes of the outside services, a manual clock with the
// runtime's timers and a recorder of everything raised on the core.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/support/GameScreenPort.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/CommandTable.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/storage/StorageManager.h"
#include "frame/vos/ConfigVO.h"
#include "online/data/DataCommands.h"
#include "online/data/DataStats.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/LobbyState.h"
#include "online/data/SocialShare.h"
#include "platform/mvc/CommandMap.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/Injector.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/LocalStore.h"
#include "services/store/ProductCatalogue.h"
#include "support/FakeTransport.h"

namespace data_test {

using frame::core::events::WorldEvent;
using nlohmann::json;

// GAME_SOURCE_DIR has to be defined by the build as a string literal. If the file cannot be opened
// nothing is thrown: the result is an empty string, and the test fails later, where the text is
// parsed or applied.
inline std::string packagedConfigXml() {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/server/game/data/config.xml");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

using test_support::FakeTransport;

// Keeps two lists: `calls` logs every addProduct, repeats included, while `products` holds one
// entry for each package id. Comparing them shows whether a command registered the same package
// twice.
class FakeCatalogue : public services::store::ProductCatalogue {
public:
    struct Product {
        std::string id;
        std::string type;
        double award;
        std::string price;
    };
    void addProduct(const std::string& packageId, const std::string& type, double award,
                    const std::string& displayPrice) override {
        calls.push_back({packageId, type, award, displayPrice});
        // The first registration wins: a later one with the same id is logged above but changes
        // neither award nor price.
        for (const auto& product : products) {
            if (product.id == packageId) {
                return;
            }
        }
        products.push_back({packageId, type, award, displayPrice});
    }
    bool paymentsServiceReady() const override { return ready; }
    void startPaymentsProvider() override {
        // Counts the attempt before its outcome is known, so failed starts are counted too. The
        // new readiness is simply `succeeds`, which means a failing start also clears a `ready`
        // that was true before.
        ++starts;
        ready = succeeds;
    }
    std::vector<Product> calls;
    std::vector<Product> products;
    bool ready = false;
    // Set to false before the command runs to play a payment provider that does not start.
    bool succeeds = true;
    int starts = 0;
};

// Writes both kinds of share into one list, so their order can be checked; the prefix tells them
// apart, as in "level 5" and "city 2".
class FakeShare : public online::data::SocialShare {
public:
    void shareReachLevel(const std::string& level) override { shares.push_back("level " + level); }
    void shareUnlockCity(const std::string& index) override { shares.push_back("city " + index); }
    std::vector<std::string> shares;
};

// Turns each call into one line of text, so a test can compare the whole sequence at once:
// ticketAdd("100", 3) becomes "ticketAdd 100 3".
class FakeStats : public online::data::DataStats {
public:
    void ticketAdd(const std::string& amount, int reason) override {
        records.push_back("ticketAdd " + amount + " " + std::to_string(reason));
    }
    void markFlag(const std::string& flag) override { records.push_back("flag " + flag); }
    void leaderboardInit() override { records.push_back("leaderboardInit"); }
    std::vector<std::string> records;
};

class FakeScreen : public engine::support::GameScreenPort {
public:
    bool isGameOpen() const override { return open; }
    void unlockInput() override {}
    void resetDropTargets() override {}
    // Tests switch this to choose whether commands see a running game.
    bool open = false;
};

// One thing raised on the core: its type and a copy of its data and callback.
struct Raised {
    std::string type;
    std::any data;
    // Kept so that a test can call it after the event itself is gone.
    platform::mvc::Callback callback;

    // The pointer form of any_cast gives nullptr when the data is of another type and does not
    // throw, so this can be asked of any entry. The pointer leads into this entry and is valid
    // only as long as the entry is.
    const frame::core::events::PanelRequest* panel() const {
        return std::any_cast<frame::core::events::PanelRequest>(&data);
    }
    const json* record() const { return std::any_cast<json>(&data); }
};

// Tests raise an event, answer the request on `transport` or advance the clock, then look at
// `raised`, the fakes and the model. The order of the members matters: they are built from top to
// bottom and destroyed in reverse, and several hold references to earlier ones.
class DataFixture : public ::testing::Test {
protected:
    DataFixture()
        : objects(platform::store::LocalStore::openInMemory()),
          storage("com.tarnwell.vm.mob.0001", objects,
                  std::shared_ptr<platform::store::CredentialStore>(
                      platform::store::CredentialStore::openInMemory())),
          timers(clock),
          commands(injector),
          model(&core) {
        // The fakes are mapped under their interface types, which is how the commands ask for
        // them. The pointers lead to members of this fixture, so it keeps ownership. All mappings
        // are made before the first event can run a command.
        injector.map<frame::core::commands::ServerTransport>(&transport);
        injector.map<platform::mvc::EventDispatcher>(&core);
        injector.map<frame::models::GameModel>(&model);
        injector.map<services::store::ProductCatalogue>(&catalogue);
        injector.map<online::data::SocialShare>(&share);
        injector.map<online::data::DataStats>(&stats);
        injector.map<engine::support::GameScreenPort>(&screen);
        injector.map<frame::storage::StorageManager>(&storage);
        injector.map<platform::runtime::TimerQueue>(&timers);

        online::data::DataCommands::registerAll(registry);
        for (const auto& row : frame::core::commandTable()) {
            std::string type(row.type);
            // The table may name commands that registerAll() did not register; those rows are
            // skipped, and their events run nothing here.
            if (registry.has(row.command)) {
                commands.mapEvent(type, registry.find(row.command));
                // The core hears an event last, after every other listener.
                subscriptions.push_back(core.listen(
                    type, [this](platform::mvc::Event& event) { commands.execute(event); },
                    INT_MIN));
            }
        }
        // Only the types in this list are recorded; a test that wants to see another one has to
        // add it. These listeners run before the mapped command, so an event stands in `raised`
        // ahead of the events its own command raises.
        for (const char* type :
             {WorldEvent::UPDATE_USER_DATA, WorldEvent::UPDATE_SALOONS, WorldEvent::JOIN_SALOON,
              WorldEvent::LEVEL_UP, WorldEvent::PLAY_MUSIC, WorldEvent::START_TUTORIAL_GAME,
              WorldEvent::GET_USER_FRIENDS, WorldEvent::GET_FACEBOOK_FRIENDS,
              WorldEvent::GET_ONLINE_FRIENDS, frame::core::events::UIEvent::ADD_PANEL,
              frame::sound::ExternalSoundEvent::PLAY_SOUND}) {
            subscriptions.push_back(core.listen(type, [this](platform::mvc::Event& event) {
                raised.push_back({event.type(), event.data, event.callback});
            }));
        }
        model.player = std::make_shared<frame::vos::PlayerVO>();
        model.player.get()->userId = "10001";
        model.player.get()->isPlayer = true;
        model.launchParams = std::make_shared<frame::vos::LaunchParams>();
        // Deterministic bot boosts.
        model.setRandomInt([](int lo, int) { return lo; });
        // These flags and ConfigVO are static state that outlives the fixture. They are reset here
        // and again in the destructor, so a test neither inherits a finished start-up nor leaves
        // one behind.
        online::data::LoadUserDataCommand::setInitComplete(false);
        online::data::LobbyState::setComplete(false);
        frame::vos::ConfigVO::reset();
    }

    ~DataFixture() override {
        online::data::LoadUserDataCommand::setInitComplete(false);
        online::data::LobbyState::setComplete(false);
        frame::vos::ConfigVO::reset();
    }

    // The event lives on this stack frame, so whatever a listener wants to keep has to be copied
    // out of it, as the recorder does.
    void raise(const char* type, std::any data = {}, platform::mvc::Callback callback = {}) {
        WorldEvent event(type, std::move(data), std::move(callback));
        core.dispatchEvent(event);
    }

    void advance(std::int64_t ms) {
        // The clock moves first, so runDue() gets the new time and a timer callback that reads the
        // clock sees it too.
        clock.advance(ms);
        timers.runDue(clock.nowMs());
    }

    // The configuration of the packaged document, applied through LoadConfigCommand.
    void loadPackagedConfig() {
        // Raising comes first because it makes the command send its getConfig request; only then
        // is there something for the transport to answer.
        raise(WorldEvent::LOAD_CONFIG);
        transport.answer("getConfig", packagedConfigXml());
        // A failing ASSERT leaves only this helper; the calling test carries on unless it checks
        // for the failure itself.
        ASSERT_EQ(model.saloons.get().size(), 5u) << "the packaged configuration was not applied";
    }

    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& entry : raised) {
            out.push_back(entry.type);
        }
        return out;
    }
    // The panels requested so far, by class name.
    std::vector<std::string> panels() const {
        std::vector<std::string> out;
        for (const auto& entry : raised) {
            // A panel is requested in one of two forms, a typed PanelRequest or a JSON descriptor.
            // For JSON the event type is checked as well, since other events may carry JSON data
            // that has nothing to do with panels.
            if (const auto* request = entry.panel()) {
                out.push_back(request->panel());
            } else if (const auto* descriptor = entry.record();
                       descriptor && entry.type == frame::core::events::UIEvent::ADD_PANEL) {
                // A descriptor without a "panel" key adds an empty name, so the number of requests
                // stays right.
                out.push_back(descriptor->value("panel", ""));
            }
        }
        return out;
    }
    // Searches from the newest entry back and finds typed requests only, not JSON descriptors. The
    // result points into `raised`, so the next recorded event may invalidate it; read it before
    // raising anything else. It is nullptr when no such panel was requested.
    const frame::core::events::PanelRequest* lastPanel(const std::string& name) const {
        for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
            if (const auto* request = it->panel(); request && request->panel() == name) {
                return request;
            }
        }
        return nullptr;
    }
    // The message of the last common error alert (the command base's JSON descriptor).
    json lastErrorMessage() const {
        for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
            if (const auto* descriptor = it->record();
                descriptor && it->type == frame::core::events::UIEvent::ADD_PANEL) {
                // Stops at the newest JSON panel even if it has no message. That case and "no
                // panel at all" both give a null JSON value.
                return descriptor->value("message", json());
            }
        }
        return json();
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
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& entry : raised) {
            if (entry.type == frame::sound::ExternalSoundEvent::PLAY_SOUND) {
                // This form of any_cast throws if the sound's data is not a std::string, so a
                // wrong payload fails the test and is not passed over.
                out.push_back(std::any_cast<std::string>(entry.data));
            }
        }
        return out;
    }
    // Refers to whichever player the model holds now. Fetch it again after a command that may
    // replace the player, as an old reference would then dangle.
    frame::vos::PlayerVO& player() { return *model.player.get(); }

    FakeTransport transport;
    FakeCatalogue catalogue;
    FakeShare share;
    FakeStats stats;
    FakeScreen screen;
    // Shared with `storage`, so a test can look at or prepare the stored data directly.
    std::shared_ptr<platform::store::LocalStore> objects;
    frame::storage::StorageManager storage;
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers;
    platform::mvc::EventDispatcher core;
    platform::mvc::Injector injector;
    platform::mvc::CommandMap commands;
    frame::core::CommandRegistry registry;
    frame::models::GameModel model;
    // Declared after `core` and `commands`, and therefore destroyed before them; the listeners'
    // lambdas use both `commands` and `raised` through this fixture.
    std::vector<platform::bind::Subscription> subscriptions;
    std::vector<Raised> raised;
};

}  // namespace data_test
