// Static access to the framework's singletons (local store, language
// bundles, call queue, load controller, account, store, web call catalogue),
// the core dispatcher, the sound model and the game-server client, and the
// predicates about the user and the device. The main class builds it once;
// tests call reset() between cases.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "frame/context/ContextSetup.h"
#include "frame/context/ContextSingletons.h"
#include "platform/mvc/Injector.h"

namespace frame::context {

class InjectorMap;
class SetupMap;

class Context {
public:
    static constexpr std::string_view UNIDENTIFIED_ACCOUNT = "unidentified";

    // Builds the single instance: the injection map (the singletons, so the
    // local store is open from here on), then the settings, then the loading
    // chain. False, with the reason logged, when the settings cannot be read
    // or an instance exists already.
    static bool create(ContextSetup setup);
    static bool hasInstance();
    // Drops the instance and every static, and puts the settings back to
    // their built-in values; for tests.
    static void reset();

    // Valid without an instance.
    static platform::mvc::EventDispatcher* dispatcher();
    static void setDispatcher(platform::mvc::EventDispatcher* dispatcher);
    static sound::SoundModel* soundModel();
    static void setSoundModel(sound::SoundModel* model);
    // Null before the first connection.
    static platform::net::GameClient* server();
    static void setServer(platform::net::GameClient* server);
    static bool isMobile() { return true; }

    // Null without an instance, or when the singleton was not built.
    static storage::StorageManager* storageManager();
    static locale::LangManager* langManager();
    static services::remoting::ServerQueue* serverQueue();
    static loading::LoadController* loadController();
    static services::account::UserModel* userModel();
    static services::store::ProductsModel* productsModel();
    static services::web::CallsMap* callsMap();
    static void registerCallsMap(std::shared_ptr<services::web::CallsMap> callsMap);
    static SetupMap* setupMap();
    static platform::mvc::Injector* injector();
    // The configuration object of the dormant game-data path; null in practice.
    static const nlohmann::json& config();
    static void registerConfig(nlohmann::json config);

    static bool isUnidentified();
    static bool getIsUnidentified() { return isUnidentified(); }
    static bool isOnline();
    static bool isRegisteredGuest();
    // Offline counts as not connected, whatever token is held.
    static bool isFBConnected();
    // A screen diagonal under 6 inches.
    static bool isPhone();
    static std::optional<core::vos::DeviceInfoVO> deviceInfo();

    // The state of the one instance, defined where it is built.
    struct Instance;

private:
    static Instance* instance();
};

}  // namespace frame::context
