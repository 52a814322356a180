// The sound layer on a real application core: the null mixer, a manual
// tween engine, an in-memory store, and sound packages written as small WAV
// folders into a temporary application folder.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/assets/ExternalAssetManager.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/CommandRegistry.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/sound/SoundCommands.h"
#include "frame/sound/SoundLibrary.h"
#include "frame/sound/SoundModel.h"
#include "frame/vos/SaloonVO.h"
#include "platform/audio/NullMixer.h"
#include "platform/classic/Stage.h"
#include "platform/loader/BulkLoader.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/store/LocalStore.h"
#include "platform/tween/TweenEngine.h"

namespace frame::sound::testing {

// A valid WAV of `ms` milliseconds of silence.
inline std::string silentWav(int ms = 100) {
    const std::uint32_t rate = 8000;
    // 8000 samples a second at two bytes each: 100 ms gives 8000 * 100 / 1000 * 2 = 1600 bytes.
    // Doubling comes after the division, so the length is a whole number of samples.
    const std::uint32_t data = rate * static_cast<std::uint32_t>(ms) / 1000 * 2;
    std::string out = "RIFF";
    // Writes the lowest byte first, as RIFF requires, whatever the byte order of the host.
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36, plus the samples. 100 ms gives 1636.
    put32(36 + data);
    out += "WAVEfmt ";
    // The fmt body is 16 bytes: PCM, one channel, the rate, bytes per second, bytes per sample
    // frame and bits per sample. The last four depend on each other, so change them together.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(data);
    out.append(data, '\0');
    return out;
}

// Gives each test its own core, services and folder. After SetUp the packages are on disk but not
// loaded, so a test that wants sound calls loadPackages first. Tests then act by raising events
// and read the results from the mixer, the model and the store.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel apart; the folder is
        // cleared first in case an earlier process with the same id left one behind.
        appDir = std::filesystem::temp_directory_path() /
                 ("h-media-sound-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(appDir);
        tempDir = appDir;
        // The file names are the identifiers that tests ask for. There is no folder for s3, which
        // the music tests use as a saloon without a package.
        writePackage("sfx", {"cardclickop1", "GeneralClickop4", "undoop1"});
        writePackage("s1", {"s1_n"});
        writePackage("s2", {"s2_n"});
        // Done once here and not in buildCore, which tests call again on the same registry.
        registerSoundCommands(registry);
        buildCore();
    }
    void TearDown() override {
        core.reset();
        std::filesystem::remove_all(tempDir);
    }

    // Also serves as a restart of the application: the store and the mixer stay, so a second call
    // gives a new model that reads the saved switches. The old core goes first because its sound
    // model holds raw pointers to services that are replaced below.
    void buildCore() {
        core.reset();
        platform::loader::BulkLoaderSetup loaderSetup;
        loaderSetup.appDir = appDir;
        loaderSetup.mixer = &mixer;
        loader = std::make_unique<platform::loader::BulkLoader>(loaderSetup);
        assets = std::make_unique<frame::assets::ExternalAssetManager>(*loader, timers);
        library = std::make_unique<SoundLibrary>(mixer);
        frame::core::CoreSetup setup;
        // Reads the service pointers when it is called, so library and assets are created above,
        // before the core.
        setup.soundModel = [this](platform::mvc::EventDispatcher&) {
            return std::make_shared<SoundModel>(
                SoundServices{&mixer, &tweens, store.get(), library.get(), assets.get()});
        };
        setup.gameModel = [](platform::mvc::EventDispatcher& dispatcher) {
            return std::make_shared<frame::models::GameModel>(&dispatcher);
        };
        setup.commands = &registry;
        core = std::make_unique<frame::core::ApplicationCore>(stage, setup);
    }

    void writePackage(const std::string& package, const std::vector<std::string>& sounds) {
        auto folder = appDir / "assets" / "sounds" / package;
        std::filesystem::create_directories(folder);
        for (const auto& sound : sounds) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the loader can read it.
            std::ofstream(folder / (sound + ".wav"), std::ios::binary) << silentWav();
        }
    }

    // Requests the packages and lets the loader finish them.
    void loadPackages() {
        raise(frame::core::events::WorldEvent::LOAD_SOUNDS);
        // One poll does not finish the load: with a fourth package on disk, the music test sees it
        // arrive on the third. Four leaves one to spare.
        for (int i = 0; i < 4; ++i) {
            loader->poll();
        }
    }

    void raise(const std::string& type, std::any data = {}) {
        // The event lives only for this call, so a listener must not keep a reference to it.
        platform::mvc::Event event(type, std::move(data));
        core->dispatchEvent(event);
    }
    // Takes a reference so that a derived event such as SoundEvent is dispatched whole, not sliced
    // to its base.
    void raiseEvent(platform::mvc::Event& event) { core->dispatchEvent(event); }

    // Runs the tween engine for that many seconds, a frame at a time.
    void frames(double seconds) {
        // The margin keeps rounding in the sum of sixtieths from adding a frame: 0.25 s gives
        // exactly 15 steps.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            tweens.step(1.0 / 60);
        }
    }

    SoundModel& model() { return *core->soundModel(); }
    frame::models::GameModel& game() { return *core->gameModel(); }
    // Makes a new object even for the same id, so a repeated visit can be recognised only by the
    // id. The saloon is set before the event, as the request acts on the current one.
    void enterSaloon(const std::string& id) {
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = id;
        game().currentSaloon = saloon;
        raise(frame::core::events::WorldEvent::PLAY_MUSIC);
    }

    std::filesystem::path appDir;
    // What TearDown deletes: the fixture's own folder, whatever appDir became.
    std::filesystem::path tempDir;
    platform::audio::NullMixer mixer;
    platform::tween::TweenEngine tweens;
    std::unique_ptr<platform::store::LocalStore> store =
        platform::store::LocalStore::openInMemory();
    // Declared before timers, which is constructed from it.
    platform::runtime::ManualClock clock;
    platform::runtime::TimerQueue timers{clock};
    std::unique_ptr<platform::loader::BulkLoader> loader;
    std::unique_ptr<frame::assets::ExternalAssetManager> assets;
    std::unique_ptr<SoundLibrary> library;
    frame::core::CommandRegistry registry;
    platform::classic::Stage stage;
    // Declared last and so destroyed first, while the services its models point to still exist.
    std::unique_ptr<frame::core::ApplicationCore> core;
};

}  // namespace frame::sound::testing
