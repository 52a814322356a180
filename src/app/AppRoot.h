// The composition root: owns the loop, the clocks and timers, the HTTP and
// game-server clients, both display trees, the asset manager, the command
// registry and the stand-ins of the device; it registers every module's
// commands and starts the loading driver, which builds the main class, the
// application core and the context in their order.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/SharedState.h"
#include "frame/context/Settings.h"
#include "frame/core/CommandRegistry.h"
#include "frame/display/GpuSpace.h"
#include "online/session/SessionHooks.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Point.h"
#include "platform/loader/BulkLoader.h"
#include "services/account/UserModel.h"

namespace platform::runtime {
class MainLoop;
class SystemClock;
}  // namespace platform::runtime
namespace platform::http {
class CurlHttpClient;
}
namespace platform::classic {
class Stage;
}
namespace platform::gpu {
class AnimationClock;
class Container;
class Stage;
class TextField;
}  // namespace platform::gpu
namespace platform::assets {
class AssetManager;
}
namespace platform::native {
class DeviceInfoHost;
class SocialLogin;
}  // namespace platform::native
namespace platform::audio {
class NullMixer;
}
namespace platform::native::billing {
class Billing;
}
namespace platform::mvc {
class Injector;
}
namespace services::store {
class PaymentVerifier;
class ProductsModel;
}  // namespace services::store
namespace platform::store {
class LocalStore;
}
namespace frame::core {
class ApplicationCore;
}
namespace frame::main {
class PreloaderMobile;
class DuveduzirOzoruv;
}  // namespace frame::main
namespace frame::models {
class GameModel;
}
namespace online::server {
class Server;
}
namespace online::commands {
class ConnectionLostDisplay;
}
namespace services::web {
class CallsMap;
struct CallsMapEnvironment;
}  // namespace services::web
namespace online::data {
class StatsRecorder;
}
namespace app {
class WebShare;
}
namespace services::account {
class UserModel;
}
namespace frame::loading {
class LoadController;
}
namespace screens::game {
class CardTableFactory;
class GameScreen;
}  // namespace screens::game
namespace frame::assets {
class ExternalAssetManager;
}
namespace frame::sound {
class SoundLibrary;
}
namespace frame::storage {
class StorageManager;
}
namespace engine::support {
class DelayedCalls;
}
namespace ui::gpu {
class ImageLoader;
}

namespace app {

class ContextMenuView;

class AppRoot {
public:
    // The settings key of the app's store page that the desktop's rating
    // prompt opens; without it the desktop has no rating service.
    static constexpr const char* RATE_APP_URL = "rateAppUrl";
    // The settings of the funnel statistics: its host and its switch ("true" or "false").
    static constexpr const char* FUNNEL_HOST = "funnelHost";
    static constexpr const char* FUNNEL_ENABLED = "funnelEnabled";

    explicit AppRoot(AppOptions options);
    ~AppRoot();
    AppRoot(const AppRoot&) = delete;
    AppRoot& operator=(const AppRoot&) = delete;

    // Reads the settings, checks that every required service is there and
    // starts the loading driver; false, with the reason logged and kept in
    // startupError(), when the settings cannot be read or a service is missing.
    bool start();
    const std::string& startupError() const { return startupError_; }

    // The services the app cannot start without, by name, and the names of
    // those missing now (the session hooks as "SessionHooks.<member>").
    std::vector<std::string> requiredServices() const;
    enum class MissingScope { OwnServices, Everything };
    std::vector<std::string> missingServices(MissingScope scope = MissingScope::Everything) const;
    // Drops a required service before start(): how the start-up test removes
    // one from the composition root. "UserModelHooks.<member>" clears one of
    // the account's hooks, "GpuSpaceSetup.<member>" one member of every GPU
    // root's set-up. Unknown names are ignored.
    void withdrawService(std::string_view name);

    platform::runtime::MainLoop& loop() { return *loop_; }
    platform::gpu::Stage& gpuStage() { return *gpuStage_; }
    platform::assets::AssetManager& assets() { return *assets_; }
    platform::classic::Stage& classicStage() { return *classicStage_; }
    frame::main::PreloaderMobile& preloader() { return *preloader_; }
    // Null until the driver has created them.
    frame::main::DuveduzirOzoruv* mainClass() const { return main_.get(); }
    frame::core::ApplicationCore* core() const { return core_.get(); }
    frame::models::GameModel* gameModel() const;
    online::server::Server* server() const;
    const frame::core::CommandRegistry& commands() const { return registry_; }

    // The store of purchases; null before the core is built.
    services::store::ProductsModel* products() const { return products_.get(); }

    // The context menu of the classic display list's root at a point of the
    // GPU stage (the desktop's right click); a menu already open goes first.
    void openContextMenu(platform::gpu::Point at);
    ContextMenuView* contextMenu() const { return contextMenu_.get(); }
    // The traffic log's view; null until "Show Log" was first selected.
    platform::gpu::Container* trafficLog() const { return trafficLog_.get(); }

private:
    class ScreenServices;
    class AccountPort;

    void registerCommands();
    // The store model over the desktop billing against the sandbox store.
    void buildStore(platform::mvc::Injector& injector);
    // The web-call catalogue as the player-record flow's share posts and rating prompt.
    void mapWebShare(platform::mvc::Injector& injector);
    void registerScreens();
    void createMain(frame::main::PreloaderMobile& driver);
    frame::core::ApplicationCore& buildCore();
    void buildContext();
    void createServices();
    // Records and logs the first missing name; false when there is one.
    bool refuseMissing(const std::vector<std::string>& missing);
    std::vector<std::pair<std::string, bool>> serviceTable() const;
    // The GPU display root's services, made anew for each root.
    frame::display::GpuSpaceSetup gpuSpaceSetup();
    // The members of a GPU root's set-up that are missing and that this
    // platform must give ("GpuSpaceSetup.member").
    static std::vector<std::string> missingGpuSpaceMembers(
        const frame::display::GpuSpaceSetup& setup);
    void fillSessionHooks();
    void fillUserHooks();
    void fillScreenHooks();
    void bindDictionary();
    void connectStatistics();
    // What the web-call catalogue reads of the device and asks of the
    // screens: the device fields, the connect prompt, the rating prompt and
    // the desktop's opener.
    void connectCallsEnvironment(services::web::CallsMapEnvironment& environment);
    void connectRemoteLog();
    // The remoting layer's HTTP client and registered-guest flag, at each
    // init reply.
    void connectRemoting(const nlohmann::json& initReply);
    std::any connectionLostPanel(frame::display::ConnectionLostRequest request) const;
    void configureLocalisation();
    void fetchDictionary(const std::string& path,
                         std::function<void(std::optional<nlohmann::json>)> done);
    void installErrorHandler();
    void installUiContext();
    // "Show Log": the traffic log over the whole stage, or hidden.
    void showTrafficLog(bool visible, const std::string& text);
    // The pictures (AppPictures.cpp): the loader's decoder of downloaded and
    // packaged pictures, the avatars' image loader over the external asset
    // manager, and the connect prompt of a guest's social feature.
    platform::loader::ImageBytesDecoder pictureDecoder() const;
    void createImageLoader();
    void showConnectPrompt();
    // Loads the embedded art into the shared asset manager at once, so the
    // loading screen has it before any packaged folder is loaded.
    void loadEmbeddedArt();
    // The game screen's panels, its port for the engine and the card tables.
    void buildGameScreen();
    void openUrl(const std::string& url) const;
    std::optional<std::string> readPackagedXml(const std::string& path) const;

    // First, so that the statics are reset before anything is built and after
    // everything is gone.
    SharedState sharedState_;
    AppOptions options_;
    std::unique_ptr<platform::runtime::SystemClock> systemClock_;
    std::unique_ptr<platform::runtime::MainLoop> loop_;
    std::unique_ptr<platform::http::CurlHttpClient> http_;
    std::unique_ptr<platform::native::DeviceInfoHost> device_;
    // The local store of the player's record and credentials, handed to the
    // context and to whatever reads the stored settings.
    std::shared_ptr<frame::storage::StorageManager> storage_;
    std::unique_ptr<platform::audio::Mixer> mixer_;
    std::unique_ptr<platform::store::LocalStore> dictionaryStore_;
    std::unique_ptr<platform::store::LocalStore> soundStore_;
    std::shared_ptr<platform::classic::Stage> classicStage_;
    std::shared_ptr<platform::gpu::Stage> gpuStage_;
    std::unique_ptr<platform::assets::AssetManager> assets_;
    std::optional<frame::context::Settings> settings_;
    std::unique_ptr<platform::native::SocialLogin> social_;
    std::unique_ptr<screens::game::CardTableFactory> cardTables_;
    std::unique_ptr<screens::game::GameScreen> gameScreen_;
    frame::core::CommandRegistry registry_;
    std::unique_ptr<engine::support::DelayedCalls> delayedCalls_;
    std::unique_ptr<platform::loader::BulkLoader> loader_;
    std::unique_ptr<frame::assets::ExternalAssetManager> externalAssets_;
    // Over externalAssets_, so it goes first.
    std::unique_ptr<ui::gpu::ImageLoader> imageLoader_;
    std::unique_ptr<frame::sound::SoundLibrary> soundLibrary_;
    std::string startupError_;
    platform::bind::Subscription dictionaryInstalls_;
    online::session::SessionHooks hooks_;
    services::account::UserModelHooks userHooks_;
    // Members that withdrawService() takes out of gpuSpaceSetup().
    std::vector<std::string> withdrawnGpuMembers_;
    std::unique_ptr<online::commands::ConnectionLostDisplay> connectionLost_;
    std::shared_ptr<services::web::CallsMap> calls_;
    std::shared_ptr<services::account::UserModel> user_;
    std::unique_ptr<platform::native::billing::Billing> billing_;
    std::unique_ptr<services::store::PaymentVerifier> verifier_;
    std::shared_ptr<services::store::ProductsModel> products_;
    std::unique_ptr<ScreenServices> screenServices_;
    // The account as the UI's logout confirmation reaches it.
    std::unique_ptr<AccountPort> accountPort_;
    std::unique_ptr<WebShare> webShare_;
    std::unique_ptr<online::data::StatsRecorder> dataStats_;
    std::shared_ptr<frame::loading::LoadController> loadController_;
    // The start-up callback when the main class sets it before the controller exists.
    std::function<void()> pendingInitFinish_;
    std::unique_ptr<frame::core::ApplicationCore> core_;
    std::shared_ptr<frame::main::PreloaderMobile> preloader_;
    std::shared_ptr<frame::main::DuveduzirOzoruv> main_;
    std::unique_ptr<platform::gpu::AnimationClock> animationClock_;
    // The target of the tiny tween that starts the tween engine.
    double tweenWarmUp_ = 0;
    platform::bind::Subscription uiResize_;
    std::shared_ptr<ContextMenuView> contextMenu_;
    std::shared_ptr<platform::gpu::Container> trafficLog_;
    std::shared_ptr<platform::gpu::TextField> trafficLogText_;
    // What each screen module registered is undone by these, in order, when the root goes.
    std::vector<std::function<void()>> unregisters_;
    platform::bind::SubscriptionBag loopSources_;
    platform::bind::Subscription openAudio_;
};

}  // namespace app
