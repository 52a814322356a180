// The whole app on a manual clock against the local servers of the run
// command (with the web API's relay), in this process on free loopback
// ports: the fixture the app's end-to-end tests share, over the harness of
// tests/support.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <asio.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppRoot.h"
#include "app/GpuLoadingView.h"
#include "app/SharedState.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/display/GpuSpace.h"
#include "frame/display/ResizeUtils.h"
#include "frame/loading/LoadController.h"
#include "frame/locale/Loc.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "frame/storage/StorageManager.h"
#include "frame/vos/ConfigVO.h"
#include "online/commands/InitCommand.h"
#include "online/commands/LaunchTimerCommand.h"
#include "online/commands/ReLoginCommand.h"
#include "online/commands/ReconnectionCommand.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/LobbyState.h"
#include "online/session/SessionIdentity.h"
#include "platform/audio/NullMixer.h"
#include "platform/gpu/NullRenderer.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchPhase.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/ManualClockWait.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "server/game/GameServer.h"
#include "server/game/data/PlayerDataService.h"
#include "server/relay/RelayServer.h"
#include "server/web/WebApiServer.h"
#include "services/tracking/RequestsLogger.h"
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
