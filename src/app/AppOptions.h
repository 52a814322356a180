// What the executable (or an end-to-end test) hands the app root: where the
// packaged files and the local store live, the clock and the wait of the
// loop, and the renderer. Everything not given has the desktop default.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frame/context/Settings.h"
#include "frame/main/LoadingView.h"

namespace platform::assets {
class ImageDecoder;
}
namespace platform::audio {
class Mixer;
}
namespace platform::gpu {
class Renderer;
}
namespace platform::runtime {
class Clock;
class WaitStrategy;
}  // namespace platform::runtime

namespace app {

struct AppOptions {
    // Holds assets/, the packaged folders ("assets/main").
    std::filesystem::path appDir = ".";
    // Holds settings.json, config.json and config.xml.
    std::filesystem::path configDir = "config";
    // The local store's folder; empty keeps it in memory.
    std::filesystem::path dataDirectory;
    // The web API's base address; without it GAME_API_PATH of the environment,
    // then the packaged configuration.
    std::function<std::optional<std::string>()> apiPath;
    // The sandbox store's address; without it the setting "sandboxStoreUrl"
    // (GAME_SANDBOX_STORE_URL).
    std::function<std::optional<std::string>()> storeUrl;
    frame::context::Settings::EnvironmentLookup environment =
        frame::context::Settings::processEnvironment();

    // Both must outlive the root; without a clock the system clock, without
    // a wait the loop sleeps on its clock.
    platform::runtime::Clock* clock = nullptr;
    std::unique_ptr<platform::runtime::WaitStrategy> wait;
    // Draws the GPU tree when it changed; null draws nothing (tests).
    platform::gpu::Renderer* renderer = nullptr;
    // Decodes packaged pictures; null keeps textures empty (tests).
    std::shared_ptr<platform::assets::ImageDecoder> decoder;
    float stageWidth = 1365;
    float stageHeight = 768;
    // The loading view; without it the UI layer's view on the GPU root.
    std::function<std::unique_ptr<frame::main::LoadingView>()> loadingView;
    // Plays sound; without it a silent mixer that records what would play (tests).
    std::function<std::unique_ptr<platform::audio::Mixer>()> mixer;
    // Ends the run (the lifecycle's exit after a long time in the background).
    std::function<void()> exitApplication;
    // Opens a web page or a mail link; without it the system's opener.
    std::function<void(const std::string& url)> openUrl;
};

}  // namespace app
