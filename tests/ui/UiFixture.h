// An application core on a classic stage with the panel manager's commands,
// a GPU root holding the six GPU layers, and UI services on a manual clock,
// a tween engine and an asset manager with solid placeholder art.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/ApplicationCore.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/DisplayLayers.h"
#include "frame/core/events/UIEvent.h"
#include "frame/models/GameModel.h"
#include "frame/models/UIModel.h"
#include "platform/assets/AssetManager.h"
#include "platform/classic/Stage.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"
#include "platform/runtime/Clock.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"
#include "ui/panels/AccountLogout.h"
#include "ui/panels/BaseMediator.h"
#include "ui/panels/Panel.h"
#include "ui/panels/UiCommands.h"
#include "ui/panels/UiPanels.h"

namespace uitest {

// Decodes nothing, so no test depends on picture files; the textures come from addPlaceholderArt()
// or from the test itself.
class NoDecoder final : public platform::assets::ImageDecoder {
public:
    std::shared_ptr<platform::gpu::TextureSource> decodeFile(
        const std::filesystem::path&) override {
        return nullptr;
    }
};

// Art at the sizes the placeholder generator makes.
inline void addPlaceholderArt(platform::assets::AssetManager& assets) {
    // Tests rely on these sizes, for example the 515 x 120 header in the popup layout. MascotD4 is
    // listed with and without the 0000 ending because textures are stored under the exact name.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"UniverseAlertBg0000", {160, 160}},
        {"UniverseBg0000", {160, 160}},
        {"PanelsHeader0000", {515, 120}},
        {"PanelExitButton0000", {64, 64}},
        {"PanelsGreenButton0000", {230, 80}},
        {"PanelsYellowButton0000", {230, 80}},
        {"PanelsTicketsYellowButton0000", {230, 80}},
        {"PanelsRedButton0000", {230, 80}},
        {"PanelsLikeGreenButton0000", {230, 80}},
        {"MascotD4", {150, 180}},
        {"MascotD40000", {150, 180}},
        {"MascotH40000", {150, 180}},
        {"TooltipBg0000", {60, 40}},
    };
    for (const auto& [name, size] : sizes) {
        assets.addTexture(name,
                          platform::gpu::Texture::fromColor(size.first, size.second, 0xFF808080));
    }
}

// The account the logout confirmation logs out through.
struct RecordingAccount final : ui::panels::AccountLogout {
    // Only counts, so a test can check that a logout was asked for, and how often.
    void logoutUser() override { ++logouts; }
    int logouts = 0;
};

class UiFixture : public ::testing::Test {
protected:
    // The order matters: the layer callback adds to gpuRoot, so the stage is made first, and the
    // services come last because they take the core as their dispatcher. A derived fixture calls
    // this before it changes a service.
    void SetUp() override {
        assets = std::make_unique<platform::assets::AssetManager>(std::make_shared<NoDecoder>());
        addPlaceholderArt(*assets);
        gpuRoot = platform::gpu::Stage::create(1365, 768);
        ui::panels::registerUiCommands(commands);
        ui::panels::registerUiPanels(account);
        frame::core::CoreSetup setup;
        setup.uiModel = [] { return std::make_shared<frame::models::UIModel>(); };
        setup.gameModel = [](platform::mvc::EventDispatcher& dispatcher) {
            return std::make_shared<frame::models::GameModel>(&dispatcher);
        };
        setup.commands = &commands;
        setup.mediator = ui::panels::BaseMediator::factory();
        setup.createGpuLayers = [this](platform::mvc::ViewRegistry& views) {
            // The containers join the root in the order of the table, and each is registered under
            // the name it carries, by which gpuLayer() finds it.
            for (const auto& layer : frame::core::DISPLAY_LAYERS) {
                auto container = platform::gpu::Container::create(std::string(layer.gpuName));
                gpuRoot->addChild(container);
                views.addView(std::string(layer.gpuName), container);
            }
        };
        // The last chance to change the setup, which is moved into the core on the next line.
        // Assets, commands and panels are ready here, but core is still null.
        configureCore(setup);
        core = std::make_unique<frame::core::ApplicationCore>(stage, std::move(setup));
        // Holds bare pointers to members of the fixture, so TearDown has to reset the context
        // before they go.
        ui::gpu::UiServices services;
        services.assets = assets.get();
        services.clock = &clock;
        services.tweens = &tweens;
        services.dispatcher = core.get();
        services.root = gpuRoot.get();
        services.animationClock = &animationClock;
        // Looks in the fixture's map at each call, so a test can add texts after SetUp. An unknown
        // key gives no value rather than an empty text.
        services.dictionary = [this](std::string_view key) -> std::optional<std::string> {
            auto found = dictionary.find(std::string(key));
            if (found == dictionary.end()) {
                return std::nullopt;
            }
            return found->second;
        };
        ui::gpu::UiContext::install(std::move(services));
    }

    // Where a fixture adds what its screens need to the core before it is built.
    virtual void configureCore(frame::core::CoreSetup& setup) { (void)setup; }

    // Subscriptions go first, while the core they listen to is alive. Deferred work is flushed
    // after the core is gone but before the services are reset. The panels are unregistered last,
    // as they were registered with this fixture's account.
    void TearDown() override {
        subscriptions.clear();
        core.reset();
        stage.flushDeferred();
        ui::gpu::UiContext::reset();
        ui::panels::unregisterUiPanels();
    }

    // Moves the clock and the tween engine in display frames of 1/60 s.
    void advance(double seconds) {
        const double frame = 1.0 / 60;
        double left = seconds;
        // The small limit keeps a rounding remainder from adding one more frame. Zero or negative
        // seconds move nothing but still flush the deferred work.
        while (left > 1e-9) {
            double dt = left < frame ? left : frame;
            tweens.step(dt);
            // Rounds to whole milliseconds, so a full frame counts as 17. Over one second the
            // tweens get 1 s and the clock 1020 ms, which matters for tests close to a time limit.
            clock.advance(static_cast<std::int64_t>(dt * 1000 + 0.5));
            left -= dt;
        }
        // Runs once after the last frame, not between frames; a test that needs deferred work in
        // between must call advance() in parts.
        stage.flushDeferred();
    }

    // Goes through the event rather than straight to a manager, so the registered command takes
    // part in the test.
    void open(std::shared_ptr<ui::panels::Panel> panel) {
        auto request = frame::core::events::UIEvent::withPanels(
            frame::core::events::UIEvent::ADD_PANEL, {panel});
        core->dispatchEvent(request);
    }
    // The follow-up event travels inside the request; without one a null pointer is passed.
    void removeNames(std::vector<std::string> names,
                     std::shared_ptr<platform::mvc::Event> followUp = nullptr) {
        auto request = frame::core::events::UIEvent::withNames(
            frame::core::events::UIEvent::REMOVE_PANEL, std::move(names), std::move(followUp));
        core->dispatchEvent(request);
    }
    void removeAll() {
        frame::core::events::UIEvent request(frame::core::events::UIEvent::REMOVE_ALL);
        core->dispatchEvent(request);
    }

    std::shared_ptr<ui::panels::Panel> live(const std::string& name) {
        return core->views().getView<ui::panels::Panel>(name);
    }
    frame::models::UIModel& model() { return *core->uiModel(); }
    platform::classic::DisplayObjectContainer& layer(const std::string& name) {
        // Dereferenced without a check, so the name must belong to a registered view of this type.
        // The same holds for gpuLayer().
        return *core->views().getView<platform::classic::DisplayObjectContainer>(name);
    }
    platform::gpu::Container& gpuLayer(const std::string& name) {
        return *core->views().getView<platform::gpu::Container>(name);
    }

    // A tap at a node's centre, held for heldMs.
    void tap(const platform::gpu::Node& node, std::int64_t heldMs = 50) {
        // Measured in the root's coordinates, the ones touch() takes. A 64 x 64 box at 100, 50 is
        // tapped at 132, 82.
        platform::gpu::Rectangle box = node.getBounds(gpuRoot.get());
        platform::gpu::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        gpuRoot->touch(platform::gpu::TouchPhase::Began, centre);
        // Only the clock moves during the hold; tweens stand still between the two touch phases.
        clock.advance(heldMs);
        gpuRoot->touch(platform::gpu::TouchPhase::Ended, centre);
        stage.flushDeferred();
    }

    // Records the types dispatched on the core.
    std::vector<std::string>& record(const std::string& type) {
        subscriptions.add(core->listen(
            type, [this](platform::mvc::Event& event) { recorded.push_back(event.type()); }));
        return recorded;
    }

    // Members are destroyed from the last to the first, so the account, stage and commands that
    // the core was built with outlive it.
    RecordingAccount account;
    platform::classic::Stage stage;
    frame::core::CommandRegistry commands;
    std::unique_ptr<frame::core::ApplicationCore> core;
    std::unique_ptr<platform::assets::AssetManager> assets;
    std::shared_ptr<platform::gpu::Stage> gpuRoot;
    platform::runtime::ManualClock clock{100000};
    platform::tween::TweenEngine tweens;
    platform::gpu::AnimationClock animationClock;
    std::map<std::string, std::string> dictionary;
    std::vector<std::string> recorded;
    platform::bind::SubscriptionBag subscriptions;
};

}  // namespace uitest
