/*
 * Keeps the framework's one Instance behind static functions. create reads the settings, publishes
 * the instance, and then lets InjectorMap and SetupMap fill it; the accessors look it up on each
 * call and fall back to null or a default when it is absent. The dispatcher, sound model and
 * server pointers live apart in Globals, so they work before create and are cleared by reset.
 */
#include "frame/context/Context.h"

#include <cmath>
#include <utility>

#include "frame/context/InjectorMap.h"
#include "frame/context/SetupMap.h"
#include "frame/core/utils/AlignUtil.h"
#include "frame/core/utils/LogUtil.h"
#include "frame/storage/StorageManager.h"
#include "platform/debug/Log.h"

namespace frame::context {

namespace {

constexpr std::string_view MODULE = "context";
constexpr double PHONE_DIAGONAL_INCHES = 6;

// These pointers are borrowed: whoever sets one must keep the object alive until it is replaced or
// reset is called.
struct Globals {
    platform::mvc::EventDispatcher* dispatcher = nullptr;  // non-owning
    sound::SoundModel* soundModel = nullptr;               // non-owning
    platform::net::GameClient* server = nullptr;           // non-owning
};

Globals& globals() {
    static Globals value;
    return value;
}

}  // namespace

// Members are destroyed in reverse order, so setup, with the functions it holds, is still there
// while the singletons are released.
struct Context::Instance {
    ContextSetup setup;
    platform::mvc::Injector injector;
    InjectorMap::Singletons singletons;
    std::shared_ptr<services::web::CallsMap> callsMap;
    std::unique_ptr<SetupMap> setupMap;
    nlohmann::json config;
};

namespace {
// A function-local static is built on first use, so the slot does not depend on the initialisation
// order of other source files.
std::unique_ptr<Context::Instance>& instanceSlot() {
    static std::unique_ptr<Context::Instance> slot;
    return slot;
}
}  // namespace

Context::Instance* Context::instance() {
    return instanceSlot().get();
}

bool Context::create(ContextSetup setup) {
    if (hasInstance()) {
        platform::debug::Log::error(MODULE, "the context is already built");
        return false;
    }
    // Read before the instance exists, so a failure leaves hasInstance() false and create can be
    // called again. settingsJson wins over the file path.
    std::optional<Settings> settings =
        setup.settingsJson ? Settings::fromJson(*setup.settingsJson, setup.environment)
                           : Settings::loadFile(setup.settingsPath, setup.environment);
    if (!settings) {
        platform::debug::Log::error(MODULE, "cannot start without the settings");
        return false;
    }
    // Published before anything is built, because factories and queue hooks reach earlier
    // singletons through Context, which would return null without an instance.
    instanceSlot() = std::make_unique<Instance>();
    Instance& self = *instanceSlot();
    // The setup has to be in its final place first: InjectorMap keeps a reference to it.
    self.setup = std::move(setup);
    InjectorMap(self.setup).build(self.injector, self.singletons);
    SetupMap::applySecrets(*settings);
    self.setupMap = std::make_unique<SetupMap>(self.setup.callsMap);
    // Runs last, so the chain finds the singletons, the settings and the setup map in place.
    if (self.setup.startLoadingChain) {
        self.setup.startLoadingChain();
    }
    return true;
}

bool Context::hasInstance() {
    return instance() != nullptr;
}

void Context::reset() {
    // The unique_ptr clears its pointer before deleting, so a destructor that calls Context during
    // this step finds no instance, while the globals are still set.
    instanceSlot().reset();
    globals() = Globals{};
    SetupMap::resetDefaults();
    core::utils::LogUtil::reset();
    core::utils::AlignUtil::reset();
}

platform::mvc::EventDispatcher* Context::dispatcher() {
    return globals().dispatcher;
}
void Context::setDispatcher(platform::mvc::EventDispatcher* dispatcher) {
    globals().dispatcher = dispatcher;
}
sound::SoundModel* Context::soundModel() {
    return globals().soundModel;
}
void Context::setSoundModel(sound::SoundModel* model) {
    globals().soundModel = model;
}
platform::net::GameClient* Context::server() {
    return globals().server;
}
void Context::setServer(platform::net::GameClient* server) {
    globals().server = server;
}

storage::StorageManager* Context::storageManager() {
    return hasInstance() ? instance()->singletons.storageManager.get() : nullptr;
}
locale::LangManager* Context::langManager() {
    return hasInstance() ? instance()->singletons.langManager.get() : nullptr;
}
services::remoting::ServerQueue* Context::serverQueue() {
    return hasInstance() ? instance()->singletons.serverQueue.get() : nullptr;
}
loading::LoadController* Context::loadController() {
    return hasInstance() ? instance()->singletons.loadController.get() : nullptr;
}
services::account::UserModel* Context::userModel() {
    return hasInstance() ? instance()->singletons.userModel.get() : nullptr;
}
services::store::ProductsModel* Context::productsModel() {
    return hasInstance() ? instance()->singletons.productsModel.get() : nullptr;
}
services::web::CallsMap* Context::callsMap() {
    return hasInstance() ? instance()->callsMap.get() : nullptr;
}
// Without an instance the map is dropped, not kept for a later create.
void Context::registerCallsMap(std::shared_ptr<services::web::CallsMap> callsMap) {
    if (hasInstance()) {
        instance()->callsMap = std::move(callsMap);
    }
}
SetupMap* Context::setupMap() {
    return hasInstance() ? instance()->setupMap.get() : nullptr;
}
platform::mvc::Injector* Context::injector() {
    return hasInstance() ? &instance()->injector : nullptr;
}

const nlohmann::json& Context::config() {
    // Gives callers a valid reference to a null value when there is no instance. A reference to
    // the instance's own config lasts only until reset.
    static const nlohmann::json none;
    return hasInstance() ? instance()->config : none;
}
void Context::registerConfig(nlohmann::json config) {
    if (hasInstance()) {
        instance()->config = std::move(config);
    }
}

bool Context::isUnidentified() {
    if (!hasInstance()) {
        return true;
    }
    const ContextSetup& setup = instance()->setup;
    // The account's answer takes precedence; the store is asked only when no such function was
    // supplied. With neither, the user counts as unidentified.
    if (setup.accountUserId) {
        return setup.accountUserId() == UNIDENTIFIED_ACCOUNT;
    }
    storage::StorageManager* store = storageManager();
    return store == nullptr || store->activeUser() == UNIDENTIFIED_ACCOUNT;
}

bool Context::isOnline() {
    if (!hasInstance() || !instance()->setup.reachability) {
        return true;
    }
    return instance()->setup.reachability();
}

bool Context::isRegisteredGuest() {
    storage::StorageManager* store = storageManager();
    return store != nullptr && store->isRegisteredGuest();
}

bool Context::isFBConnected() {
    if (!hasInstance() || !isOnline()) {
        return false;
    }
    std::optional<std::string> token;
    // The two sources are not combined: if the account function returns no token, the stored one
    // is not tried. An empty token also counts as none.
    if (instance()->setup.accountAccessToken) {
        token = instance()->setup.accountAccessToken();
    } else if (storage::StorageManager* store = storageManager()) {
        token = store->getUserCredential(storage::StorageManager::TOKEN);
    }
    return token.has_value() && !token->empty();
}

bool Context::isPhone() {
    if (!hasInstance() || !instance()->setup.screen) {
        return false;
    }
    const std::optional<ScreenInfo> screen = instance()->setup.screen();
    // Written as a negation so that a NaN density is rejected along with zero and negative ones.
    if (!screen || !(screen->dpi > 0)) {
        return false;
    }
    // 1080 x 1920 pixels at 400 dpi is 2.7 x 4.8 inches, a diagonal of about 5.5, so a phone;
    // exactly 6 inches is not.
    const double diagonal =
        std::hypot(screen->widthPixels / screen->dpi, screen->heightPixels / screen->dpi);
    return diagonal < PHONE_DIAGONAL_INCHES;
}

std::optional<core::vos::DeviceInfoVO> Context::deviceInfo() {
    if (!hasInstance() || !instance()->setup.deviceInfo) {
        return std::nullopt;
    }
    return instance()->setup.deviceInfo();
}

}  // namespace frame::context
