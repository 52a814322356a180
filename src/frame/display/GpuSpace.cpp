/*
 * Runs the one GPU display space of the process, which the static functions reach through a
 * file-level pointer. Creating it builds the root container, hooks up the lifecycle events, starts
 * loading the main folder and sizes the stage. After that the events drive it: deactivation mutes
 * the sound and starts an exit timer, activation undoes both, and a resize recomputes the metrics
 * and announces them. The rendering flag links the parts, since a disconnect notice waits while it
 * is off.
 */
#include "frame/display/GpuSpace.h"

#include "frame/context/Context.h"
#include "frame/context/SetupMap.h"
#include "frame/core/DisplayLayers.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/display/GpuConnectProgress.h"
#include "frame/display/LoaderResize.h"
#include "frame/display/ResizeUtils.h"
#include "frame/gpu/GpuUtil.h"
#include "frame/sound/SoundModel.h"
#include "frame/sound/SoundRequest.h"
#include "frame/utils/OnScreenLogger.h"
#include "platform/debug/Log.h"
#include "platform/loader/BulkLoader.h"
#include "platform/net/GameClient.h"
#include "platform/runtime/RuntimeEvent.h"

namespace frame::display {

namespace {
constexpr const char* MODULE = "GpuSpace";
std::unique_ptr<GpuSpace> current;
// Lets dispatcher() return a valid reference while no space exists. It is a separate object, so
// listeners added to it do not hear the events of a space created later.
platform::mvc::EventDispatcher fallbackDispatcher;
const std::filesystem::path noAppDir;
}  // namespace

using frame::core::events::WorldEvent;
using platform::runtime::RuntimeEvent;

GpuSpace::GpuSpace(GpuSpaceSetup setup) : setup_(std::move(setup)) {}

GpuSpace::~GpuSpace() {
    // Clears the shared assets only while they are still this space's own, so a manager that
    // someone else has set since then stays.
    if (setup_.assets != nullptr && frame::gpu::GpuUtil::sharedAssets() == setup_.assets) {
        frame::gpu::GpuUtil::setSharedAssets(nullptr);
    }
    frame::gpu::GpuUtil::setDeviceInfo(nullptr);
}

// While a space exists, a further call does nothing: its setup is dropped and its ready callback
// is not called.
void GpuSpace::createSpace(GpuSpaceSetup setup, std::function<void()> ready) {
    if (current) {
        return;
    }
    // The pointer is set before start runs, so code called from ready can already use the static
    // functions.
    current.reset(new GpuSpace(std::move(setup)));
    current->start(std::move(ready));
}

GpuSpace* GpuSpace::space() {
    return current.get();
}

void GpuSpace::destroySpace() {
    current.reset();
    // The flag is static and outlives the space. Left true, it would make the next space without
    // timers skip its loading loop.
    IS_READY = false;
}

std::shared_ptr<platform::gpu::Container> GpuSpace::instance() {
    if (!current) {
        return nullptr;
    }
    // Remembers that someone has asked for the root; until then resize puts up no cover.
    current->rootLookedUp_ = true;
    return current->root_;
}

platform::assets::AssetManager* GpuSpace::assetManager() {
    return current ? current->setup_.assets : nullptr;
}

platform::mvc::EventDispatcher& GpuSpace::dispatcher() {
    return current ? current->dispatcher_ : fallbackDispatcher;
}

const std::filesystem::path& GpuSpace::appDir() {
    return current ? current->setup_.appDir : noAppDir;
}

// Names the members that are null or hold no function, in the order of the table. It only reports:
// start and the other methods test each member before they use it.
std::vector<std::string> GpuSpaceSetup::missing() const {
    const std::pair<const char*, bool> members[] = {
        {"stage", stage != nullptr},
        {"lifecycle", lifecycle != nullptr},
        {"timers", timers != nullptr},
        {"assets", assets != nullptr},
        {"device", device != nullptr},
        {"fullScreenSize", static_cast<bool>(fullScreenSize)},
        {"setFrameRate", static_cast<bool>(setFrameRate)},
        {"setViewport", static_cast<bool>(setViewport)},
        {"keepAwake", static_cast<bool>(keepAwake)},
        {"exitApplication", static_cast<bool>(exitApplication)},
        {"disposeFramework", static_cast<bool>(disposeFramework)},
        {"lobbyComplete", static_cast<bool>(lobbyComplete)},
        {"reLoginInProgress", static_cast<bool>(reLoginInProgress)},
        {"disconnectType", static_cast<bool>(disconnectType)},
        {"gameServerConnected", static_cast<bool>(gameServerConnected)},
        {"connectionLostPanel", static_cast<bool>(connectionLostPanel)},
        {"sendQueuedCalls", static_cast<bool>(sendQueuedCalls)},
        {"connectOverlay", static_cast<bool>(connectOverlay)},
        {"loadSocialDataIfMissing", static_cast<bool>(loadSocialDataIfMissing)},
    };
    std::vector<std::string> names;
    for (const auto& [name, present] : members) {
        if (!present) {
            names.emplace_back(name);
        }
    }
    return names;
}

void GpuSpace::start(std::function<void()> ready) {
    root_ = platform::gpu::Container::create("GpuSpace");
    if (setup_.stage != nullptr) {
        setup_.stage->addChild(root_);
        frame::utils::OnScreenLogger::createDebugWindow(*setup_.stage);
    }
    frame::gpu::GpuUtil::setSharedAssets(setup_.assets);
    frame::gpu::GpuUtil::setDeviceInfo(setup_.device);
    if (setup_.setFrameRate) {
        setup_.setFrameRate(FRAMES_PER_SECOND);
    }
    frame::context::SetupMap::PLATFORM = frame::gpu::GpuUtil::getPlatform(true);

    if (setup_.lifecycle != nullptr) {
        auto& events = setup_.lifecycle->events();
        // The callbacks capture this, so their registrations are held in a member and must not
        // outlive the space.
        listeners_.add(
            events.listen(RuntimeEvent::ACTIVATE, [this](platform::mvc::Event&) { onActivate(); }));
        listeners_.add(events.listen(RuntimeEvent::DEACTIVATE,
                                     [this](platform::mvc::Event&) { onDeactivate(); }));
        listeners_.add(
            events.listen(RuntimeEvent::EXITING, [this](platform::mvc::Event&) { onExiting(); }));
        listeners_.add(
            events.listen(RuntimeEvent::RESIZE, [this](platform::mvc::Event&) { resize(); }));
    }
    if (setup_.assets != nullptr) {
        // Restored textures end the cover at once, without waiting for its timer.
        listeners_.add(setup_.assets->onTexturesRestored([this] { endCover(); }));
    }

    // The GPU context is there at once on every backend we draw with.
    loadMainFolder();
    rendering_ = true;
    // With timers the main files are still waiting for their turns, so ready means that the space
    // is set up, not that IS_READY is true.
    if (ready) {
        ready();
    }
    // Comes after ready, so listeners that ready adds to the dispatcher hear this first RESIZE,
    // and a root looked up there already allows the cover.
    resize();
}

void GpuSpace::loadMainFolder() {
    mainFiles_ = platform::assets::AssetManager::folderFiles(setup_.appDir / MAIN_FOLDER);
    if (setup_.timers == nullptr) {
        // Without timers there are no later turns: everything loads now.
        while (!IS_READY) {
            loadNextMainFile();
        }
        return;
    }
    mainStep_ = setup_.timers->callLater(MAIN_STEP_MS, [this] { loadNextMainFile(); });
}

// Loads one file per turn and books the next turn until the list is used up, which spreads the
// work over time.
void GpuSpace::loadNextMainFile() {
    mainStep_.release();
    if (nextMainFile_ < mainFiles_.size() && setup_.assets != nullptr) {
        setup_.assets->setVerbose(false);
        setup_.assets->enqueue(mainFiles_[nextMainFile_]);
        setup_.assets->loadQueue({});
    }
    // With three files the counter goes to 1, 2 and 3, and the third call sets IS_READY. An empty
    // folder gets there in its first call, since 1 >= 0.
    ++nextMainFile_;
    if (nextMainFile_ >= mainFiles_.size()) {
        mainFiles_.clear();
        IS_READY = true;
        return;
    }
    if (setup_.timers != nullptr) {
        mainStep_ = setup_.timers->callLater(MAIN_STEP_MS, [this] { loadNextMainFile(); });
    }
}

// Queues the packaged paths below the app folder and loads them. A path that is not packaged is
// logged and skipped while the others still load. Without an asset manager nothing happens and the
// callback is not called.
void GpuSpace::loadAsset(const std::vector<std::string>& paths, std::function<void()> callback) {
    platform::assets::AssetManager* assets = assetManager();
    if (assets == nullptr) {
        return;
    }
    assets->setVerbose(false);
    for (const std::string& path : paths) {
        if (!platform::loader::BulkLoader::isPackagedPath(path)) {
            platform::debug::Log::warn(MODULE, "not a packaged path, skipped: " + path);
            continue;
        }
        assets->enqueue(appDir() / path);
    }
    bool called = false;
    // The lambda refers to locals of this call, so it may run only until loadAsset returns. The
    // called flag keeps the callback to a single run if the progress value 1 is reported more than
    // once.
    assets->loadQueue([&called, &callback](double progress) {
        if (progress == 1 && !called) {
            called = true;
            if (callback) {
                callback();
            }
        }
    });
}

void GpuSpace::loadAsset(const std::string& path, std::function<void()> callback) {
    loadAsset(std::vector<std::string>{path}, std::move(callback));
}

void GpuSpace::createContainer(platform::mvc::ViewRegistry& views) {
    auto root = instance();
    if (!root) {
        return;
    }
    auto layers = platform::gpu::Container::create("GPU_layers");
    // Index 0 puts the layers before whatever the root already holds, such as a connect loader.
    root->addChildAt(layers, 0);
    for (const auto& layer : frame::core::DISPLAY_LAYERS) {
        auto container = platform::gpu::Container::create(std::string(layer.gpuName));
        layers->addChild(container);
        // The view is registered under the same name as its container.
        views.addView(std::string(layer.gpuName), container);
    }
}

void GpuSpace::showLoader(bool show) {
    if (!current) {
        return;
    }
    // The old loader goes first in either case, so repeated calls with true leave one loader and
    // not a stack of them.
    if (current->connectLoader_) {
        current->connectLoader_->removeFromParent(true);
        current->connectLoader_.reset();
    }
    if (show) {
        // An overlay from the setup takes the place of the built-in loader.
        current->connectLoader_ =
            current->setup_.connectOverlay
                ? current->setup_.connectOverlay()
                : GpuConnectProgress::create(ResizeUtils::STAGE_WIDTH, ResizeUtils::STAGE_HEIGHT);
        current->root_->addChild(current->connectLoader_);
    }
}

void GpuSpace::showDisconnect() {
    if (current) {
        current->tryShowDisconnect();
    }
}

// Shows the connection-lost panel unless a new login is under way or the connection is back. While
// rendering is off it books itself again, and every check is repeated on that run, so a connection
// restored in the meantime shows nothing.
void GpuSpace::tryShowDisconnect() {
    disconnectRetry_.reset();
    if (setup_.reLoginInProgress && setup_.reLoginInProgress()) {
        return;
    }
    if (!rendering_) {
        if (setup_.timers != nullptr) {
            disconnectRetry_ =
                setup_.timers->callLater(DISCONNECT_RETRY_MS, [this] { tryShowDisconnect(); });
        }
        return;
    }
    platform::mvc::EventDispatcher* core = frame::context::Context::dispatcher();
    if (core == nullptr) {
        return;
    }
    bool connected = false;
    // The setup's own answer wins over the server's; with neither at hand, nothing is shown.
    if (setup_.gameServerConnected) {
        connected = setup_.gameServerConnected();
    } else {
        platform::net::GameClient* server = frame::context::Context::server();
        if (server == nullptr) {
            return;
        }
        connected = server->isConnected();
    }
    if (connected) {
        return;
    }
    // The loader goes away even when there is no panel to show in its place.
    showLoader(false);
    if (!setup_.connectionLostPanel) {
        platform::debug::Log::warn(MODULE, "no connection-lost panel to show");
        return;
    }
    ConnectionLostRequest request;
    request.titleKey = "err_title";
    request.messageKey = setup_.disconnectType ? setup_.disconnectType() : "connection_lost";
    request.buttonKey = "ok";
    // Looks the dispatcher up when the button is pressed instead of capturing core, which may be
    // gone by then.
    request.onButton = [] {
        if (auto* dispatcher = frame::context::Context::dispatcher()) {
            WorldEvent reconnect(WorldEvent::RECONNECTION);
            dispatcher->dispatchEvent(reconnect);
        }
    };
    frame::core::events::UIEvent add(frame::core::events::UIEvent::ADD_PANEL,
                                     setup_.connectionLostPanel(std::move(request)));
    core->dispatchEvent(add);
}

void GpuSpace::networkChanged(bool reachable) {
    // Only a network that is back, with an identified user, leads to work; queued calls are then
    // sent before social data is requested.
    if (!reachable || frame::context::Context::isUnidentified()) {
        return;
    }
    if (setup_.sendQueuedCalls) {
        setup_.sendQueuedCalls();
    }
    if (setup_.loadSocialDataIfMissing) {
        setup_.loadSocialDataIfMissing();
    }
}

void GpuSpace::resize() {
    platform::runtime::StageSize native = setup_.lifecycle != nullptr
                                              ? setup_.lifecycle->stageSize()
                                              : platform::runtime::StageSize{};
    // Sizes that are not positive are replaced step by step: the native size by the basic one, and
    // the screen size by the native one. The computation below therefore gets positive native
    // sizes whatever the lifecycle reports.
    if (native.width <= 0 || native.height <= 0) {
        native = {ResizeUtils::BASIC_WIDTH, ResizeUtils::BASIC_HEIGHT};
    }
    platform::runtime::StageSize screen = setup_.fullScreenSize ? setup_.fullScreenSize() : native;
    if (screen.width <= 0 || screen.height <= 0) {
        screen = native;
    }
    const auto metrics =
        ResizeUtils::compute(native.width, native.height, screen.width, screen.height);
    ResizeUtils::apply(metrics);
    if (setup_.stage != nullptr) {
        setup_.stage->setStageSize(static_cast<float>(metrics.stageWidth),
                                   static_cast<float>(metrics.stageHeight));
    }
    if (setup_.setViewport) {
        setup_.setViewport(metrics.viewportWidth, metrics.viewportHeight);
    }
    // The cover hides the root after a resize on Android. The test of cover_ keeps it to one at a
    // time, so a further resize neither adds a second nor restarts the timer.
    if (frame::context::SetupMap::PLATFORM == frame::gpu::GpuUtil::ANDROID_SYSTEM && !cover_ &&
        rootLookedUp_ && setup_.stage != nullptr) {
        cover_ = LoaderResize::create(static_cast<float>(metrics.stageWidth),
                                      static_cast<float>(metrics.stageHeight));
        setup_.stage->addChild(cover_);
        root_->setVisible(false);
        const bool lobby = setup_.lobbyComplete && setup_.lobbyComplete();
        if (setup_.timers != nullptr) {
            // The cover's duration depends on whether the lobby is complete. Without timers only
            // restored textures take it away.
            coverTimer_ = setup_.timers->callLater(lobby ? COVER_IN_LOBBY_MS : COVER_MS,
                                                   [this] { endCover(); });
        }
    }
    // Announced last, when the stage size, the viewport and any cover are in place for the
    // listeners.
    platform::mvc::Event announce(RESIZE);
    dispatcher_.dispatchEvent(announce);
}

// Reached from the cover timer and from restored textures. Resetting the timer keeps a pending one
// from ending a later cover early, and a call without a cover just leaves the root visible.
void GpuSpace::endCover() {
    coverTimer_.reset();
    root_->setVisible(true);
    if (cover_) {
        cover_->removeFromParent(true);
        cover_.reset();
    }
}

// Sends toggles, not on or off values, so a second call with the same flags undoes the first.
// Deactivation and activation rely on this pairing.
void GpuSpace::toggleSwitches(bool music, bool sound) {
    platform::mvc::EventDispatcher* core = frame::context::Context::dispatcher();
    if (core == nullptr) {
        return;
    }
    // The lifecycle's toggles leave the player's stored choice alone.
    if (music) {
        WorldEvent toggle(WorldEvent::TOGGLE_MUSIC, frame::sound::SoundToggle{false});
        core->dispatchEvent(toggle);
    }
    if (sound) {
        WorldEvent toggle(WorldEvent::TOGGLE_SOUND, frame::sound::SoundToggle{false});
        core->dispatchEvent(toggle);
    }
}

void GpuSpace::onDeactivate() {
    if (setup_.keepAwake) {
        setup_.keepAwake();
    }
    // A second deactivation without an activation between keeps what the
    // first remembered: the switches are off by then.
    frame::sound::SoundModel* sound = frame::context::Context::soundModel();
    if (sound != nullptr && !lifecycleMuted_) {
        // Both switches are read before the toggles go out, because those change them. With music
        // on and sound off, only the music is toggled here, and only the music is toggled again on
        // return.
        rememberedMusic_ = sound->isMusicOn.get();
        rememberedSound_ = sound->isSoundOn.get();
        lifecycleMuted_ = true;
        toggleSwitches(rememberedMusic_, rememberedSound_);
    }
    // From here on tryShowDisconnect postpones its panel.
    rendering_ = false;
    exitTimer_.reset();
    if (setup_.timers != nullptr) {
        // The app exits unless an activation or the exiting event clears the timer first; a
        // further deactivation starts the wait anew. On iOS the timer runs out without effect.
        exitTimer_ = setup_.timers->callLater(EXIT_AFTER_MS, [this] {
            if (!isIOS() && setup_.exitApplication) {
                setup_.exitApplication();
            }
        });
    }
}

void GpuSpace::onActivate() {
    rendering_ = true;
    if (lifecycleMuted_) {
        // Cleared even when there is no sound model, so the next deactivation remembers the
        // switches afresh.
        lifecycleMuted_ = false;
        if (frame::context::Context::soundModel() != nullptr) {
            toggleSwitches(rememberedMusic_, rememberedSound_);
        }
    }
    exitTimer_.reset();
}

void GpuSpace::onExiting() {
    rendering_ = false;
    exitTimer_.reset();
    // An exit straight from the background puts the switches back as an activation would, so they
    // do not stay muted.
    if (lifecycleMuted_) {
        lifecycleMuted_ = false;
        if (frame::context::Context::soundModel() != nullptr) {
            toggleSwitches(rememberedMusic_, rememberedSound_);
        }
    }
    // Comes last because the toggles above still need the context's dispatcher and sound model.
    if (!isIOS() && setup_.disposeFramework) {
        setup_.disposeFramework();
    }
}

bool GpuSpace::isIOS() const {
    // Relies on start having stored the platform in SetupMap.
    return frame::context::SetupMap::PLATFORM == frame::gpu::GpuUtil::IOS_SYSTEM;
}

}  // namespace frame::display
