// The root of everything drawn on the GPU tree. It owns nothing it is given:
// the stage, the runtime's lifecycle and timers and the one shared asset
// manager come from the composition root, which calls createSpace once.
// The root loads the packaged folder "assets/main", computes the logical
// stage after every resize and announces "resize", runs the application
// lifecycle (mute and pause in the background, exit after 600 s there),
// reacts to network changes, holds the six GPU layers and shows the connect
// loader and the connection-lost panel.
#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Stage.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/ViewRegistry.h"
#include "platform/native/DeviceInfo.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/TimerQueue.h"

namespace frame::display {

class GpuConnectProgress;
class LoaderResize;

// What the connection-lost panel shows and does; the panel manager's panel
// is made from it by the UI layer.
struct ConnectionLostRequest {
    std::string titleKey;
    std::string messageKey;
    std::string buttonKey;
    // Run by the panel's button and its close button before it closes.
    std::function<void()> onButton;
};

struct GpuSpaceSetup {
    platform::gpu::Stage* stage = nullptr;
    platform::runtime::Lifecycle* lifecycle = nullptr;
    platform::runtime::TimerQueue* timers = nullptr;
    platform::assets::AssetManager* assets = nullptr;
    const platform::native::DeviceInfo* device = nullptr;
    // Packaged paths are resolved against it.
    std::filesystem::path appDir;
    // The device's full-screen size in pixels; without it the native stage's.
    std::function<platform::runtime::StageSize()> fullScreenSize;
    std::function<void(int framesPerSecond)> setFrameRate;
    // The viewport in device pixels after a resize.
    std::function<void(int width, int height)> setViewport;
    std::function<void()> keepAwake;
    std::function<void()> exitApplication;
    std::function<void()> disposeFramework;
    // Whether the lobby has been built (the resize cover then stays longer).
    std::function<bool()> lobbyComplete;
    // Whether an account switch is logging in.
    std::function<bool()> reLoginInProgress;
    // The message key of the connection-lost panel.
    std::function<std::string()> disconnectType;
    // Whether the game-server client is connected; without it, Context::server().
    std::function<bool()> gameServerConnected;
    // Makes the data of UIEvent::AddPanel for the connection-lost panel.
    std::function<std::any(ConnectionLostRequest)> connectionLostPanel;
    // When the network comes back: the call queue sends what it holds, and
    // the social data is loaded when the player is connected without it.
    std::function<void()> sendQueuedCalls;
    // Makes the connect overlay of the UI layer (its animation and connecting
    // line); without it the frame's own dim bar stands in (the frame's tests).
    std::function<std::shared_ptr<platform::gpu::Container>()> connectOverlay;
    std::function<void()> loadSocialDataIfMissing;

    // The names of the members that are not set. The composition root
    // refuses to start while one is missing that its platform must give.
    std::vector<std::string> missing() const;
};

class GpuSpace {
public:
    static constexpr const char* MAIN_FOLDER = "assets/main";
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr std::int64_t EXIT_AFTER_MS = 600'000;
    static constexpr std::int64_t DISCONNECT_RETRY_MS = 100;
    static constexpr std::int64_t COVER_MS = 2000;
    static constexpr std::int64_t COVER_IN_LOBBY_MS = 6000;
    static constexpr const char* RESIZE = "resize";
    // "assets/main" loads one file a loop turn, this far apart, so the
    // loading view is drawn (and its bar moves) while the folder loads.
    static constexpr std::int64_t MAIN_STEP_MS = 1;

    static inline bool IS_READY = false;

    // Does nothing when the root exists. Otherwise makes it on the stage,
    // sets the platform, subscribes to the lifecycle, the stage's resize and
    // the textures-restored notice, starts loading "assets/main" (its end
    // sets IS_READY, a file a turn on the timers), starts rendering, calls
    // ready and resizes once.
    static void createSpace(GpuSpaceSetup setup, std::function<void()> ready = {});
    // The root, or nullptr before createSpace.
    static GpuSpace* space();
    // Drops the root; for tests and the end of the run.
    static void destroySpace();

    // The GPU root container; the loading view adds itself here.
    static std::shared_ptr<platform::gpu::Container> instance();
    static platform::assets::AssetManager* assetManager();
    static platform::mvc::EventDispatcher& dispatcher();
    static const std::filesystem::path& appDir();

    // Queues packaged paths (a folder queues what it holds) into the shared
    // asset manager and calls back once the queue reports progress 1. A web
    // address or a path outside the package is refused and logged.
    static void loadAsset(const std::vector<std::string>& paths, std::function<void()> callback);
    static void loadAsset(const std::string& path, std::function<void()> callback);
    // The container of the six layers at index 0 of the root; each layer is
    // registered under its GPU name.
    static void createContainer(platform::mvc::ViewRegistry& views);
    static void showLoader(bool show);
    static void showDisconnect();

    bool isRendering() const { return rendering_; }
    // The runtime reports a change of network reachability.
    void networkChanged(bool reachable);
    // Runs the resize now, as the stage's resize notice does.
    void resize();
    bool coverShowing() const { return cover_ != nullptr; }
    std::shared_ptr<platform::gpu::Container> connectLoader() const { return connectLoader_; }

    ~GpuSpace();
    GpuSpace(const GpuSpace&) = delete;
    GpuSpace& operator=(const GpuSpace&) = delete;

private:
    explicit GpuSpace(GpuSpaceSetup setup);
    void start(std::function<void()> ready);
    void onDeactivate();
    void onActivate();
    void onExiting();
    void endCover();
    // Starts loading "assets/main"; loadNextMainFile loads one of its files.
    void loadMainFolder();
    void loadNextMainFile();
    void tryShowDisconnect();
    void toggleSwitches(bool music, bool sound);
    bool isIOS() const;

    GpuSpaceSetup setup_;
    std::shared_ptr<platform::gpu::Container> root_;
    platform::mvc::EventDispatcher dispatcher_;
    bool rootLookedUp_ = false;
    bool rendering_ = false;
    // Set while the lifecycle keeps the switches off; what they were before.
    bool lifecycleMuted_ = false;
    bool rememberedMusic_ = false;
    bool rememberedSound_ = false;
    std::shared_ptr<LoaderResize> cover_;
    std::shared_ptr<platform::gpu::Container> connectLoader_;
    platform::bind::Subscription exitTimer_;
    platform::bind::Subscription coverTimer_;
    platform::bind::Subscription disconnectRetry_;
    // The files of "assets/main" still to load, pictures first.
    std::vector<std::filesystem::path> mainFiles_;
    std::size_t nextMainFile_ = 0;
    platform::bind::Subscription mainStep_;
    platform::bind::SubscriptionBag listeners_;
};

}  // namespace frame::display
