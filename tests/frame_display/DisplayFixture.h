// The GPU display root on the null backend: a GPU stage, the runtime's
// lifecycle, a manual clock for the timers, an empty application folder and
// the sound layer on a real core, published through Context as the app does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/CommandRegistry.h"
#include "frame/display/GpuSpace.h"
#include "frame/display/ResizeUtils.h"
#include "frame/sound/SoundCommands.h"
#include "frame/sound/SoundModel.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/NullMixer.h"
#include "platform/classic/Stage.h"
#include "platform/gpu/Stage.h"
#include "platform/native/DeviceInfoFake.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/store/LocalStore.h"
#include "platform/tween/TweenEngine.h"

namespace frame::display::testing {

// Decodes nothing, so tests built on it have no textures. A test that needs pictures passes its
// own asset manager in the setup.
class NoImages final : public platform::assets::ImageDecoder {
public:
    std::shared_ptr<platform::gpu::TextureSource> decodeFile(
        const std::filesystem::path&) override {
        return nullptr;
    }
};

class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Context is static and may still hold pointers from an earlier test in the same process.
        frame::context::Context::reset();
        // The process id and the test name keep test runs in parallel processes out of each
        // other's folders. The folder starts without files, so loading the main folder has nothing
        // to decode unless a test adds some.
        appDir = std::filesystem::temp_directory_path() /
                 ("h-media-display-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(appDir / "assets" / "main");
        // The default is a system without the resize cover. A test for Android must change this
        // before it creates the space.
        device.os = "Windows 10";
        lifecycle.resize(1920, 1080);
        frame::sound::registerSoundCommands(registry);
        frame::core::CoreSetup coreSetup;
        coreSetup.soundModel = [this](platform::mvc::EventDispatcher&) {
            // The model gets bare pointers to the fixture's members, so these have to outlive the
            // core that keeps it.
            return std::make_shared<frame::sound::SoundModel>(
                frame::sound::SoundServices{&mixer, &tweens, store.get(), nullptr, nullptr});
        };
        coreSetup.commands = &registry;
        core = std::make_unique<frame::core::ApplicationCore>(classicStage, coreSetup);
        // Has to wait for the core, which also makes the sound model published on the next line.
        frame::context::Context::setDispatcher(core.get());
        frame::context::Context::setSoundModel(core->soundModel());
    }
    void TearDown() override {
        // Goes from user to used: the space first, while the stage, timers and core still exist,
        // then Context, which points to the core, and the core last.
        GpuSpace::destroySpace();
        ResizeUtils::reset();
        frame::context::Context::reset();
        core.reset();
        std::filesystem::remove_all(appDir);
    }

    // Returns a new setup each time, so a test can change single fields before passing it on. The
    // lambdas read the fixture when called, so a later change to serverConnected takes effect.
    GpuSpaceSetup setup() {
        GpuSpaceSetup s;
        s.stage = stage.get();
        s.lifecycle = &lifecycle;
        s.timers = &timers;
        s.assets = &assets;
        s.device = &device;
        s.appDir = appDir;
        s.exitApplication = [this] { ++exits; };
        s.disposeFramework = [this] { ++disposals; };
        s.gameServerConnected = [this] { return serverConnected; };
        s.connectionLostPanel = [this](ConnectionLostRequest request) {
            panels.push_back(request);
            // A string is enough as a panel, since the tests look at the request and count the
            // ADD_PANEL events.
            return std::any(std::string("ConnectionLostPanel"));
        };
        return s;
    }
    void create() { GpuSpace::createSpace(setup()); }

    void advance(std::int64_t ms) {
        // The clock moves the whole span at once and the timers run afterwards, so a timer sees
        // the end time, not the moment it fell due.
        clock.advance(ms);
        timers.runDue(clock.nowMs());
    }
    frame::sound::SoundModel& sound() { return *core->soundModel(); }

    std::filesystem::path appDir;
    std::shared_ptr<platform::gpu::Stage> stage = platform::gpu::Stage::create(768, 768);
    platform::runtime::Lifecycle lifecycle;
    platform::runtime::ManualClock clock;
    // Holds on to the clock, which must therefore be declared before it.
    platform::runtime::TimerQueue timers{clock};
    platform::assets::AssetManager assets{std::make_shared<NoImages>()};
    platform::native::DeviceInfoFake device;
    platform::audio::NullMixer mixer;
    platform::tween::TweenEngine tweens;
    std::unique_ptr<platform::store::LocalStore> store =
        platform::store::LocalStore::openInMemory();
    frame::core::CommandRegistry registry;
    platform::classic::Stage classicStage;
    std::unique_ptr<frame::core::ApplicationCore> core;
    int exits = 0;
    int disposals = 0;
    bool serverConnected = false;
    std::vector<ConnectionLostRequest> panels;
};

}  // namespace frame::display::testing
