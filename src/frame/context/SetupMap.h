// The application's settings: built-in defaults, the secrets of the settings
// file, and what "assets/config.json" and each init reply overwrite. Also the
// per-device horizontal offset of a few screens.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/context/ContextSingletons.h"

namespace frame::context {

class Settings;

class SetupMap {
public:
    using CallsMapFactory = std::function<std::shared_ptr<services::web::CallsMap>()>;

    static inline std::string VERSION = "v1.9.41";
    static inline std::string GAME_NAME = "zivavozuraz";
    // From the settings file; never sent, logged or shown.
    static inline std::string SECRET_KEY;
    static inline std::string STORAGE_NAME = "com.tarnwell.vm.mob.0001";
    static inline std::vector<std::string> FACEBOOK_PERMISSIONS_FB{"public_profile", "email",
                                                                   "user_friends"};
    static inline std::string ANDROID_PUBLIC_KEY;
    static inline std::string APPLE_APP_ID;
    // The salt of the game-server login password, from the settings file.
    static inline std::string GAME_SERVER_SALT;
    static inline std::string DEFAULT_LOCALE = "en";
    static inline bool IS_PRODUCTION = false;
    // "iOS", "Android" or "OtherOS", set by the display root at its creation.
    static inline std::string PLATFORM = "OtherOS";
    static inline bool SEND_STATS = true;
    static inline bool SKIP_MAC_SENDING = false;
    static inline std::optional<std::string> API_PATH;
    static inline std::optional<std::string> CONTACT_US_MAIL;
    static inline std::optional<std::string> CROSS_PROMOTION_ENDPOINT;
    // Seconds.
    static inline int CONNECTION_CHECK_PING = 10;
    static inline int CONNECTION_CHECK_TIMEOUT = 5;
    static inline std::vector<std::string> USER_DEVELOPER;
    // The call queue gives up after this many retries.
    static constexpr int SERVER_QUEUE_RETRIES = 0;

    // The longest connection-check time an init reply may set, in seconds.
    static constexpr int MAX_CONNECTION_CHECK_SECONDS = 3600;
    static constexpr size_t MAX_DEVELOPER_USERS = 1000;

    // Run once by Context: console logging off, the call catalogue created
    // and registered, SKIP_MAC_SENDING for iOS, the store's unidentified user
    // id, coordinates rounded by the alignment utilities.
    explicit SetupMap(const CallsMapFactory& makeCallsMap = {});

    static void applySecrets(const Settings& settings);
    // The packaged "assets/config.json" object: apiPath and contactUsMail;
    // its other keys are accepted and have no setting here.
    static void applyConfig(const nlohmann::json& config);
    // The init reply: xpromoUrl, connectionPing and connectionTimeout (0
    // leaves them), developerUsers (absent leaves the list). A value of the
    // wrong type or out of range is logged and leaves its setting.
    static void applyInitReply(const nlohmann::json& reply);

    // The offset of the device model, exactly as the extension reports it;
    // 0 for any other model.
    static int device_div(std::string_view model);
    // The offset of this device; 0 without device information.
    static int device_div();

    // Back to the built-in values, secrets cleared; for tests.
    static void resetDefaults();
};

}  // namespace frame::context
