/*
 * Builds the whole app on a manual clock, against servers polled by the same thread, and drives it
 * as a player would, with turns, taps and a login. The constructor installs the process-wide
 * pieces first and the app root last, and the destructor undoes this in reverse. Waiting comes
 * down to runUntil(), which repeats turn() until a condition holds, so no test sleeps. Pictures go
 * from the stage through an offscreen renderer into a PNG under the build folder.
 */
#include "support/AppHarness.h"

#include <utility>

#include "app/GpuLoadingView.h"
#include "frame/context/Settings.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/display/GpuSpace.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "platform/audio/NullMixer.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextMeasurer.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/TtfTextMeasurer.h"
#include "server/store/SandboxStore.h"
#include "server/web/WebApiServer.h"
#include "ui/controls/GpuButton.h"
#include "ui/loading/GpuPreloaderView.h"

namespace test_support {

// The servers copy their options before the struct is moved into options_; this holds because
// servers is declared ahead of options_ in the class.
AppHarness::AppHarness(AppHarnessOptions options)
    : servers(options.servers), options_(std::move(options)) {
    // Installed before the app root exists, so random draws made while the app is being built come
    // from the seed too.
    if (options_.randomSeed) {
        frame::core::utils::RandomSource::setGeneral(
            std::make_shared<frame::core::utils::SeededRandomSource>(*options_.randomSeed));
    }
    fonts = std::make_shared<platform::sdl::FontLibrary>(std::filesystem::path(GAME_BINARY_DIR) /
                                                         "assets" / "fonts" / "DejaVuSans.ttf");
    if (options_.measureText) {
        platform::gpu::TextMeasurer::install(
            std::make_shared<platform::sdl::TtfTextMeasurer>(fonts));
    }
    root = std::make_unique<app::AppRoot>(appOptions());
}

AppHarness::~AppHarness() {
    // The app goes first, while the text measurer and random source it ran with are still
    // installed. After that, only what the constructor installed is taken out again.
    root.reset();
    if (options_.measureText) {
        platform::gpu::TextMeasurer::install(nullptr);
    }
    if (options_.randomSeed) {
        frame::core::utils::RandomSource::setGeneral(nullptr);
    }
}

app::AppOptions localAppOptions(const LocalServers& servers) {
    app::AppOptions options;
    options.appDir = GAME_BINARY_DIR;
    options.configDir = std::string(GAME_SOURCE_DIR) + "/config";
    options.environment = frame::context::Settings::noEnvironment();
    if (servers.socialNetwork()) {
        const std::string social = servers.web->socialPath();
        // Answers a single setting name and reports all others as unset. The path is captured by
        // value because this function outlives the local string.
        options.environment = [social](const std::string& name) -> std::optional<std::string> {
            if (name == frame::context::Settings::environmentName("graphApiBase")) {
                return social;
            }
            return std::nullopt;
        };
    }
    const std::string api = servers.webApi();
    options.apiPath = [api] { return std::optional<std::string>(api); };
    if (servers.store) {
        const std::string storeUrl = servers.store->storeUrl();
        options.storeUrl = [storeUrl] { return std::optional<std::string>(storeUrl); };
    }
    options.decoder = std::make_shared<platform::sdl::SdlImageDecoder>();
    return options;
}

// Besides returning options, this points waits at the new wait, which the returned options own. An
// app should therefore be built from the result, or waits is left pointing at a wait that went
// with the discarded options.
app::AppOptions AppHarness::appOptions() {
    app::AppOptions options = localAppOptions(servers);
    options.clock = &clock;
    // The raw pointer is taken before the move, since the local unique_ptr is null afterwards.
    auto wait = std::make_unique<platform::runtime::ManualClockWait>(clock);
    waits = wait.get();
    options.wait = std::move(wait);
    options.renderer = &renderer;
    // Runs when the app asks for its mixer, not here, so the mixer member changes only at that
    // moment. The lambda captures this, so the harness has to outlive the app.
    options.mixer = [this]() -> std::unique_ptr<platform::audio::Mixer> {
        auto recording = std::make_unique<platform::audio::NullMixer>();
        mixer = recording.get();
        return recording;
    };
    options.openUrl = [this](const std::string& url) { opened.push_back(url); };
    return options;
}

void AppHarness::rebuildApp() {
    // The old root must be gone before the new one is built. Assignment alone would construct the
    // new app first and then destroy the old one, whose teardown resets the shared state the new
    // app had just set up.
    root.reset();
    root = std::make_unique<app::AppRoot>(appOptions());
}

void AppHarness::turn() {
    root->loop().step();
    servers.poll();
    // A callback must not add to or remove from alsoEachTurn, as that could invalidate the
    // iterators of this loop.
    for (const auto& also : alsoEachTurn) {
        also();
    }
    clock.advance(1);
}

// The condition is checked before each turn and once more after the last. With a limit of 2 that
// is check, turn, check, turn, check; a condition that already holds costs no turn, and a limit of
// 0 is a plain check.
bool AppHarness::runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        turn();
    }
    return done();
}

// From a clock at 1000000, runFor(500) returns at the first check that reads 1000500 or more. Zero
// or a negative time returns without a turn. The default iteration limit still applies, and its
// outcome is not reported.
void AppHarness::runFor(std::int64_t ms) {
    const std::int64_t end = clock.nowMs() + ms;
    runUntil([&] { return clock.nowMs() >= end; });
}

// Runs no turn of the app or the servers, so anything the touch leaves to the main loop or the
// network needs turn() or runUntil() afterwards.
void AppHarness::tapAt(platform::gpu::Point point) {
    platform::gpu::Stage& stage = root->gpuStage();
    stage.touch(platform::gpu::TouchPhase::Began, point);
    clock.advance(50);
    stage.touch(platform::gpu::TouchPhase::Ended, point);
}

void AppHarness::tap(const platform::gpu::Node& node) {
    // The bounds are taken in the stage's coordinates, as touch() expects: a box at x 100 with
    // width 40 is touched at x 120.
    const platform::gpu::Rectangle box = node.getBounds(&root->gpuStage());
    tapAt({box.x + box.width / 2, box.y + box.height / 2});
}

ui::loading::GpuPreloaderView* AppHarness::loadingScreen() {
    // The cast gives null both when there is no loading view and when it is of another type.
    auto* view = dynamic_cast<app::GpuLoadingView*>(root->preloader().loadingView());
    return view != nullptr ? &view->view() : nullptr;
}

// Always returns false, so logIn() can record the step and leave in one statement.
bool AppHarness::failed(std::string step) {
    failure_ = std::move(step);
    return false;
}

bool AppHarness::logIn(Login login, const std::function<bool()>& joined) {
    failure_.clear();
    // A port of 0 means that server is not listening, so this ends at once instead of using up the
    // iteration limit.
    if (servers.gamePort == 0 || servers.webPort == 0) {
        return failed("the local servers did not start");
    }
    if (!root->start()) {
        return failed("the app did not start: " + root->startupError());
    }
    // Looked up afresh at each call, because the loading screen may not exist yet or may not have
    // its buttons yet.
    const auto button = [&]() -> ui::controls::GpuButton* {
        auto* screen = loadingScreen();
        if (screen == nullptr) {
            return nullptr;
        }
        return login == Login::Guest ? screen->guestButton() : screen->socialButton();
    };
    if (!runUntil([&] { return button() != nullptr; })) {
        return failed("the loading screen never offered the login choice");
    }
    // The button can be there while the cover still shows, so the tap waits for both conditions.
    if (!runUntil([] { return !frame::display::GpuSpace::space()->coverShowing(); })) {
        return failed("the loading screen's cover never went");
    }
    tap(*button());
    // An empty joined counts as false here and selects the default, which reads the model anew at
    // each check.
    const std::function<bool()> done =
        joined ? joined : [this] { return model().initializationComplete.get(); };
    if (!runUntil(done)) {
        return failed("start-up never joined a saloon");
    }
    return true;
}

frame::models::GameModel& AppHarness::model() {
    return *root->gameModel();
}

std::unique_ptr<platform::sdl::OffscreenRenderer> AppHarness::offscreen() {
    platform::gpu::Stage& stage = root->gpuStage();
    // The casts drop any fraction of the stage's size. The fonts are the ones the text measurer
    // uses, so drawn and measured texts agree.
    return platform::sdl::OffscreenRenderer::create(static_cast<int>(stage.stageWidth()),
                                                    static_cast<int>(stage.stageHeight()), fonts);
}

std::unique_ptr<platform::sdl::OffscreenRenderer> AppHarness::drawStage() {
    auto drawer = offscreen();
    if (drawer) {
        root->gpuStage().render(*drawer);
    }
    return drawer;
}

std::optional<std::filesystem::path> AppHarness::save(
    const platform::sdl::OffscreenRenderer& drawing, const std::string& name,
    const std::string& folder) {
    const auto dir = std::filesystem::path(GAME_BINARY_DIR) / folder;
    // An existing folder is fine, but a folder that cannot be created throws, whereas a failed PNG
    // write returns nothing.
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    if (!drawing.savePng(file)) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::filesystem::path> AppHarness::screenshot(const std::string& name,
                                                            const std::string& folder) {
    auto drawing = drawStage();
    if (!drawing) {
        return std::nullopt;
    }
    return save(*drawing, name, folder);
}

}  // namespace test_support
