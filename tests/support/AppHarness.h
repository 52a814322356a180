// The whole app on a manual clock against the local servers in this process:
// the app root built with the null renderer, a recording mixer and a wait
// that moves the manual clock, turned together with the servers (and a
// second client's turns); touches on the GPU stage, the guest's and the
// social network's way in, panels by name, and the stage drawn offscreen. The end-to-end tests and
// the whole-app benchmarks drive the app through it; a test's fixture is a thin subclass that adds
// its screen's helpers. The app root owns the shared state and resets it when it is built and when
// it goes, so the harness resets no static itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRoot.h"
#include "frame/core/ApplicationCore.h"
#include "frame/main/PreloaderMobile.h"
#include "platform/gpu/NullRenderer.h"
#include "platform/gpu/Point.h"
#include "platform/mvc/ViewRegistry.h"
#include "platform/runtime/Clock.h"
#include "support/LocalServers.h"
#include "ui/panels/Panel.h"

namespace platform::audio {
class NullMixer;
}
namespace platform::gpu {
class Node;
}
namespace platform::runtime {
class ManualClockWait;
}
namespace platform::sdl {
class FontLibrary;
class OffscreenRenderer;
}  // namespace platform::sdl
namespace frame::models {
class GameModel;
}
namespace ui::loading {
class GpuPreloaderView;
}

namespace test_support {

constexpr int APP_ITERATION_LIMIT = 3'000'000;

struct AppHarnessOptions {
    LocalServerOptions servers;
    // Seeds the general random source (the deal, the bot, the opponents), so
    // every run plays the same game; the source is left alone when empty.
    std::optional<std::uint32_t> randomSeed;
    // Measures texts with the embedded font, as the window does, instead of
    // the null renderer's estimate.
    bool measureText = false;
};

// The options of an app against the local servers: the build's folders,
// nothing of the real environment but the social login (to the servers'
// sandbox social network when they run it), their web API and store, and
// the decoder of image files. The clock, wait, renderer and mixer are the
// app's own until the caller sets them.
app::AppOptions localAppOptions(const LocalServers& servers);

class AppHarness {
public:
    explicit AppHarness(AppHarnessOptions options = {});
    virtual ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // The options of the harness's app; each call makes a new wait and mixer.
    app::AppOptions appOptions();
    // A new app root in place of the current one, on the same servers and clock.
    void rebuildApp();

    // One turn of the app, of the servers and of alsoEachTurn; the manual
    // clock moves 1 ms a turn, so timers fall due while network replies
    // arrive in between.
    void turn();
    // Turns until done() holds; false when the bound ran out first.
    bool runUntil(const std::function<bool()>& done, int limit = APP_ITERATION_LIMIT);
    void runFor(std::int64_t ms);

    // A touch begin and end 50 ms apart at a point of the GPU stage.
    void tapAt(platform::gpu::Point point);
    // The same at the centre of a node's bounds on the stage.
    void tap(const platform::gpu::Node& node);

    // The UI layer's loading screen while it shows; null otherwise.
    ui::loading::GpuPreloaderView* loadingScreen();

    // The login choice's buttons: as a guest, or through the social network
    // (the servers' sandbox one when they run it).
    enum class Login { Guest, Social };
    // From start-up to a player who has joined: started, the login's button
    // offered and the cover gone, the button tapped, and then joined() (the
    // model's initialisation complete by default). False, with the step in
    // failure(), when one never came.
    bool logIn(Login login, const std::function<bool()>& joined = {});
    bool logInAsGuest(const std::function<bool()>& joined = {}) {
        return logIn(Login::Guest, joined);
    }
    const std::string& failure() const { return failure_; }

    template <typename T = ui::panels::Panel>
    std::shared_ptr<T> panel(const std::string& name) {
        // The registry holds every panel as a Panel.
        return std::dynamic_pointer_cast<T>(root->core()->views().getView<ui::panels::Panel>(name));
    }
    frame::models::GameModel& model();

    // The window's drawer at the stage's size, offscreen.
    std::unique_ptr<platform::sdl::OffscreenRenderer> offscreen();
    // The GPU stage drawn by it; null when there is no drawer.
    std::unique_ptr<platform::sdl::OffscreenRenderer> drawStage();
    // A drawing written as folder/name under the build folder; the path, or
    // nothing when it could not be written.
    std::optional<std::filesystem::path> save(const platform::sdl::OffscreenRenderer& drawing,
                                              const std::string& name,
                                              const std::string& folder = "test-output");
    // The stage drawn and written; the path, or nothing when it could not be
    // drawn or written.
    std::optional<std::filesystem::path> screenshot(const std::string& name,
                                                    const std::string& folder = "test-output");

    LocalServers servers;
    platform::runtime::ManualClock clock{1'000'000};
    platform::gpu::NullRenderer renderer;
    // The wait and the recording mixer of the current app.
    platform::runtime::ManualClockWait* waits = nullptr;
    platform::audio::NullMixer* mixer = nullptr;
    std::shared_ptr<platform::sdl::FontLibrary> fonts;
    std::unique_ptr<app::AppRoot> root;
    // The links the app opened.
    std::vector<std::string> opened;
    // Run every turn after the app and the servers (a second client's poll).
    std::vector<std::function<void()>> alsoEachTurn;

private:
    bool failed(std::string step);

    AppHarnessOptions options_;
    std::string failure_;
};

}  // namespace test_support
