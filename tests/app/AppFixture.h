// The whole app on a manual clock against the local servers of the run
// command (with the web API's relay), in this process on free loopback
// ports: the fixture the app's end-to-end tests share, over the harness of
// tests/support.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "app/SharedState.h"
#include "frame/core/ApplicationCore.h"
#include "frame/display/GpuSpace.h"
#include "frame/locale/Loc.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "platform/audio/NullMixer.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/relay/RelayServer.h"
#include "server/web/WebApiServer.h"
#include "support/AppTest.h"
#include "ui/loading/GpuPreloaderView.h"

namespace app_test {

using nlohmann::json;
using test_support::developmentSettings;
using test_support::LocalServers;

constexpr int ITERATION_LIMIT = test_support::APP_ITERATION_LIMIT;

// Every front-end of the shared state back to its start, for a test that
// replaces the app root by hand; a new root resets it as well.
inline void resetStatics() {
    app::SharedState::reset();
}

inline test_support::AppHarnessOptions startupOptions() {
    test_support::AppHarnessOptions options;
    options.servers.relay = true;
    return options;
}

class AppStartup : public test_support::AppTest {
protected:
    AppStartup() : AppTest(startupOptions()) {}

    // The options of the fixture's app; each call makes a new wait and mixer.
    app::AppOptions options() { return appOptions(); }
};

}  // namespace app_test
