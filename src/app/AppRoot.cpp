/*
 * Assembles the running app and takes it apart again. The constructor builds the loop, the stages
 * and the services; start() loads the settings, registers commands, checks for missing services
 * and starts the preloader, whose callbacks lead on to the GPU root, the main class, the core and
 * the context. Many of these objects appear late, so callbacks capture the root and look its
 * pointers up when they run. Much is also published through statics and shared tables, which the
 * destructor must clear before the objects behind them go.
 */
#include "app/AppRoot.h"

#include <filesystem>
#include <fstream>
#include <regex>

#include <SDL.h>
#include <sstream>
#include <utility>

#include "app/ContextMenuView.h"
#include "app/GpuLoadingView.h"
#include "app/PlatformAbsences.h"
#include "app/WebShare.h"
#include "engine/registration/EngineRegistration.h"
#include "engine/support/DelayedCalls.h"
#include "frame/assets/ExternalAssetManager.h"
#include "frame/context/Context.h"
#include "frame/context/ContextSetup.h"
#include "frame/context/SetupMap.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/DisplayLayers.h"
#include "frame/core/commands/ServerTransport.h"
#include "frame/core/utils/LogUtil.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/display/GpuSpace.h"
#include "frame/display/ResizeUtils.h"
#include "frame/gpu/GpuUtil.h"
#include "frame/korvessa/utils/TweenUtil.h"
#include "frame/loading/LoadController.h"
#include "frame/locale/LangManager.h"
#include "frame/locale/Loc.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/models/GameModel.h"
#include "frame/models/UIModel.h"
#include "frame/sound/SoundCommands.h"
#include "frame/sound/SoundLibrary.h"
#include "frame/sound/SoundModel.h"
#include "frame/storage/StorageManager.h"
#include "frame/vos/UserVO.h"
#include "online/challenge/ChallengeCommands.h"
#include "online/commands/ConnectionLostDisplay.h"
#include "online/commands/InitCommand.h"
#include "online/commands/InitConnectionCommand.h"
#include "online/commands/ReLoginCommand.h"
#include "online/commands/SessionCommands.h"
#include "online/countdown/CountdownCommands.h"
#include "online/data/DataCommands.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/LobbyState.h"
#include "online/data/StatsRecorder.h"
#include "online/friends/FriendsCommands.h"
#include "online/joker/JokerCommands.h"
#include "online/match/MatchCommands.h"
#include "online/relay/ChatReceiver.h"
#include "online/relay/RelayCommands.h"
#include "online/results/ResultCommands.h"
#include "online/server/Server.h"
#include "online/tournament/TournamentCommands.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/NullMixer.h"
#include "platform/classic/Stage.h"
#include "platform/codec/Json.h"
#include "platform/debug/Log.h"
#include "platform/gpu/AnimationClock.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Renderer.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextField.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/loader/BulkLoader.h"
#include "platform/native/DeviceInfoHost.h"
#include "platform/native/SandboxSocialLogin.h"
#include "platform/native/billing/SandboxBilling.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/UncaughtError.h"
#include "platform/runtime/WaitStrategy.h"
#include "platform/store/LocalStore.h"
#include "screens/game/dragdrop/DragDropManager.h"
#include "screens/game/menu/MenuView.h"
#include "screens/game/registration/CardTableFactory.h"
#include "screens/game/registration/GameScreenRegistration.h"
#include "screens/lobby/pvp/PvpEntryRegistration.h"
#include "screens/lobby/registration/LobbyRegistration.h"
#include "screens/lobby/tournament/TournamentRegistration.h"
#include "screens/shop/boards/BoardsRegistration.h"
#include "screens/shop/promo/PromoRegistration.h"
#include "screens/shop/promo/PromotionReadiness.h"
#include "screens/shop/registration/ShopRegistration.h"
#include "screens/shop/results/ResultShare.h"
#include "screens/shop/sale/SaleRegistration.h"
#include "screens/shop/tournament/TournamentRegistration.h"
#include "services/account/UserModel.h"
#include "services/remoting/RemoteService.h"
#include "services/remoting/ServerQueue.h"
#include "services/stats/Funnel.h"
#include "services/stats/LeaderboardCalls.h"
#include "services/stats/StatCalls.h"
#include "services/stats/StatsVars.h"
#include "services/store/CallsMapVerifier.h"
#include "services/store/ProductCatalogue.h"
#include "services/store/ProductsModel.h"
#include "services/tracking/RequestsLogger.h"
#include "services/tracking/TrackingRegistration.h"
#include "services/web/CallsMap.h"
#include "services/web/RemoteCallCommand.h"
#include "ui/classic/Button.h"
#include "ui/gpu/GpuAbstractView.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"
#include "ui/loading/GpuConnectProgress.h"
#include "ui/panels/AccountLogout.h"
#include "ui/panels/BaseMediator.h"
#include "ui/panels/UiCommands.h"
#include "ui/panels/UiPanels.h"

namespace app {

namespace {

constexpr const char* MODULE = "AppRoot";
// The packaged configuration document is small; a larger file is not ours.
constexpr std::uintmax_t MAX_PACKAGED_XML_BYTES = 1024 * 1024;
// The art the loading screen shows before anything is loaded: the loading
// pictures and the preloader atlas, which ship with the executable.
constexpr const char* EMBEDDED_ART = "assets/embedded";

// The connection-lost panel of the GPU root.
class GpuConnectionLost final : public online::commands::ConnectionLostDisplay {
public:
    void show() override { frame::display::GpuSpace::showDisconnect(); }
};

// What the corner menus of the lobby and the game screen reach outside the core.
screens::game::menu::MenuServices cornerMenuServices(
    std::function<void(const std::string& url)> openUrl,
    std::function<services::web::CallsMap*()> callsMap, const std::optional<std::string>& host) {
    // The call catalogue comes as a function because it does not exist yet when the menus are set
    // up; the menu asks for it when it needs it.
    screens::game::menu::MenuServices menu;
    menu.openUrl = std::move(openUrl);
    menu.isFBConnected = [] { return frame::context::Context::isFBConnected(); };
    menu.callsMap = std::move(callsMap);
    // The privacy page's host is a setting; its path is fixed.
    if (host) {
        // The path begins with a slash, so the configured host must not end in one.
        menu.privacyUrl = *host + "/privacy/ALL/PrivacyPolicyW_ALL.html";
    }
    return menu;
}

// The GPU root stops rendering while the app is in the background; what
// changes meanwhile stays marked and is drawn when it comes back.
bool renderingRuns() {
    // Before the GPU root exists there is no background state to respect, so rendering counts as
    // running and the first frames can be drawn.
    const frame::display::GpuSpace* space = frame::display::GpuSpace::space();
    return space == nullptr || space->isRendering();
}

// Clears one member of a GPU root's set-up, named as GpuSpaceSetup::missing()
// names it; an unknown name changes nothing.
void dropGpuSpaceMember(frame::display::GpuSpaceSetup& setup, std::string_view member) {
    using Setup = frame::display::GpuSpaceSetup;
    // The lambdas capture nothing, so they fit plain function pointers. A member added to the
    // set-up needs a row here too, or withdrawing it by name has no effect.
    const std::pair<std::string_view, void (*)(Setup&)> drops[] = {
        {"stage", [](Setup& s) { s.stage = nullptr; }},
        {"lifecycle", [](Setup& s) { s.lifecycle = nullptr; }},
        {"timers", [](Setup& s) { s.timers = nullptr; }},
        {"assets", [](Setup& s) { s.assets = nullptr; }},
        {"device", [](Setup& s) { s.device = nullptr; }},
        {"fullScreenSize", [](Setup& s) { s.fullScreenSize = {}; }},
        {"setFrameRate", [](Setup& s) { s.setFrameRate = {}; }},
        {"setViewport", [](Setup& s) { s.setViewport = {}; }},
        {"keepAwake", [](Setup& s) { s.keepAwake = {}; }},
        {"exitApplication", [](Setup& s) { s.exitApplication = {}; }},
        {"disposeFramework", [](Setup& s) { s.disposeFramework = {}; }},
        {"lobbyComplete", [](Setup& s) { s.lobbyComplete = {}; }},
        {"reLoginInProgress", [](Setup& s) { s.reLoginInProgress = {}; }},
        {"disconnectType", [](Setup& s) { s.disconnectType = {}; }},
        {"gameServerConnected", [](Setup& s) { s.gameServerConnected = {}; }},
        {"connectionLostPanel", [](Setup& s) { s.connectionLostPanel = {}; }},
        {"sendQueuedCalls", [](Setup& s) { s.sendQueuedCalls = {}; }},
        {"connectOverlay", [](Setup& s) { s.connectOverlay = {}; }},
        {"loadSocialDataIfMissing", [](Setup& s) { s.loadSocialDataIfMissing = {}; }},
    };
    for (const auto& [name, drop] : drops) {
        if (name == member) {
            drop(setup);
            return;
        }
    }
}

}  // namespace

// What the screens ask of the web-call catalogue and the account state.
class AppRoot::ScreenServices final : public screens::lobby::pvp::FriendsInvitation,
                                      public screens::shop::results::ResultShare,
                                      public screens::shop::tournament::TournamentShare {
public:
    explicit ScreenServices(services::web::CallsMap& calls) : calls_(calls) {}
    bool isFBConnected() const override { return frame::context::Context::isFBConnected(); }
    void inviteFriends() override { calls_.inviteFriends(); }
    void shareWinDuel(int coins) override { calls_.shareWinDuel(coins); }
    void shareWinBonus(int coins) override { calls_.shareWinBonus(coins); }
    void shareWinTourney(int coins) override { calls_.shareWinTourney(coins); }

private:
    // A reference, not a share: the destructor of the root releases this object before the
    // catalogue.
    services::web::CallsMap& calls_;
};

// The account is built with the context, after the panels' makers: the port
// reaches it when a panel asks, which is only once a player has logged in.
class AppRoot::AccountPort final : public ui::panels::AccountLogout {
public:
    explicit AccountPort(const std::shared_ptr<services::account::UserModel>& user) : user_(user) {}
    void logoutUser() override {
        if (!user_) {
            platform::debug::Log::error(MODULE, "log out asked before the account exists");
            return;
        }
        user_->logoutUser();
    }

private:
    // Refers to the root's pointer itself. It is null when the port is built and filled in by
    // buildContext(); a copy taken in the constructor would stay null.
    const std::shared_ptr<services::account::UserModel>& user_;
};

AppRoot::AppRoot(AppOptions options) : options_(std::move(options)) {
    platform::runtime::Clock* clock = options_.clock;
    // A clock from the options stays the caller's; just the fallback is owned here. It must exist
    // before the loop, which keeps working with it.
    if (clock == nullptr) {
        systemClock_ = std::make_unique<platform::runtime::SystemClock>();
        clock = systemClock_.get();
    }
    loop_ = std::make_unique<platform::runtime::MainLoop>(*clock, std::move(options_.wait));
    http_ = std::make_unique<platform::http::CurlHttpClient>();
    device_ = std::make_unique<platform::native::DeviceInfoHost>();
    storage_ = options_.dataDirectory.empty()
                   ? std::make_shared<frame::storage::StorageManager>("", nullptr, nullptr)
                   : std::make_shared<frame::storage::StorageManager>(
                         frame::context::SetupMap::STORAGE_NAME, options_.dataDirectory);
    if (options_.mixer) {
        mixer_ = options_.mixer();
    }
    // Catches both an absent mixer option and one that returned null, so later code can use mixer_
    // without a test.
    if (!mixer_) {
        mixer_ = std::make_unique<platform::audio::NullMixer>();
    }
    // The game's sound mixes with what else plays. The device opens with the
    // first frame, before the main class exists, so the mode is set here.
    mixer_->setPlaybackMode(platform::audio::PlaybackMode::Ambient);
    classicStage_ = std::make_shared<platform::classic::Stage>();
    gpuStage_ = platform::gpu::Stage::create(options_.stageWidth, options_.stageHeight);
    assets_ = std::make_unique<platform::assets::AssetManager>(options_.decoder);
    loadEmbeddedArt();
    connectionLost_ = std::make_unique<GpuConnectionLost>();
    animationClock_ = std::make_unique<platform::gpu::AnimationClock>();
    createServices();
    connectRemoteLog();
    fillSessionHooks();

    // The handles are collected in loopSources_ because the callbacks capture this root; clearing
    // the collection is what ends them. The first function does the work of a turn, the second
    // tells the loop what may wake it or how long it may sleep.
    loopSources_.add(loop_->addPollSource(
        [this] { http_->poll(); },
        [this](platform::runtime::WaitInterest& interest) { http_->describeWait(interest); }));
    loopSources_.add(loop_->addPollSource(
        [this] { mixer_->poll(); },
        [this](platform::runtime::WaitInterest& interest) {
            // With no sound playing the mixer asks for no wake-up, so it does not keep an idle
            // loop turning.
            if (mixer_->hasActiveChannels()) {
                interest.wakeWithin(platform::runtime::MainLoop::DEFAULT_POLL_INTERVAL_MS);
            }
        }));
    // Nodes destroyed inside a dispatch are freed here, once per turn.
    loopSources_.add(loop_->addPollSource([this] { classicStage_->flushDeferred(); }, 0));
    loopSources_.add(loop_->addPollSource(
        [this] {
            // The core comes long after this registration, and its server may have no client, so
            // both are looked up anew in each turn.
            if (core_ && core_->server() != nullptr) {
                core_->server()->poll();
            }
        },
        [this](platform::runtime::WaitInterest& interest) {
            if (core_ && core_->server() != nullptr && core_->server()->client() != nullptr) {
                core_->server()->client()->describeWait(interest);
            }
        }));
    // Node changes happen in the turn's callbacks; a frame is asked for only
    // when the tree has changed, so an idle loop draws nothing.
    loopSources_.add(loop_->addPollSource(
        [this] {
            if (gpuStage_->isDirty() && renderingRuns()) {
                loop_->requestFrame();
            }
        },
        // A change made by a timer, after this turn's polls, must not wait
        // for some later wake-up to be drawn: the loop turns once more.
        [this](platform::runtime::WaitInterest& interest) {
            // When a frame is already asked for, the loop needs no further wake-up for this
            // change.
            if (gpuStage_->isDirty() && renderingRuns() && !loop_->frameRequested()) {
                interest.wakeWithin(0);
            }
        }));
    loopSources_.add(
        loop_->addFrameListener([this](double dt) { animationClock_->advanceTime(dt); }));
    loopSources_.add(loop_->addFrameListener(
        [this](double) {
            if (options_.renderer != nullptr && renderingRuns()) {
                gpuStage_->renderIfDirty(*options_.renderer);
            }
        },
        platform::runtime::MainLoop::FramePhase::Render));
    // The audio device is looked for once the first frame is on screen:
    // finding one can take a tenth of a second, which that frame must not wait for.
    openAudio_ = loop_->addFrameListener(
        [this](double) {
            // Dropping the handle ends the listener, so the device is opened once, after the first
            // frame.
            mixer_->open();
            openAudio_.reset();
        },
        platform::runtime::MainLoop::FramePhase::Render);
}

AppRoot::~AppRoot() {
    // The loop's callbacks go first: they reach into members that the lines below release one by
    // one. openAudio_ still holds a listener if no frame was ever drawn.
    openAudio_.reset();
    loopSources_.clear();
    // Web calls still running hold their commands; they are released here,
    // while everything those commands point at still exists.
    if (http_) {
        http_->cancelAll();
    }
    // The screens' makers and hooks leave the shared tables in the order
    // they came.
    for (const auto& unregister : unregisters_) {
        unregister();
    }
    unregisters_.clear();
    // Screens still open leave the stage while the models and services that
    // their teardown releases still exist.
    if (core_) {
        // Without a core there are no layers to empty, as when start() failed or was not called.
        for (const auto& layer : frame::core::DISPLAY_LAYERS) {
            if (auto container = core_->views().getView<platform::classic::DisplayObjectContainer>(
                    std::string(layer.classicName))) {
                container->removeChildren();
            }
        }
        // The poll source that frees removed nodes once per turn is already gone, so it is done by
        // hand here, while the models are still alive.
        classicStage_->flushDeferred();
    }
    uiResize_.reset();
    dictionaryInstalls_.reset();
    // These are statics that outlive this root. Left alone, they would point at a destroyed game
    // model, clock or effect when another root is built in the same process, as tests may do.
    ui::classic::Button::globalEffect = nullptr;
    services::stats::LeaderboardCalls::gameModel = nullptr;
    services::stats::StatCalls::gameModel = nullptr;
    // The online record's timer and the environment point into this root.
    services::stats::StatCalls::resetState();
    services::stats::StatCalls::setEnvironment({});
    services::stats::Funnel::clock = nullptr;
    services::stats::Funnel::send = {};
    services::stats::Funnel::HOST.clear();
    services::stats::Funnel::ENABLED = false;
    frame::core::utils::LogUtil::setRemoteSender(nullptr);
    services::remoting::RemoteService::resetSettings();
    ui::gpu::UiContext::reset();
    main_.reset();
    preloader_.reset();
    frame::display::GpuSpace::destroySpace();
    frame::context::Context::reset();
    // The account and the load controller listen on the core: they go first.
    loadController_.reset();
    user_.reset();
    // Users go before what they use: products_ holds plain pointers to the billing and the
    // verifier, and the verifier and screenServices_ were built on *calls_. Changing the order
    // leaves one of them pointing at a released object during its own teardown.
    products_.reset();
    verifier_.reset();
    billing_.reset();
    screenServices_.reset();
    webShare_.reset();
    calls_.reset();
    // User records announce language changes through this static pointer, so it is cleared before
    // the core it points at.
    frame::vos::UserVO::setCoreDispatcher(nullptr);
    core_.reset();
    frame::assets::ExternalAssetManager::setInstance(nullptr);
    frame::korvessa::utils::TweenUtil::setEngine(nullptr);
}

// Null until buildCore() has finished; callers must test the result.
frame::models::GameModel* AppRoot::gameModel() const {
    return core_ ? core_->gameModel() : nullptr;
}

online::server::Server* AppRoot::server() const {
    return core_ ? core_->server() : nullptr;
}

// Returns false with startupError_ filled when something required is missing. True means that the
// preloader has been started, not that the app is ready: the core and the context are built later
// from its callbacks. The order is fixed, since later steps read settings_ and the game screen
// takes plain pointers to services made earlier.
bool AppRoot::start() {
    settings_ = frame::context::Settings::loadFile(options_.configDir / "settings.json",
                                                   options_.environment);
    if (!settings_) {
        startupError_ = "the settings could not be read";
        return false;
    }
    // The game screen is built on the root's own services: they come first.
    if (!refuseMissing(missingServices(MissingScope::OwnServices))) {
        return false;
    }
    // The sandbox login needs both a base address and a user id. Without either, social_ stays
    // null, and that null is what the account model is given.
    if (auto base = settings_->get("graphApiBase")) {
        // The sandbox user this desktop logs in as, when one is configured.
        platform::native::SandboxSocialConfig social;
        social.baseUrl = *base;
        social.userId = settings_->get("sandboxSocialUser").value_or("");
        social.password = settings_->get("sandboxSocialPassword").value_or("");
        if (!social.userId.empty()) {
            social_ = std::make_unique<platform::native::SandboxSocialLogin>(*http_, social);
        }
    }
    // The registry must be full before the core is built, because buildCore() hands it over by
    // address.
    registerCommands();
    configureLocalisation();
    buildGameScreen();
    // The screens' own set-up fills the last session hooks.
    if (!refuseMissing(missingServices())) {
        return false;
    }
    // This set-up is built for the check alone and thrown away. A missing member thus stops the
    // app here, with a message, and not halfway through the loading screen when the GPU root is
    // created.
    if (!refuseMissing(missingGpuSpaceMembers(gpuSpaceSetup()))) {
        return false;
    }

    // The functions below are stored in the preloader, which decides when each is called, so they
    // must not rely on anything that a later step of start() would make.
    frame::main::PreloaderSetup setup;
    setup.timers = &loop_->timers();
    setup.setUpStage = [this] {
        gpuStage_->setColor(0);
        // One tiny tween starts the tween engine.
        loop_->tweens().toValue(tweenWarmUp_, 0.001, 1);
    };
    setup.createGpuRoot = [this](std::function<void()> ready) {
        frame::display::GpuSpaceSetup space = gpuSpaceSetup();
        // The UI context is installed before ready() is passed on, so whatever the preloader
        // builds next already finds its assets, tweens and stage size there.
        frame::display::GpuSpace::createSpace(std::move(space), [this, ready = std::move(ready)] {
            installUiContext();
            if (ready) {
                ready();
            }
        });
    };
    setup.createLoadingView = [this]() -> std::unique_ptr<frame::main::LoadingView> {
        // A view from the options wins. The default view needs the GPU root, so null is returned
        // while there is none.
        if (options_.loadingView) {
            return options_.loadingView();
        }
        auto root = frame::display::GpuSpace::instance();
        if (!root) {
            return nullptr;
        }
        return std::make_unique<GpuLoadingView>(*root, loop_->tweens());
    };
    // Reports complete from the first call, so this share of the progress holds nothing up.
    setup.fileProgress = [] { return 1.0; };
    setup.assetsReady = [] { return frame::display::GpuSpace::IS_READY; };
    setup.lobbyComplete = [] { return online::data::LobbyState::isComplete(); };
    setup.createMain = [this](frame::main::PreloaderMobile& driver) { createMain(driver); };
    preloader_ = std::make_shared<frame::main::PreloaderMobile>(std::move(setup));
    classicStage_->addChild(preloader_);
    preloader_->start();
    return true;
}

// Builds a fresh set-up for each caller: once for the check in start() and again when the GPU root
// is created. The server, the load controller and the call queue do not exist at that time, so the
// functions look them up when called and cope with null.
frame::display::GpuSpaceSetup AppRoot::gpuSpaceSetup() {
    frame::display::GpuSpaceSetup space;
    space.stage = gpuStage_.get();
    space.lifecycle = &loop_->lifecycle();
    space.timers = &loop_->timers();
    space.assets = assets_.get();
    space.device = device_.get();
    space.appDir = options_.appDir;
    space.setFrameRate = [this](int fps) { loop_->setFramesPerSecond(fps); };
    // Without an exit function from the options, ending the app means ending the loop.
    space.exitApplication = [this] {
        if (options_.exitApplication) {
            options_.exitApplication();
        } else {
            loop_->quit();
        }
    };
    space.lobbyComplete = [] { return online::data::LobbyState::isComplete(); };
    // Before the core exists server() is null, which counts as not connected.
    space.gameServerConnected = [this] { return server() != nullptr && server()->isConnected(); };
    space.reLoginInProgress = [] { return online::commands::ReLoginCommand::DOING_LOGIN; };
    space.disconnectType = [] {
        // The type is empty when no reason for the disconnect was recorded; the panel then gets
        // the general connection-lost type.
        const std::string& type = online::commands::InitConnectionCommand::DISCONNECT_TYPE;
        return type.empty() ? std::string(online::commands::InitConnectionCommand::CONNECTION_LOST)
                            : type;
    };
    space.connectOverlay = []() -> std::shared_ptr<platform::gpu::Container> {
        return ui::gpu::GpuAbstractView::make<ui::loading::GpuConnectProgress>();
    };
    // The call queue sends what it holds when the network comes back.
    space.sendQueuedCalls = [] {
        // The queue belongs to the context, so a network change before buildContext() finds none
        // and there is nothing to send.
        if (services::remoting::ServerQueue* queue = frame::context::Context::serverQueue()) {
            queue->executeCalls();
        }
    };
    space.connectionLostPanel = [this](frame::display::ConnectionLostRequest request) {
        return connectionLostPanel(std::move(request));
    };
    // A desktop stays awake by holding off its screen saver.
    space.keepAwake = [] { SDL_DisableScreenSaver(); };
    space.loadSocialDataIfMissing = [this] {
        // All three conditions matter: the load controller must exist, the player must be
        // connected socially, and the data must not be there already, or a return of the network
        // would load it twice.
        if (loadController_ && frame::context::Context::isFBConnected() &&
            !loadController_->FBDataLoaded()) {
            loadController_->loadFBData();
        }
    };
    // Must stay last, because an assignment after it would put a withdrawn member back. What is
    // dropped here turns up in the check for missing members.
    for (const std::string& member : withdrawnGpuMembers_) {
        dropGpuSpaceMember(space, member);
    }
    return space;
}

// Names get the set-up's prefix before they are looked up, so a missing "device" is compared and
// reported as "GpuSpaceSetup.device". Members that the platform is known to lack are left out of
// the result.
std::vector<std::string> AppRoot::missingGpuSpaceMembers(
    const frame::display::GpuSpaceSetup& setup) {
    std::vector<std::string> missing;
    for (const std::string& member : setup.missing()) {
        if (!PlatformAbsences::allows("GpuSpaceSetup." + member)) {
            missing.push_back("GpuSpaceSetup." + member);
        }
    }
    return missing;
}

// True means that nothing is missing and the start may go on. When several services are missing,
// just the first is named in the startup error.
bool AppRoot::refuseMissing(const std::vector<std::string>& missing) {
    if (missing.empty()) {
        return true;
    }
    startupError_ = "required service missing: " + missing.front();
    platform::debug::Log::error(MODULE, startupError_);
    return false;
}

void AppRoot::loadEmbeddedArt() {
    const std::filesystem::path folder = options_.appDir / EMBEDDED_ART;
    std::error_code error;
    // The overload with an error code does not throw, so a folder that cannot be examined is
    // handled like one that is absent: a warning, and a plainer loading screen.
    if (!std::filesystem::is_directory(folder, error)) {
        platform::debug::Log::warn(MODULE, "no embedded art in " + folder.string() +
                                               "; the loading screen draws plain colours");
        return;
    }
    assets_->enqueue(folder);
    assets_->loadQueue({});
}

void AppRoot::openUrl(const std::string& url) const {
    if (options_.openUrl) {
        options_.openUrl(url);
        return;
    }
    // SDL returns 0 when it could hand the link to the system. A failure is logged and otherwise
    // ignored, so the caller learns nothing of it.
    if (SDL_OpenURL(url.c_str()) != 0) {
        platform::debug::Log::warn(MODULE, std::string("could not open a link: ") + SDL_GetError());
    }
}

void AppRoot::buildGameScreen() {
    // The factory is made before the game screen because the set-up below stores a plain pointer
    // to it. It has no core yet; buildCore() attaches the core and the game model.
    cardTables_ = std::make_unique<screens::game::CardTableFactory>(
        *assets_, loop_->tweens(), *animationClock_, *gpuStage_,
        [this] { return server() != nullptr && server()->isConnected(); });
    screens::game::GameScreenSetup setup;
    setup.timers = &loop_->timers();
    setup.random = &frame::core::utils::RandomSource::general();
    setup.assets = assets_.get();
    setup.loadArt = [](const std::vector<std::string>& paths, std::function<void()> done) {
        frame::display::GpuSpace::loadAsset(paths, std::move(done));
    };
    setup.tables = cardTables_.get();
    setup.classicStage = classicStage_.get();
    setup.gpuRoot = gpuStage_.get();
    setup.menu =
        cornerMenuServices([this](const std::string& url) { openUrl(url); },
                           [this] { return calls_.get(); }, settings_->get("privacyPolicyHost"));
    setup.settings.setLanguage = [](const std::string& code) {
        frame::locale::Loc::setCurrentLanguage(code);
    };
    setup.settings.isFBConnected = [] { return frame::context::Context::isFBConnected(); };
    setup.settings.storage = [this] { return storage_.get(); };
    setup.settings.callsMap = [this] { return calls_.get(); };
    gameScreen_ = std::make_unique<screens::game::GameScreen>(std::move(setup));
    // Registration also fills hooks_, which the second check for missing services looks at and
    // buildCore() later maps into the injector. That is why the screen is built before either.
    screens::game::registerGameScreen(*gameScreen_, hooks_);
    unregisters_.push_back(screens::game::unregisterGameScreen);
    // The function dereferences core_, so it may be called just after buildCore(). The core is not
    // needed when the hook is set.
    hooks_.createDragManager = [this]() -> std::shared_ptr<screens::game::DragDropManager> {
        return std::make_shared<screens::game::DragDropManager>(*core_, loop_->tweens(),
                                                                *gpuStage_);
    };
}

void AppRoot::installUiContext() {
    ui::gpu::UiServices services;
    services.assets = assets_.get();
    services.clock = &loop_->clock();
    services.tweens = &loop_->tweens();
    // core_ may still be null when the GPU root comes up; buildCore() sets the dispatcher again
    // once the core exists.
    services.dispatcher = core_.get();
    services.root = frame::display::GpuSpace::instance().get();
    services.animationClock = animationClock_.get();
    services.images = imageLoader_.get();
    services.isRendering = [] {
        const frame::display::GpuSpace* space = frame::display::GpuSpace::space();
        return space == nullptr || space->isRendering();
    };
    const platform::gpu::Rectangle size = frame::display::ResizeUtils::size();
    // A size with a zero side is not taken over, which leaves the default stage size of the
    // services in place.
    if (size.width > 0 && size.height > 0) {
        services.stageWidth = size.width;
        services.stageHeight = size.height;
    }
    ui::gpu::UiContext::install(std::move(services));
    bindDictionary();
    // The subscription lasts as long as the handle in uiResize_, so the handle must be kept. The
    // listener reads the size anew and needs nothing from the event.
    uiResize_ = frame::display::GpuSpace::dispatcher().listen(
        frame::display::GpuSpace::RESIZE, [](platform::mvc::Event&) {
            const platform::gpu::Rectangle logical = frame::display::ResizeUtils::size();
            ui::gpu::UiContext::resize(logical.width, logical.height);
        });
}

void AppRoot::openContextMenu(platform::gpu::Point at) {
    // At most one context menu is open: the old one is closed before its pointer is replaced.
    if (contextMenu_) {
        contextMenu_->close();
    }
    contextMenu_ = ContextMenuView::open(*gpuStage_, classicStage_->contextMenu(), at);
}

void AppRoot::showTrafficLog(bool visible, const std::string& text) {
    // The log has no limit; a field shows the newest part that it can hold.
    constexpr std::size_t SHOWN_BYTES = 64 * 1024;
    // The overlay is built on the first call and reused from then on. It begins hidden, and the
    // lines after this block set what the call asked for.
    if (!trafficLog_) {
        trafficLog_ = platform::gpu::Container::create("trafficLog");
        auto background = platform::gpu::Quad::create(gpuStage_->stageWidth(),
                                                      gpuStage_->stageHeight(), 0x000000);
        background->setAlpha(0.85f);
        trafficLog_->addChild(background);
        // The field is 20 smaller than the stage and is moved in by 10, which leaves a margin of
        // 10 on each side: on a stage 1365 wide it runs from 10 to 1355.
        trafficLogText_ = platform::gpu::TextField::create(gpuStage_->stageWidth() - 20,
                                                           gpuStage_->stageHeight() - 20);
        trafficLogText_->setPosition(10, 10);
        trafficLogText_->setColor(0xFFFFFF);
        trafficLogText_->setHAlign(platform::gpu::HAlign::Left);
        trafficLogText_->setVAlign(platform::gpu::VAlign::Top);
        trafficLogText_->setWordWrap(true);
        trafficLogText_->setAutoScale(false);
        trafficLog_->addChild(trafficLogText_);
        trafficLog_->setVisible(false);
        // Input passes through to the screen beneath, so the app can still be used while the log
        // is shown.
        trafficLog_->setTouchable(false);
        gpuStage_->addChild(trafficLog_);
    }
    trafficLog_->setVisible(visible);
    // Cuts from the front to keep the newest text: of 100000 bytes the first 34464 are dropped and
    // 65536 remain.
    trafficLogText_->setText(text.size() > SHOWN_BYTES ? text.substr(text.size() - SHOWN_BYTES)
                                                       : text);
}

// Fills the command registry and the shared tables of panels and lobby screens. Nothing is run
// yet, so objects that come later are passed as functions or, for the account, through a port.
void AppRoot::registerCommands() {
    engine::registration::registerEngineCommands(registry_);
    online::data::DataCommands::registerAll(registry_);
    online::commands::registerSessionCommands(registry_);
    online::relay::RelayCommands::registerAll(registry_);
    online::match::MatchCommands::registerAll(registry_);
    online::results::ResultCommands::registerAll(registry_);
    online::countdown::registerCountdownCommands(registry_);
    online::joker::registerJokerCommands(registry_);
    online::tournament::registerTournamentCommands(registry_);
    online::friends::registerFriendsCommands(registry_);
    online::challenge::registerChallengeCommands(registry_);
    frame::sound::registerSoundCommands(registry_);
    ui::panels::registerUiCommands(registry_);
    // The account is still null here. The port is kept in a member because the panels are given a
    // reference to it.
    accountPort_ = std::make_unique<AccountPort>(user_);
    ui::panels::registerUiPanels(*accountPort_);
    unregisters_.push_back(ui::panels::unregisterUiPanels);
    screens::lobby::tournament::registerTournamentScreens();
    services::tracking::registerTrackingCommands(registry_);
    services::web::RemoteCallCommand::registerIn(registry_, *http_, loop_->timers());
    // Starts from the packaged services and replaces the promotion and the menu, which need code
    // or settings that those do not bring along.
    screens::lobby::LobbyServices lobby = screens::lobby::LobbyServices::packaged();
    lobby.promotion = std::make_shared<screens::shop::promo::PromotionReadiness>();
    lobby.menu =
        cornerMenuServices([this](const std::string& url) { openUrl(url); },
                           [this] { return calls_.get(); }, settings_->get("privacyPolicyHost"));
    screens::lobby::registerLobby(std::move(lobby));
}

// Every error that escapes a callback of the loop is logged and goes to the
// traffic log; the loop goes on with the state the error left.
void AppRoot::installErrorHandler() {
    // The handler captures nothing, so it does not depend on this root still being there when an
    // error arrives.
    loop_->setUncaughtErrorHandler([](const platform::runtime::UncaughtError& error) {
        platform::runtime::logUncaughtError(error);
        services::tracking::RequestsLogger::logError(error.stackTrace);
    });
}

// Called by the preloader. The main class gets its whole access to the app through these functions
// and decides when the core and then the context are built.
void AppRoot::createMain(frame::main::PreloaderMobile& driver) {
    frame::main::MainSetup setup;
    setup.timers = &loop_->timers();
    setup.installErrorHandler = [this] { installErrorHandler(); };
    setup.buildCore = [this]() -> platform::mvc::EventDispatcher& { return buildCore(); };
    setup.setInitFinish = [this](std::function<void()> initSelectUser) {
        if (loadController_) {
            loadController_->setInitFinish(std::move(initSelectUser));
        } else {
            // The load controller is made inside buildContext(). A callback that arrives earlier
            // is parked here and handed over as soon as the controller exists, so it is not lost.
            pendingInitFinish_ = std::move(initSelectUser);
        }
    };
    setup.contextExists = [] { return frame::context::Context::hasInstance(); };
    setup.buildContext = [this] { buildContext(); };
    setup.isFBConnected = [] { return frame::context::Context::isFBConnected(); };
    setup.isUnidentified = [] { return frame::context::Context::isUnidentified(); };
    setup.isRegisteredGuest = [] { return frame::context::Context::isRegisteredGuest(); };
    setup.loadInitEndpointGuest = [this] {
        if (loadController_) {
            loadController_->loadInitEndpointGuest();
        }
    };
    setup.loadInitEndpoint = [this] {
        if (loadController_) {
            loadController_->loadInitEndpoint();
        }
    };
    setup.loginUser = [this] {
        // A call before the account exists is passed over without an error, like those to the load
        // controller above.
        if (user_) {
            user_->loginUser();
        }
    };
    setup.setLobbyComplete = [](bool complete) { online::data::LobbyState::setComplete(complete); };
    // Tells whether a client object exists at all, connected or not; the next function asks about
    // the connection itself.
    setup.hasGameServer = [this] { return server() != nullptr && server()->client() != nullptr; };
    setup.gameServerConnected = [this] { return server() != nullptr && server()->isConnected(); };
    setup.developerToolHost = []() -> platform::gpu::Container* {
        return frame::display::GpuSpace::instance().get();
    };
    setup.connectionCheckTimeoutSeconds = [] {
        return static_cast<double>(frame::context::SetupMap::CONNECTION_CHECK_TIMEOUT);
    };
    main_ = std::make_shared<frame::main::DuveduzirOzoruv>(driver, std::move(setup));
    // Beneath the driver.
    classicStage_->addChildAt(main_, 0);
}

// Describes the core through factory functions and then constructs it. The factories for the game
// model and the shared mappings run inside that constructor, as the lines after it rely on their
// results. core_ is therefore still null while they run, and they must use the dispatcher or
// injector they are given.
frame::core::ApplicationCore& AppRoot::buildCore() {
    frame::core::CoreSetup setup;
    setup.soundModel = [this](platform::mvc::EventDispatcher&) {
        // The sound switches persist beside the local store.
        if (!options_.dataDirectory.empty()) {
            soundStore_ =
                platform::store::LocalStore::openFile(options_.dataDirectory / "sound.db");
        }
        // Reached with no store when there is no data folder or when the file could not be opened.
        // The sound switches then work but last for this run alone.
        if (!soundStore_) {
            soundStore_ = platform::store::LocalStore::openInMemory();
        }
        return std::make_shared<frame::sound::SoundModel>(
            frame::sound::SoundServices{mixer_.get(), &loop_->tweens(), soundStore_.get(),
                                        soundLibrary_.get(), externalAssets_.get()});
    };
    setup.gameModel = [](platform::mvc::EventDispatcher& core) {
        return std::make_shared<frame::models::GameModel>(&core);
    };
    setup.uiModel = [] { return std::make_shared<frame::models::UIModel>(); };
    setup.server = [] {
        auto server = std::make_shared<online::server::Server>();
        // Hands the client that the server wrapper publishes on to the context, where code that
        // does not know the wrapper can find it.
        server->setClientPublisher(
            [](platform::net::GameClient* client) { frame::context::Context::setServer(client); });
        return server;
    };
    setup.mapShared = [this](platform::mvc::Injector& injector) {
        // Commands reach the game-server wrapper only through the transport.
        injector.map<frame::core::commands::ServerTransport>(
            injector.get<online::server::Server>());
        injector.map(&loop_->timers());
        injector.map<platform::http::HttpClient>(http_.get());
        injector.map(&loop_->tweens());
        injector.map(&hooks_);
        injector.map<engine::support::DelayedCalls>(delayedCalls_.get());
        injector.map<engine::support::EngineStats>(&services::stats::StatsVars::instance());
        injector.map<online::data::DataStats>(dataStats_.get());
        injector.map(connectionLost_.get());
        // settings_ is an optional and is dereferenced here without a test; start() has filled it,
        // or it would have returned before the preloader could lead here.
        injector.map<frame::context::Settings>(&*settings_);
        injector.map<engine::support::GameScreenPort>(gameScreen_.get());
        buildStore(injector);
    };
    setup.publishDispatcher = [](frame::core::ApplicationCore& core) {
        frame::context::Context::setDispatcher(&core);
        frame::context::Context::setSoundModel(core.soundModel());
    };
    setup.commands = &registry_;
    setup.mediator = ui::panels::BaseMediator::factory();
    setup.showLog = services::tracking::RequestsLogger::showLogHandler(
        [this](bool visible, const std::string& text) { showTrafficLog(visible, text); });
    setup.createGpuLayers = [](platform::mvc::ViewRegistry& views) {
        frame::display::GpuSpace::createContainer(views);
    };
    core_ = std::make_unique<frame::core::ApplicationCore>(*classicStage_, std::move(setup));
    // Every user record announces a new language on the core.
    frame::vos::UserVO::setCoreDispatcher(core_.get());
    // The game model exists just from now on, which is why the card tables made in
    // buildGameScreen() are completed at this point.
    cardTables_->attach(*core_, *core_->gameModel());
    // Replaces the dispatcher that was stored when the UI context was installed, possibly before
    // there was a core.
    ui::gpu::UiContext::services().dispatcher = core_.get();
    // Comes after the core's construction because the screens take references to the products and
    // screen services that buildStore() made during it.
    registerScreens();
    return *core_;
}

// Runs while the core is being constructed, so core_ cannot be used and the dispatcher is taken
// from the injector under the name "core". The order follows the references: first the call
// catalogue, then billing and verifier, then the products that use both.
void AppRoot::buildStore(platform::mvc::Injector& injector) {
    // The load controller's factory has the same test, so whichever runs first makes the catalogue
    // and the other reuses it. It must stay one object, because the verifier and the screen
    // services refer to it.
    if (!calls_) {
        calls_ = std::make_shared<services::web::CallsMap>(*http_);
    }
    platform::native::billing::SandboxBillingConfig billing;
    // An address from the options wins; the setting is read when the options give none or an empty
    // one.
    if (options_.storeUrl) {
        billing.storeUrl = options_.storeUrl().value_or("");
    }
    if (billing.storeUrl.empty()) {
        billing.storeUrl = settings_->get("sandboxStoreUrl").value_or("");
    }
    // Just warns and carries on: the products model must exist in any case, because
    // registerScreens() dereferences it.
    if (!platform::http::isAllowedRemoteUrl(billing.storeUrl)) {
        // The store never sets up then, and every Buy button stays disabled.
        platform::debug::Log::warn(
            MODULE, "no usable sandbox store address (\"" + billing.storeUrl +
                        "\"): set \"sandboxStoreUrl\" in settings.json or " +
                        frame::context::Settings::environmentName("sandboxStoreUrl") +
                        "; nothing can be bought");
    }
    billing.account = settings_->get("sandboxStoreAccount").value_or("desktop");
    billing.password = settings_->get("sandboxStorePassword").value_or("");
    if (billing.password.empty()) {
        platform::debug::Log::warn(MODULE,
                                   "no sandbox store password: the store will refuse purchases");
    }
    billing_ = std::make_unique<platform::native::billing::SandboxBilling>(*http_, billing);
    verifier_ = std::make_unique<services::store::CallsMapVerifier>(*calls_);
    services::store::StorePorts ports;
    ports.dispatcher = injector.getNamed<platform::mvc::EventDispatcher>("core");
    ports.billing = billing_.get();
    ports.verifier = verifier_.get();
    ports.timers = &loop_->timers();
    // The desktop is no Android device, but its billing service, the sandbox
    // store, keeps the Android store's flow (owned purchases, consumption,
    // signed purchase data), and the flow for other systems sells nothing.
    ports.platform = [] { return std::string(services::store::ProductsModel::ANDROID_SYSTEM); };
    // Failure alerts wait while the app is in the background.
    ports.isRendering = [] { return renderingRuns(); };
    // Asked anew for each use, since the account is built after the store. Until then the answer
    // is "unidentified", whereas the context's own accountUserId gives an empty string.
    ports.userId = [this] { return user_ ? user_->userId() : std::string("unidentified"); };
    ports.storePublicKey = [this] { return settings_->androidPublicKey(); };
    products_ = std::make_shared<services::store::ProductsModel>(std::move(ports));
    injector.map<services::store::ProductCatalogue>(products_.get());
    screenServices_ = std::make_unique<ScreenServices>(*calls_);
    mapWebShare(injector);
}

// Each registration is followed by its counterpart in unregisters_, which the destructor runs
// before it releases anything. A new screen needs the same pair, or a shared table would keep
// references into a destroyed root.
void AppRoot::registerScreens() {
    // Passes references, not shares, so the products, the game model and the screen services must
    // stay alive until unregisterShop has run.
    screens::shop::registerShop({*products_, *core_->gameModel(), *screenServices_});
    unregisters_.push_back(screens::shop::unregisterShop);
    screens::shop::tournament::registerTournamentResults(
        *screenServices_, frame::core::utils::RandomSource::general());
    unregisters_.push_back(screens::shop::tournament::unregisterTournamentResults);
    screens::lobby::pvp::registerPvpEntry(*screenServices_);
    unregisters_.push_back(screens::lobby::pvp::unregisterPvpEntry);
    screens::shop::boards::registerBoards({settings_->get("graphApiBase").value_or("")});
    unregisters_.push_back(screens::shop::boards::unregisterBoards);
    // The lambda copies the pointer and not the root, so it goes on naming this very products
    // model. An unset promotion leaves the sale to its own default handling.
    screens::shop::sale::registerSale(
        screens::shop::sale::storeOf([products = products_.get()] { return products; }),
        [] { return screens::shop::promo::PromotionPanel::isPromoDataReady(); });
    unregisters_.push_back(screens::shop::sale::unregisterSale);
    screens::shop::promo::registerPromo({[this](const std::string& url) { openUrl(url); },
                                         [] { return frame::gpu::GpuUtil::getPlatform(); }});
    unregisters_.push_back(screens::shop::promo::unregisterPromo);
}

// Needs a finished core, since the account model below is built on *core_. The set-up consists
// mostly of factories, and the objects they make are kept in members of the root, so later
// factories and callbacks share the same ones.
void AppRoot::buildContext() {
    frame::context::ContextSetup setup;
    setup.settingsPath = options_.configDir / "settings.json";
    setup.environment = options_.environment;
    setup.dataDirectory = options_.dataDirectory;
    setup.storageManager = [this] { return storage_; };
    // The account and the call catalogue are built with the load controller,
    // which needs both; the context's factories hand the same objects out.
    setup.loadController = [this]() -> std::shared_ptr<frame::loading::LoadController> {
        frame::storage::StorageManager* storage = storage_.get();
        // Normally buildStore() has already made the catalogue; it is created here just when it
        // has not.
        if (!calls_) {
            calls_ = std::make_shared<services::web::CallsMap>(*http_);
        }
        // Stored in the member at once, because the functions below and the log-out port reach the
        // account through user_. A null social_ means that no sandbox user is configured.
        user_ = std::make_shared<services::account::UserModel>(*core_, *storage, *calls_,
                                                               social_.get());
        services::web::CallsMapEnvironment environment;
        // The user id and the token are fetched for each use and not copied, because they change
        // when the player logs in or out.
        environment.userId = [this] { return user_->userId(); };
        environment.token = [this] { return user_->token(); };
        environment.isFBConnected = [] { return frame::context::Context::isFBConnected(); };
        environment.isRegisteredGuest = [] { return frame::context::Context::isRegisteredGuest(); };
        environment.storage = storage;
        environment.timers = &loop_->timers();
        connectCallsEnvironment(environment);
        calls_->setEnvironment(std::move(environment));

        frame::loading::LoadControllerSetup load;
        load.configPath = options_.configDir / "config.json";
        load.apiPathOverride = options_.apiPath;
        load.dispatcher = core_.get();
        load.storage = storage;
        load.user = user_.get();
        load.calls = calls_.get();
        load.timers = &loop_->timers();
        // The reply is used twice: the launch parameters are stored for the current user first,
        // and the same reply then connects the remoting.
        load.launchParamsSetter = [this](const nlohmann::json& reply) {
            online::commands::InitCommand::setLaunchParams(reply, user_->userId());
            connectRemoting(reply);
        };
        load.isFBConnected = [] { return frame::context::Context::isFBConnected(); };
        load.loadCrossPromotion = [this] {
            screens::shop::promo::PromotionPanel::loadCrossPromotion(*externalAssets_);
        };
        load.initUnavailable = [this] {
            if (main_) {
                main_->initUnavailable();
            }
        };
        loadController_ = std::make_shared<frame::loading::LoadController>(std::move(load));
        // Delivers a callback that createMain() parked because it came before the controller. It
        // is moved out, since the controller owns it from here on.
        if (pendingInitFinish_) {
            loadController_->setInitFinish(std::move(pendingInitFinish_));
        }
        user_->setHooks(userHooks_);
        connectStatistics();
        return loadController_;
    };
    setup.serverQueue = [this](frame::context::ServerQueueHooks hooks) {
        // The settings object's retry limit: the queue sits in a layer above it.
        services::remoting::ServerQueue::MAX_RETRY_NO =
            frame::context::SetupMap::SERVER_QUEUE_RETRIES;
        // The hooks are moved into the queue, and the last argument lends it the loop's timers, so
        // delayed retries run as callbacks of the loop.
        return std::make_shared<services::remoting::ServerQueue>(
            std::move(hooks.userData), std::move(hooks.flush), std::move(hooks.disabled),
            [this](std::int64_t delayMs, std::function<void()> call) {
                return loop_->timers().callLater(delayMs, std::move(call));
            });
    };
    setup.langManager = [] { return std::make_shared<frame::locale::LangManager>(); };
    // user_ is null until the load controller's factory has run, so this one gives a usable
    // account just after it.
    setup.userModel = [this] { return user_; };
    setup.callsMap = [this] { return calls_; };
    setup.productsModel = [this] { return products_; };
    setup.accountUserId = [this] { return user_ ? user_->userId() : std::string(); };
    setup.accountAccessToken = [this] {
        return user_ ? user_->token() : std::optional<std::string>();
    };
    setup.deviceInfo = [] {
        return std::optional<frame::core::vos::DeviceInfoVO>(
            frame::gpu::GpuUtil::getMobileDeviceInfo());
    };
    setup.startLoadingChain = [this] {
        if (loadController_) {
            loadController_->initLoadingChain();
        }
    };
    // A failure is logged and not passed on; the load controller and the account are tested for
    // null where createMain() uses them.
    if (!frame::context::Context::create(std::move(setup))) {
        platform::debug::Log::error(MODULE, "the context could not be built");
    }
}

// Stores just functions, so it can run before there is a GPU root, a core or an init reply; each
// value is looked up when a dictionary is wanted.
void AppRoot::configureLocalisation() {
    frame::locale::Loc::Services services;
    // The dictionary cache is opened when the first dictionary is installed,
    // once the main class runs, not before the loading screen's first frame:
    // a new store file costs a few flushes.
    services.cache = [this] {
        if (!dictionaryStore_ && !options_.dataDirectory.empty()) {
            dictionaryStore_ =
                platform::store::LocalStore::openFile(options_.dataDirectory / "localisation.db");
        }
        // Takes over when there is no data folder or the file would not open. The pointer is then
        // set, so later calls get this same store and do not try the file again.
        if (!dictionaryStore_) {
            dictionaryStore_ = platform::store::LocalStore::openInMemory();
        }
        return dictionaryStore_.get();
    };
    // Read at the time of the fetch, because the path and the data revision are static values that
    // can change after this set-up.
    services.assetPath = [] { return frame::loading::LoadController::ASSET_PATH; };
    services.dataRevision = [] { return frame::loading::LoadController::ASSET_DATA_REV; };
    services.fetch = [this](const std::string& path,
                            std::function<void(std::optional<nlohmann::json>)> done) {
        fetchDictionary(path, std::move(done));
    };
    services.renderingStarted = [] {
        auto* space = frame::display::GpuSpace::space();
        return space == nullptr || space->isRendering();
    };
    services.callLater = [this](int ms, std::function<void()> call) {
        // The timer handle is given up with release(), so nothing here can cancel the call once it
        // is scheduled.
        loop_->timers().callLater(ms, std::move(call)).release();
    };
    frame::locale::Loc::configure(std::move(services));
}

// A dictionary comes from the asset path of the init reply (the web) or, before
// any reply, from the application's own folder.
void AppRoot::fetchDictionary(const std::string& path,
                              std::function<void(std::optional<nlohmann::json>)> done) {
    // The limit holds for both sources. Whatever goes wrong, done is called once with nothing, so
    // the caller cannot tell a missing file from a broken one but is not left waiting.
    constexpr std::size_t MAX_DICTIONARY_BYTES = 1024 * 1024;
    // Valid JSON is not enough: "[]" or "3" parses and is still turned down, because a dictionary
    // must be an object.
    auto parse = [](const std::string& text) -> std::optional<nlohmann::json> {
        auto parsed = platform::codec::Json::parse(text);
        if (!parsed.ok() || !parsed.value().is_object()) {
            return std::nullopt;
        }
        return parsed.value();
    };
    // rfind with position 0 can match just at the start, so this tests for a prefix and ignores an
    // address further along in the path.
    if (path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0) {
        platform::http::HttpRequest request;
        request.url = path;
        request.maxResponseBytes = MAX_DICTIONARY_BYTES;
        // The reply can arrive after this function has returned, so done and parse are captured by
        // value. A packaged dictionary, by contrast, is delivered before the function returns;
        // callers must cope with both.
        http_->send(std::move(request), [done, parse](const platform::http::HttpResponse& reply) {
            done(reply.ok() ? parse(reply.body) : std::nullopt);
        });
        return;
    }
    static const std::regex packaged(R"(^[A-Za-z0-9_][A-Za-z0-9_/.-]*\.json$)");
    // The pattern turns down a path that starts with a slash, but its character set allows dots
    // and slashes: "a/../b.json" matches it, which is why ".." has its own test. "lang/en.json"
    // passes both.
    if (!std::regex_match(path, packaged) || path.find("..") != std::string::npos) {
        platform::debug::Log::warn(MODULE, "not a packaged dictionary: " + path);
        done(std::nullopt);
        return;
    }
    std::error_code error;
    const std::filesystem::path file = options_.appDir / path;
    // A file that does not exist sets the error code, so no separate test for existence is needed,
    // and an oversized one is turned down before any of it is read.
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > MAX_DICTIONARY_BYTES) {
        done(std::nullopt);
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    done(in ? parse(text.str()) : std::nullopt);
}

std::optional<std::string> AppRoot::readPackagedXml(const std::string& path) const {
    // Only the packaged documents by name: never a path from outside.
    const std::filesystem::path name = std::filesystem::path(path).filename();
    if (name != "config.xml") {
        platform::debug::Log::warn(MODULE, "not a packaged document: " + path);
        return std::nullopt;
    }
    // The assets folder is tried before the configuration folder, and the first file that can be
    // read wins.
    for (const auto& candidate : {options_.appDir / "assets" / name, options_.configDir / name}) {
        std::error_code error;
        const auto size = std::filesystem::file_size(candidate, error);
        // A missing or oversized candidate does not end the search; nothing is returned just when
        // both fail.
        if (error || size > MAX_PACKAGED_XML_BYTES) {
            continue;
        }
        std::ifstream file(candidate, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        if (file) {
            return text.str();
        }
    }
    return std::nullopt;
}

}  // namespace app
