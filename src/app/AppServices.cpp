// The services the composition root creates before the loading driver runs,
// the table of those the app cannot start without, and the session hooks.
#include <chrono>
#include <functional>
#include <random>
#include <utility>

#include "app/AppRoot.h"
#include "app/ScreensNotBuilt.h"
#include "app/WebShare.h"
#include "engine/support/TweenDelayedCalls.h"
#include "frame/assets/ExternalAssetManager.h"
#include "frame/context/Context.h"
#include "frame/core/ApplicationCore.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/core/utils/LogUtil.h"
#include "frame/gpu/GpuUtil.h"
#include "frame/korvessa/utils/TweenUtil.h"
#include "frame/loading/LoadController.h"
#include "frame/locale/LangManager.h"
#include "frame/locale/Loc.h"
#include "frame/main/DuveduzirOzoruv.h"
#include "frame/main/PreloaderMobile.h"
#include "frame/sound/SoundLibrary.h"
#include "frame/sound/SoundModel.h"
#include "frame/storage/StorageManager.h"
#include "online/commands/ConnectionLostDisplay.h"
#include "online/data/LoadUserDataCommand.h"
#include "online/data/LobbyState.h"
#include "online/data/StatsRecorder.h"
#include "online/joker/UseMagicJokerCommand.h"
#include "online/relay/ChatReceiver.h"
#include "platform/assets/AssetManager.h"
#include "platform/audio/Mixer.h"
#include "platform/codec/Convert.h"
#include "platform/debug/Log.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/loader/BulkLoader.h"
#include "platform/native/DeviceInfoHost.h"
#include "platform/runtime/MainLoop.h"
#include "services/account/UserModel.h"
#include "services/remoting/RemoteService.h"
#include "services/stats/Funnel.h"
#include "services/stats/LeaderboardCalls.h"
#include "services/stats/StatCalls.h"
#include "services/stats/StatsEnvironment.h"
#include "services/stats/StatsVars.h"
#include "services/tracking/RequestsLogger.h"
#include "services/web/CallsMap.h"
#include "ui/classic/Button.h"
#include "ui/classic/SolitaireButtonEffects.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"
#include "ui/panels/AlertPanel.h"
#include "ui/panels/PanelFactory.h"

namespace app {

// Needs calls_ and storage_ to be set already, since both are dereferenced here. The injector gets
// bare pointers, so webShare_ keeps ownership of the object.
void AppRoot::mapWebShare(platform::mvc::Injector& injector) {
    webShare_ = std::make_unique<WebShare>(*calls_, *storage_);
    // One object answers both requests: whoever asks the injector for SocialShare or for
    // RatingPrompt reaches the same WebShare.
    injector.map<online::data::SocialShare>(webShare_.get());
    injector.map<online::data::RatingPrompt>(webShare_.get());
}

// Builds from the bottom up: the loader borrows the HTTP client and the mixer, the external asset
// manager refers to the loader, and the image loader comes after that manager. The loop, the HTTP
// client and the mixer must therefore exist before this runs, and anything that tears these down
// has to go in the opposite order.
void AppRoot::createServices() {
    dataStats_ = std::make_unique<online::data::StatsRecorder>();
    // The engine's pauses, the victory announcement and the relay's pacing
    // run on the tween engine's delayed calls, stepped by the loop's frames.
    delayedCalls_ = std::make_unique<engine::support::TweenDelayedCalls>(loop_->tweens());
    // The static helper gets the address of the loop's own tween engine, the same one
    // delayedCalls_ runs on, so tweens and delayed calls advance together. The loop still owns the
    // engine.
    frame::korvessa::utils::TweenUtil::setEngine(&loop_->tweens());

    platform::loader::BulkLoaderSetup loading;
    // The set-up carries bare pointers to the client and the mixer. This is why withdrawService()
    // drops the loader before it resets either of them.
    loading.http = http_.get();
    loading.appDir = options_.appDir;
    loading.mixer = mixer_.get();
    loading.decodeImage = pictureDecoder();
    loader_ = std::make_unique<platform::loader::BulkLoader>(std::move(loading));
    externalAssets_ =
        std::make_unique<frame::assets::ExternalAssetManager>(*loader_, loop_->timers());
    // The static instance is a plain pointer to what externalAssets_ owns. It has to be cleared
    // before externalAssets_ is reset, or static callers would keep a dangling address.
    frame::assets::ExternalAssetManager::setInstance(externalAssets_.get());
    createImageLoader();
    soundLibrary_ = std::make_unique<frame::sound::SoundLibrary>(*mixer_);
    // The loader wakes the loop only while it has work: an idle loader that
    // asked for a turn every few milliseconds kept the idle app awake.
    loopSources_.add(loop_->addPollSource(
        [this] {
            // The source stays registered when withdrawService() takes the loader away, so both
            // callbacks test the pointer on each turn instead of relying on the loader that
            // existed at registration.
            if (loader_) {
                loader_->poll();
            }
        },
        [this](platform::runtime::WaitInterest& interest) {
            if (loader_ && loader_->hasWork()) {
                // A wait of 0 asks for the next turn at once while work is pending. With no work
                // nothing is asked, and the loop's wait is left to its other sources.
                interest.wakeWithin(0);
            }
        }));
}

// Presence is worked out afresh on each call, so the table reflects withdrawals made so far. Order
// matters because refuseMissing() reports the first missing name: a service stands before those
// built on it. Withdrawing "HttpClient", for example, also empties BulkLoader,
// ExternalAssetManager, ImageLoader and SoundLibrary, yet "HttpClient" is still reported first.
// The names must match the strings withdrawService() compares.
std::vector<std::pair<std::string, bool>> AppRoot::serviceTable() const {
    return {
        {"HttpClient", http_ != nullptr},
        {"DeviceInfo", device_ != nullptr},
        {"StorageManager", storage_ != nullptr},
        {"Mixer", mixer_ != nullptr},
        {"AssetManager", assets_ != nullptr},
        {"DelayedCalls", delayedCalls_ != nullptr},
        {"BulkLoader", loader_ != nullptr},
        {"ExternalAssetManager", externalAssets_ != nullptr},
        {"ImageLoader", imageLoader_ != nullptr},
        {"SoundLibrary", soundLibrary_ != nullptr},
        {"ConnectionLostDisplay", connectionLost_ != nullptr},
        {"DataStats", dataStats_ != nullptr},
    };
}

std::vector<std::string> AppRoot::requiredServices() const {
    std::vector<std::string> names;
    for (const auto& [name, present] : serviceTable()) {
        // The presence flag is ignored here: a withdrawn service is still a required one.
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> AppRoot::missingServices(MissingScope scope) const {
    std::vector<std::string> missing;
    for (const auto& [name, present] : serviceTable()) {
        // Missing names keep the table's order, and the hooks' names follow after them.
        if (!present) {
            missing.push_back(name);
        }
    }
    // OwnServices stops at the table. Everything also asks both hook sets which members are unset,
    // and the prefix tells them apart: a missing clearFBData of the account becomes
    // "UserModelHooks.clearFBData", the same spelling withdrawService() takes.
    if (scope == MissingScope::Everything) {
        for (const std::string& member : hooks_.missing()) {
            missing.push_back("SessionHooks." + member);
        }
        for (const std::string& member : userHooks_.missing()) {
            missing.push_back("UserModelHooks." + member);
        }
    }
    return missing;
}

// Names are compared exactly, and a name that matches no branch falls through without effect.
// Withdrawing the same service twice is harmless, because resetting an empty pointer does nothing.
void AppRoot::withdrawService(std::string_view name) {
    // What holds a reference to a withdrawn service goes with it.
    auto dropLoading = [this] {
        // Takes down the loading group from its users to its base: first the static pointer, then
        // the sound library, the image loader, the manager it draws on, and last the bulk loader.
        // Resetting the loader earlier would leave the manager with a reference to a destroyed
        // object.
        frame::assets::ExternalAssetManager::setInstance(nullptr);
        soundLibrary_.reset();
        imageLoader_.reset();
        externalAssets_.reset();
        loader_.reset();
    };
    if (name == "HttpClient") {
        // The loader holds a pointer to this client, so the whole loading group goes before the
        // client itself.
        dropLoading();
        http_.reset();
    } else if (name == "DeviceInfo") {
        device_.reset();
    } else if (name == "StorageManager") {
        storage_.reset();
    } else if (name == "Mixer") {
        // Both the loader and the sound library were given this mixer, so they must be gone before
        // it is destroyed.
        dropLoading();
        mixer_.reset();
    } else if (name == "AssetManager") {
        assets_.reset();
    } else if (name == "DelayedCalls") {
        delayedCalls_.reset();
    } else if (name == "BulkLoader") {
        dropLoading();
    } else if (name == "ExternalAssetManager") {
        // The bulk loader and the sound library stay, since neither was built on the external
        // asset manager. Only the image loader goes with it.
        frame::assets::ExternalAssetManager::setInstance(nullptr);
        imageLoader_.reset();
        externalAssets_.reset();
    } else if (name == "ImageLoader") {
        imageLoader_.reset();
    } else if (name == "SoundLibrary") {
        soundLibrary_.reset();
    } else if (name == "ConnectionLostDisplay") {
        connectionLost_.reset();
    } else if (name == "DataStats") {
        dataStats_.reset();
    } else if (constexpr std::string_view gpu = "GpuSpaceSetup.";
               name.substr(0, gpu.size()) == gpu) {
        // A GPU root's set-up is made anew for each root, so there is no lasting object to clear.
        // The member's name is remembered instead: "GpuSpaceSetup.x" stores "x". A name shorter
        // than the prefix is no problem for substr(0, ...), which simply yields the whole name,
        // and that does not match.
        withdrawnGpuMembers_.emplace_back(name.substr(gpu.size()));
    } else if (name == "UserModelHooks.loadInitEndpoint") {
        // The hook is emptied, not replaced by one that does nothing, so the account's check for
        // missing members can see it. Running fillUserHooks() afterwards would set it again.
        userHooks_.loadInitEndpoint = {};
    } else if (name == "UserModelHooks.clearFBData") {
        userHooks_.clearFBData = {};
    } else if (name == "UserModelHooks.mobileMerge") {
        userHooks_.mobileMerge = {};
    } else if (name == "UserModelHooks.applyLocale") {
        userHooks_.applyLocale = {};
    }
}

// Takes the request by value so that its callback can be moved out. The title, the message and the
// button label are passed on as keys.
std::any AppRoot::connectionLostPanel(frame::display::ConnectionLostRequest request) const {
    std::function<void()> onButton = std::move(request.onButton);
    // The variable is deliberately typed as a pointer to the base Panel. std::any remembers the
    // exact stored type, so the receiver must cast to std::shared_ptr<ui::panels::Panel>; a cast
    // to a pointer to ConnectionLostPanel would fail. The same callback fills both of the panel's
    // handler arguments.
    std::shared_ptr<ui::panels::Panel> panel = std::make_shared<ui::panels::ConnectionLostPanel>(
        ui::gpu::TextContent::ofKey(request.titleKey),
        ui::gpu::TextContent::ofKey(request.messageKey), request.buttonKey, onButton, onButton);
    return panel;
}

// GPU texts are translated with the localiser's dictionary, and translated
// again whenever another dictionary (a language change) is installed.
void AppRoot::bindDictionary() {
    // The lookup runs on each request rather than on a captured dictionary, so a text asked for
    // after a language change comes from the new one.
    ui::gpu::UiContext::services().dictionary = [](std::string_view key) {
        return frame::locale::Loc::text(std::string(key));
    };
    dictionaryInstalls_ = frame::locale::Loc::onDictionaryInstalled([this] {
        // Texts already on the stage hold their old translation until they are walked again.
        // Without a stage there is nothing to walk.
        if (gpuStage_) {
            ui::gpu::UiContext::retranslate(*gpuStage_);
        }
    });
}

// Records of the remote error log are posted as forms; their replies carry
// nothing the game needs.
void AppRoot::connectRemoteLog() {
    frame::core::utils::LogUtil::setRemoteSender(
        [this](const frame::core::utils::RemoteLogRequest& record) {
            platform::http::HttpRequest request;
            request.method = platform::http::Method::Post;
            request.url = record.endpoint;
            request.form = record.fields;
            // A refused record only leaves a warning in the log; it is not queued or sent again
            // here.
            http_->send(std::move(request), [](const platform::http::HttpResponse& reply) {
                if (!reply.ok()) {
                    platform::debug::Log::warn(
                        "AppRoot", "the remote error log refused a record: " + reply.errorText);
                }
            });
        });
}

void AppRoot::connectRemoting(const nlohmann::json&) {
    using services::remoting::RemoteService;
    // The gateway and the header's credentials come with each init reply
    // (the load controller); nobody listens for the layer's error notices.
    RemoteService::HTTP_CLIENT = http_.get();
    // Stored as a question, not as a value, so a guest who registers later is seen without
    // connecting again. Repeating this at each init reply just assigns the same things; the reply
    // itself is not read.
    RemoteService::IS_REGISTERED_GUEST = [] {
        return frame::context::Context::isRegisteredGuest();
    };
}

// The statistics senders read the account and the clock, and the online
// record repeats on the runtime's timers.
void AppRoot::connectStatistics() {
    services::stats::StatsEnvironment environment;
    // The account is looked up at each call, so the environment can be set before user_ exists.
    // Until then the id is an empty string and the token is absent.
    environment.userId = [this] { return user_ ? user_->userId() : std::string(); };
    environment.token = [this] { return user_ ? user_->token() : std::optional<std::string>(); };
    environment.isFBConnected = [] { return frame::context::Context::isFBConnected(); };
    // Takes the hook as it stands now, so fillSessionHooks() must have run before this method;
    // filling it later would not reach this environment.
    environment.unixNowMs = hooks_.unixNowMs;
    // The generator lives inside the closure, seeded once, and the lambda is mutable so that its
    // state advances from call to call. Results lie in the range from 0.0 up to, but not
    // including, 1.0.
    environment.random = [generator = std::mt19937(std::random_device{}())]() mutable {
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
    environment.callLater = [this](std::int64_t delayMs, std::function<void()> call) {
        return loop_->timers().callLater(delayMs, std::move(call));
    };
    services::stats::StatCalls::setEnvironment(std::move(environment));
    services::stats::Funnel::clock = &loop_->clock();
    // The funnel's host and its switch are settings; the switch is off.
    const std::optional<std::string> host = settings_->get(FUNNEL_HOST);
    // A missing setting, or one that is not a web address, leaves the host empty. The settings
    // must have been read by now, because settings_ is dereferenced.
    services::stats::Funnel::HOST =
        host && platform::loader::BulkLoader::isWebAddress(*host) ? *host : std::string();
    // Only the exact text "true" switches the funnel on. "TRUE", "1" or an absent setting all
    // leave it off.
    services::stats::Funnel::ENABLED = settings_->get(FUNNEL_ENABLED).value_or("false") == "true";
    services::stats::Funnel::send = [this](platform::http::HttpRequest request) {
        // The reply is dropped whatever its status, so a failed funnel request has no effect on
        // the game.
        http_->send(std::move(request), [](const platform::http::HttpResponse&) {});
    };
}

void AppRoot::connectCallsEnvironment(services::web::CallsMapEnvironment& environment) {
    // The device fields of the init calls come from the device probe.
    environment.os = [] { return frame::gpu::GpuUtil::getMobileDeviceInfo().os; };
    environment.manufacturer = [] {
        return frame::gpu::GpuUtil::getMobileDeviceInfo().manufacturer;
    };
    environment.model = [] { return frame::gpu::GpuUtil::getMobileDeviceInfo().model; };
    environment.macAddress = [] { return frame::gpu::GpuUtil::getMACAddress(); };
    environment.unixNowMs = hooks_.unixNowMs;
    environment.openUrl = [this](const std::string& url) { openUrl(url); };
    environment.showConnectPrompt = [this] { showConnectPrompt(); };
    environment.requestPublishPermissions = [this](const std::string& permission) {
        user_->requestPublishPermissions(permission);
    };
    // The desktop's rating prompt is the app's store page in the desktop's
    // opener, when the settings name one; without it the device has no
    // rating service and a rating does nothing.
    const std::optional<std::string> page = settings_->get(RATE_APP_URL);
    if (page && platform::loader::BulkLoader::isWebAddress(*page)) {
        // The address is copied into the closure, so the prompt does not depend on the settings
        // afterwards. True means the opener was asked; openUrl() returns nothing that would tell
        // whether the page appeared.
        environment.openRatingPrompt = [this, url = *page] {
            openUrl(url);
            return true;
        };
    } else {
        // A callable is set in this case too, so a caller tells "no rating service" by the false
        // result and not by an empty function.
        environment.openRatingPrompt = [] { return false; };
    }
}

// The account's neighbours: the load controller (made with the account,
// during loading), the statistics merge record and the language manager.
void AppRoot::fillUserHooks() {
    userHooks_.loadInitEndpoint = [this] {
        // The controller is made later than this hook, so it is looked up when called. An early
        // init call is logged as an error because loading would wait for it, while clearFBData
        // below passes silently.
        if (loadController_) {
            loadController_->loadInitEndpoint();
        } else {
            platform::debug::Log::error("AppRoot", "an init call before the load controller");
        }
    };
    userHooks_.clearFBData = [this] {
        if (loadController_) {
            loadController_->clearFBData();
        }
    };
    userHooks_.mobileMerge = [](const std::string& guestId) {
        services::stats::StatCalls::mobileMerge(guestId);
    };
    userHooks_.applyLocale = [](const std::string& locale) {
        // Before the context has a language manager the locale is dropped; nothing here keeps it
        // for later.
        if (frame::locale::LangManager* languages = frame::context::Context::langManager()) {
            languages->setLocale(locale);
        }
    };
}

// Most hooks look up their target when called, because the core, the main class and the account
// are created after the hooks are filled. A hook whose target is still null does nothing. The
// account's hooks and the screens' hooks are filled from here as well, so one call sets them all.
void AppRoot::fillSessionHooks() {
    fillUserHooks();
    hooks_.loadSoundCookie = [this] {
        if (core_ != nullptr && core_->soundModel() != nullptr) {
            core_->soundModel()->loadCookie();
        }
    };
    hooks_.installButtonEffects = [] {
        ui::classic::Button::globalEffect = std::make_shared<ui::classic::SolitaireButtonEffects>();
    };
    hooks_.attachStatsSenders = [](frame::models::GameModel& model) {
        // Both senders keep the model's bare address in a static, so the model must outlive their
        // use of it, or another model must be attached first.
        services::stats::LeaderboardCalls::gameModel = &model;
        services::stats::StatCalls::gameModel = &model;
    };
    hooks_.publishTrafficIdentity = [](const std::string& userId, const std::string& session) {
        services::tracking::RequestsLogger::userId = userId;
        services::tracking::RequestsLogger::session = session;
    };
    hooks_.setStatsUserId = [](const std::string& userId) {
        services::stats::StatsVars::instance().userId = userId;
    };
    hooks_.isFBConnected = [] { return frame::context::Context::isFBConnected(); };
    hooks_.storedLocale = [this]() -> std::optional<std::string> {
        const nlohmann::json& loc = platform::codec::Convert::member(storage_->data(), "loc");
        // Only a string counts as a stored locale: "loc" holding "de" gives "de", while a number
        // or null gives no locale.
        return loc.is_string() ? std::optional<std::string>(loc.get<std::string>()) : std::nullopt;
    };
    hooks_.setLanguage = [](const std::string& code, std::function<void()> onLoaded) {
        // The callback is set before the language so that it is already in place however soon the
        // dictionary finishes loading.
        frame::locale::Loc::setOnLoadDictionaryCallback(std::move(onLoaded));
        frame::locale::Loc::setCurrentLanguage(code);
    };
    hooks_.loadXml = [this](const std::string& path,
                            std::function<void(std::optional<std::string>)> done) {
        // The file is read on the spot, so done runs before loadXml returns. A file that cannot be
        // read reaches it as an empty optional.
        done(readPackagedXml(path));
    };
    // The session id is the start's wall-clock time; only its text is used.
    hooks_.unixNowMs = [] {
        // This clock follows the system's time setting and may step backwards, so differences
        // between two readings are no reliable measure of elapsed time.
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
    };
    hooks_.recordFunnel = [](const std::string& step) { services::stats::Funnel::record(step); };
    hooks_.startStatCalls = [] { services::stats::StatCalls::init(); };
    hooks_.showDeveloperTool = [this] {
        if (main_) {
            main_->showCheckConnection();
        }
    };
    hooks_.chatReceived = [this](const online::server::PrivateMessage& message) {
        // A message that arrives before the game model exists is dropped, not held back.
        if (core_ != nullptr && core_->gameModel() != nullptr) {
            online::relay::ChatReceiver::receive(*core_->gameModel(), message);
        }
    };
    hooks_.renderingStarted = [] {
        auto* space = frame::display::GpuSpace::space();
        // Without a GPU space the answer is true, so a caller waiting for rendering is not held up
        // by a space that is not there.
        return space == nullptr || space->isRendering();
    };
    hooks_.showConnectLoader = [](bool show) { frame::display::GpuSpace::showLoader(show); };
    hooks_.reconnect = [this] {
        if (main_) {
            main_->reconnect();
        }
    };
    hooks_.loginUser = [this] {
        if (user_) {
            user_->loginUser();
        }
    };
    hooks_.lobbyComplete = [] { return online::data::LobbyState::isComplete(); };
    hooks_.resetRestartFlags = [] {
        // These flags are static and outlive a session. Left set, they would make a restarted
        // session look as if its user data and lobby were already complete.
        online::data::LoadUserDataCommand::setInitComplete(false);
        online::data::LobbyState::setComplete(false);
        online::joker::UseMagicJokerCommand::IS_JOKER_PAYING = false;
    };
    hooks_.hidePreloader = [this] {
        if (preloader_) {
            preloader_->show(false);
        }
    };
    fillScreenHooks();
}

// What the session asks of the screens. A screen branch that lands replaces
// its maker here and takes its name out of ScreensNotBuilt.h.
void AppRoot::fillScreenHooks() {
    hooks_.newLobbyPanel = []() -> std::shared_ptr<ui::panels::Panel> {
        // Asked at call time, so a panel registered after the hooks were filled is still found.
        // The caller must be ready for null when no maker is registered.
        if (!ui::panels::PanelFactory::has("SaloonsPanel")) {
            return nullptr;
        }
        frame::core::events::PanelRequest request;
        request.descriptor = {{"panel", "SaloonsPanel"}};
        return ui::panels::PanelFactory::create(request);
    };
}

}  // namespace app
