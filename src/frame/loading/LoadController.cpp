/*
 * Runs start-up from the packaged configuration to a loaded user. initLoadingChain applies the
 * configuration, prepares the account, runs the login choice and schedules the automatic login. An
 * init call, social or guest, then ends in applyReply on success or in onInitEndpointDisk on
 * failure. Both settle the account's password and locale first, then the remoting credentials, and
 * announce the user last. launchParams_ records that a reply was applied in this run, which
 * decides whether a failed call may still announce the user. Callbacks that arrive later check
 * alive_ before they touch the controller.
 */
#include "frame/loading/LoadController.h"

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <utility>

#include "frame/context/SetupMap.h"
#include "frame/core/utils/LogUtil.h"
#include "frame/core/utils/RandomSource.h"
#include "frame/storage/StorageManager.h"
#include "platform/codec/FileContents.h"
#include "platform/codec/Json.h"
#include "platform/debug/Log.h"
#include "platform/http/HttpClient.h"
#include "services/account/UserEvent.h"
#include "services/account/UserModel.h"
#include "services/remoting/RemoteService.h"
#include "services/web/CallsMap.h"

namespace frame::loading {

using context::SetupMap;
using nlohmann::json;
using platform::debug::Log;
using services::account::UserEvent;

namespace {

constexpr const char* MODULE = "loading";

// The id comes from a reply and becomes the account's id, so it must be 1 to 64 letters, digits,
// underscores or hyphens. regex_match tests the whole string, so one foreign character anywhere
// refuses it.
bool isGuestId(const std::string& id) {
    static const std::regex pattern("[A-Za-z0-9_-]{1,64}");
    return std::regex_match(id, pattern);
}

// The pattern admits a single colon, so rfind splits host from port, and at most five digits
// cannot overflow a long. The range test then refuses what the pattern lets through: host:0 and
// host:70000 fail, host:8080 passes.
bool isServerAddress(const std::string& address) {
    static const std::regex pattern("[A-Za-z0-9.-]{1,253}:[0-9]{1,5}");
    if (!std::regex_match(address, pattern)) {
        return false;
    }
    long port = std::strtol(address.substr(address.rfind(':') + 1).c_str(), nullptr, 10);
    return port > 0 && port <= 65535;
}

// Integers count as well as strings, so a dataRev of 12 and one of "12" both give the text 12. A
// missing key, a fraction, a boolean or null gives nothing, which callers treat as absent.
std::optional<std::string> textOf(const json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_number_integer()) {
        return std::to_string(found->get<long long>());
    }
    return std::nullopt;
}

// Gives a value only for a JSON object, so callers can look up keys without testing the type
// again.
std::optional<json> parseObject(const std::string& text, std::size_t maxBytes) {
    auto parsed = platform::codec::Json::parse(text, {maxBytes, 32});
    if (!parsed) {
        // The parser's message quotes the text, which may hold a password.
        Log::warn(MODULE, "reply is not readable JSON");
        return std::nullopt;
    }
    if (!parsed.value().is_object()) {
        Log::warn(MODULE, "JSON is not an object");
        return std::nullopt;
    }
    return std::move(parsed).value();
}

}  // namespace

LoadController::LoadController(LoadControllerSetup setup) : setup_(std::move(setup)) {}

LoadController::~LoadController() {
    // Members destroyed after this body must not reach it through a callback.
    alive_.renew();
}

// The values repeat the initialisers in the header, so a change to one needs the same change to
// the other.
void LoadController::resetStatics() {
    ASSET_PATH = "assets/";
    ASSET_DATA_REV = "-1";
    ENTER_AS_GUEST = false;
}

// The watch is taken now but tested when the reply arrives, so a reply that outlives the
// controller returns before this is used.
std::function<void(const std::string&)> LoadController::guarded(
    void (LoadController::*handler)(const std::string&)) {
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    return [this, alive, handler](const std::string& text) {
        if (alive) {
            (this->*handler)(text);
        }
    };
}

std::function<void()> LoadController::guarded(void (LoadController::*handler)()) {
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    return [this, alive, handler] {
        if (alive) {
            (this->*handler)();
        }
    };
}

void LoadController::initLoadingChain() {
    applyConfig();
    initMobileGame();
}

// A file that is too large, unreadable or malformed is logged and changes no settings, and
// start-up goes on. The API path is settled last so that an override wins over the packaged file.
void LoadController::applyConfig() {
    const platform::codec::FileContents file =
        platform::codec::FileContents::read(setup_.configPath, MAX_CONFIG_BYTES);
    std::optional<json> config;
    if (file.status == platform::codec::FileContents::Status::TooLarge) {
        Log::error(MODULE, setup_.configPath.string() + " is too large");
    } else if (!file.ok()) {
        Log::error(MODULE, "cannot read " + setup_.configPath.string());
    } else {
        config = parseObject(file.bytes, MAX_CONFIG_BYTES);
    }
    if (config) {
        SetupMap::applyConfig(*config);
        // A revision already in storage is kept. Without a dataRev in the file, the stored text is
        // "1|" followed by SetupMap::VERSION.
        if (setup_.storage && !setup_.storage->soDataRev()) {
            std::string revision = textOf(*config, "dataRev").value_or("1");
            setup_.storage->setSoDataRev(revision + "|" + SetupMap::VERSION);
        }
    }
    std::optional<std::string> apiPath;
    // Once an override function is set the environment is not consulted, even when that function
    // gives nothing.
    if (setup_.apiPathOverride) {
        apiPath = setup_.apiPathOverride();
    } else if (const char* fromEnvironment = std::getenv("GAME_API_PATH")) {
        apiPath = std::string(fromEnvironment);
    }
    if (apiPath && !apiPath->empty()) {
        SetupMap::API_PATH = *apiPath;
    }
}

void LoadController::initMobileGame() {
    services::account::UserModel* user = setup_.user;
    if (user == nullptr) {
        Log::error(MODULE, "no account: the loading chain stops");
        return;
    }
    std::string active =
        setup_.storage ? setup_.storage->activeUser() : std::string("unidentified");
    user->setFacebookId(active);
    user->startFacebookAPI();
    runInitFinish();
    if (setup_.timers) {
        platform::mvc::OwnerToken::Watch alive = alive_.watch();
        // The account is asked when the timer fires, not now, so a session that becomes
        // authenticated during the delay still logs in.
        autoLogin_ = setup_.timers->callLater(AUTO_LOGIN_DELAY_MS, [this, alive] {
            if (alive && setup_.user->isFacebookAuthenticated()) {
                setup_.user->onFBLoggedIn();
            }
        });
    }
}

void LoadController::runInitFinish() {
    // The member is emptied before the call, so the callback runs once even if it leads back here,
    // and a new one it sets is kept.
    if (auto callback = std::exchange(initFinish_, nullptr)) {
        callback();
    }
}

void LoadController::loadInitEndpoint() {
    // Noted before the call goes out, so retryInit repeats the right kind however soon the failure
    // handler runs.
    lastInit_ = InitKind::Social;
    setup_.calls->initMobi(guarded(&LoadController::onInitEndpoint),
                           guarded(&LoadController::onInitEndpointDisk));
}

void LoadController::loadInitEndpointGuest() {
    ENTER_AS_GUEST = true;
    lastInit_ = InitKind::Guest;
    setup_.calls->initMobiGuest(guarded(&LoadController::onInitEndpointGuest),
                                guarded(&LoadController::onInitEndpointDisk));
}

// Before any init call lastInit_ is None, which takes the social path.
void LoadController::retryInit() {
    if (lastInit_ == InitKind::Guest) {
        loadInitEndpointGuest();
    } else {
        loadInitEndpoint();
    }
}

void LoadController::onInitEndpointGuest(const std::string& text) {
    std::optional<json> reply = parseObject(text, MAX_REPLY_BYTES);
    std::optional<std::string> guestId = reply ? textOf(*reply, "userId") : std::nullopt;
    if (!guestId || !isGuestId(*guestId)) {
        Log::warn(MODULE, "guest init reply without a valid userId");
        onInitEndpointDisk();
        return;
    }
    // The id is set before applyReply, which reads userId() for the remoting credentials.
    setup_.user->setFacebookId(*guestId);
    if (setup_.storage) {
        setup_.storage->setIsRegisteredGuest(true);
    }
    applyReply(*reply);
}

void LoadController::onInitEndpoint(const std::string& text) {
    std::optional<json> reply = parseObject(text, MAX_REPLY_BYTES);
    if (!reply) {
        onInitEndpointDisk();
        return;
    }
    applyReply(*reply);
}

// The order matters: the launch-parameter setter sees the reply before any setting changes, the
// password is set before applyRemotingSettings copies it, and announceUser follows the settings so
// that its listeners find them in place. The account pointer must not be null.
void LoadController::applyReply(const json& reply) {
    if (setup_.launchParamsSetter) {
        setup_.launchParamsSetter(reply);
    }
    // From here on a failed init call announces the user instead of reporting initUnavailable.
    launchParams_ = std::make_shared<vos::LaunchParams>(reply);

    if (std::optional<std::string> assetPath = textOf(reply, "assetPath")) {
        if (platform::http::isAllowedRemoteUrl(*assetPath)) {
            ASSET_PATH = *assetPath;
        } else {
            Log::warn(MODULE, "ignored assetPath: not an address the client may use");
        }
    }
    if (std::optional<std::string> dataRev = textOf(reply, "dataRev")) {
        ASSET_DATA_REV = *dataRev;
    }
    services::account::UserModel& user = *setup_.user;
    auto password = reply.find("servicesHash");
    // Set in every case: a reply without a servicesHash string clears a password left by an
    // earlier reply or by storage.
    user.setPassword(password != reply.end() && password->is_string()
                         ? std::optional<std::string>(password->get<std::string>())
                         : std::nullopt);
    if (std::optional<std::string> locale = textOf(reply, "locale")) {
        user.setLocale(*locale);
    }
    if (auto servers = reply.find("gameServers"); servers != reply.end() && setup_.storage) {
        std::vector<std::string> addresses;
        // A list of more than 32 entries is refused whole, not cut short. In an accepted list,
        // malformed entries are skipped and the others kept.
        if (servers->is_array() && servers->size() <= MAX_GAME_SERVERS) {
            for (const json& server : *servers) {
                if (server.is_string() && isServerAddress(server.get<std::string>())) {
                    addresses.push_back(server.get<std::string>());
                }
            }
        }
        // With no usable address the stored gateways are left alone, and applyRemotingSettings
        // keeps the present gateway.
        if (addresses.empty()) {
            Log::warn(MODULE, "init reply without a usable game server");
        } else {
            setup_.storage->setSoGateways(addresses);
        }
        applyRemotingSettings(addresses);
    } else {
        applyRemotingSettings({});
    }
    SetupMap::applyInitReply(reply);
    services::web::CallsMap::setEndpoints(reply);
    std::string logging;
    if (std::optional<std::string> endpoint = textOf(reply, "loggingEndpoint")) {
        if (platform::http::isAllowedRemoteUrl(*endpoint)) {
            logging = *endpoint;
        } else {
            Log::warn(MODULE, "ignored loggingEndpoint: not an address the client may use");
        }
    }
    // Assigned even when no endpoint was accepted, which drops the one from an earlier reply;
    // ASSET_PATH keeps its former value in that case.
    core::utils::LogUtil::REMOTE_LOGGING_ENDPOINT = logging;

    announceUser();
    if (setup_.timers && setup_.loadCrossPromotion) {
        platform::mvc::OwnerToken::Watch alive = alive_.watch();
        crossPromotion_ = setup_.timers->callLater(CROSS_PROMOTION_DELAY_MS, [this, alive] {
            if (alive) {
                setup_.loadCrossPromotion();
            }
        });
    }
}

// The fallback for a failed call or an unusable reply. A stored password replaces the account's
// only if there is one, while the locale is set either way, to the stored text or the default.
void LoadController::onInitEndpointDisk() {
    services::account::UserModel& user = *setup_.user;
    if (setup_.storage) {
        if (std::optional<std::string> stored =
                setup_.storage->getUserCredential(storage::StorageManager::PASSWORD)) {
            user.setPassword(stored);
        }
        const json& record = setup_.storage->userData();
        auto locale = record.find("locale");
        user.setLocale(locale != record.end() && locale->is_string() ? locale->get<std::string>()
                                                                     : SetupMap::DEFAULT_LOCALE);
    } else {
        user.setLocale(SetupMap::DEFAULT_LOCALE);
    }
    // Gateways stored from an earlier reply are used again. With none, the gateway stays as it is
    // but the credentials are still refreshed.
    applyRemotingSettings(setup_.storage
                              ? setup_.storage->soGateways().value_or(std::vector<std::string>())
                              : std::vector<std::string>());
    if (!launchParams_) {
        // Online play cannot start without the servers of a reply: say so
        // and let the player try again rather than leave start-up hanging.
        Log::warn(MODULE, "init call failed and no launch parameters exist in this run");
        if (setup_.initUnavailable) {
            setup_.initUnavailable();
        }
        return;
    }
    announceUser();
}

// The remoting layer's gateway is one of the game servers, taken at random
// so that the players spread over them; none keeps the one set before.
void LoadController::applyRemotingSettings(const std::vector<std::string>& gameServers) {
    using services::remoting::RemoteService;
    // A single server needs no draw, which leaves the shared random sequence
    // (the deals, the bot) as it was.
    if (gameServers.size() == 1) {
        RemoteService::SERVICES_GATEWAY = gameServers.front();
    } else if (!gameServers.empty()) {
        const double draw = core::utils::RandomSource::general().next();
        // With three servers, a draw of 0.7 gives 2.1 and so index 2. The min keeps the index in
        // range should the product round up to the size.
        const auto index =
            std::min(static_cast<std::size_t>(draw * static_cast<double>(gameServers.size())),
                     gameServers.size() - 1);
        RemoteService::SERVICES_GATEWAY = gameServers[index];
    }
    RemoteService::USERNAME = setup_.user->userId();
    RemoteService::PASSWORD = setup_.user->password();
}

// Listeners hear of the user before the login-choice callback runs. initMobileGame has normally
// spent that callback already, so it runs here only if one was set since.
void LoadController::announceUser() {
    UserEvent event(UserEvent::USER_LOADED);
    if (setup_.dispatcher) {
        setup_.dispatcher->dispatchEvent(event);
    }
    runInitFinish();
}

bool LoadController::isFBConnected() const {
    if (setup_.isFBConnected) {
        return setup_.isFBConnected();
    }
    std::optional<std::string> token = setup_.user ? setup_.user->token() : std::nullopt;
    return token && !token->empty();
}

void LoadController::loadFBData() {
    if (!isFBConnected()) {
        return;
    }
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    setup_.calls->getFBData([this, alive](const std::string& text) {
        // The reply is only checked to be a JSON object and its content is not kept. A bad one
        // leaves the flag unchanged.
        if (alive && parseObject(text, MAX_REPLY_BYTES)) {
            fbDataLoaded_ = true;
        }
    });
}

}  // namespace frame::loading
