/*
 * Writes the program-wide settings, which are all static members, so a value set here is seen
 * everywhere and the last writer wins. The constructor derives switches from the platform and sets
 * flags in other modules, while the apply methods copy values in from the settings file, the
 * packaged configuration and the init reply. JSON values pass through small helpers that check the
 * type and range first and leave the old setting in place when a value is refused. PLATFORM has to
 * hold its final value before the constructor runs, because SKIP_MAC_SENDING is computed from it
 * there and not again.
 */
#include "frame/context/SetupMap.h"

#include <array>
#include <cmath>
#include <utility>

#include "frame/context/Context.h"
#include "frame/context/Settings.h"
#include "frame/core/utils/AlignUtil.h"
#include "frame/core/utils/LogUtil.h"
#include "frame/storage/StorageManager.h"
#include "platform/debug/Log.h"

namespace frame::context {

namespace {

using nlohmann::json;

constexpr std::string_view MODULE = "setup";

struct DeviceOffset {
    std::string_view model;
    int offset;
};

// Models are compared whole and with case. The array size is spelled out, so a new row needs the
// 15 raised; a row removed without lowering it would leave an entry with an empty model and offset
// 0.
constexpr std::array<DeviceOffset, 15> DEVICE_OFFSETS{{
    {"motorola edge 20", -10},
    {"Redmi Note 8 Pro", -50},
    {"SM-A705W", -50},
    {"SM-G991W", -50},
    {"SM-A236B", -50},
    {"SM-M336B", -50},
    {"SM-G991B", -50},
    {"SM-G781W", -60},
    {"M2012K11AG", -60},
    {"21081111RG", -60},
    {"M2101K6G", -70},
    {"SM-S908W", -75},
    {"SM-F936W", -90},
    {"Pixel 6a", -100},
    {"Pixel 6", -100},
}};

bool isWebAddress(const std::string& address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

// A whole number given as a number or as text; nothing for anything else.
std::optional<long long> wholeNumber(const json& value) {
    if (value.is_number_integer()) {
        return value.get<long long>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Below 1e15 a double still holds each whole number exactly and fits a long long, so the
        // cast loses nothing: 30.0 gives 30, while 30.5 and infinity give nothing.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
            return static_cast<long long>(number);
        }
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // At most 15 characters, sign included, so the sum built below stays under 10^15 and
        // cannot overflow.
        if (text.empty() || text.size() > 15) {
            return std::nullopt;
        }
        long long number = 0;
        size_t i = text[0] == '-' ? 1 : 0;
        // A lone "-" has no digits after the sign.
        if (i == text.size()) {
            return std::nullopt;
        }
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            // "-42" starts at index 1, grows 4 then 42, and is negated at the return. A "+", a
            // space or a decimal point ends the parse with nothing.
            number = number * 10 + (text[i] - '0');
        }
        return text[0] == '-' ? -number : number;
    }
    return std::nullopt;
}

// An absent key leaves the setting silently; a JSON null counts as present, so it is logged and
// also leaves it.
void applyText(const json& object, const char* key, std::optional<std::string>& setting) {
    auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if (!found->is_string()) {
        platform::debug::Log::warn(MODULE, std::string("ignored ") + key + ": not a text");
        return;
    }
    setting = found->get<std::string>();
}

void applyConnectionSeconds(const json& reply, const char* key, int& setting) {
    auto found = reply.find(key);
    if (found == reply.end()) {
        return;
    }
    const std::optional<long long> seconds = wholeNumber(*found);
    if (!seconds) {
        platform::debug::Log::warn(MODULE, std::string("ignored ") + key + ": not a whole number");
        return;
    }
    // Zero means "keep the current time", so it is passed over without a warning, unlike the
    // refusals below.
    if (*seconds == 0) {
        return;
    }
    // The bounds also keep the narrowing to int lossless: "30" and 3600 are stored, 3601 and -1
    // are logged and dropped.
    if (*seconds < 0 || *seconds > SetupMap::MAX_CONNECTION_CHECK_SECONDS) {
        platform::debug::Log::warn(MODULE, std::string("ignored ") + key + ": out of range");
        return;
    }
    setting = static_cast<int>(*seconds);
}

}  // namespace

SetupMap::SetupMap(const CallsMapFactory& makeCallsMap) {
    core::utils::LogUtil::ENABLE_CHROME_CONSOLE_LOGGING = !Context::isMobile();
    if (makeCallsMap) {
        Context::registerCallsMap(makeCallsMap());
    }
    SKIP_MAC_SENDING = PLATFORM == "iOS";
    storage::StorageManager::UNIDENTIFIED_ACCOUNT = std::string(Context::UNIDENTIFIED_ACCOUNT);
    // The call queue's retry limit, SERVER_QUEUE_RETRIES, is set where the
    // queue is built: the queue belongs to a layer above this one.
    core::utils::AlignUtil::ROUND_COORDINATES = true;
}

// The three required getters read with at(), which throws for a missing key; the salt goes through
// get(), so its absence is no error.
void SetupMap::applySecrets(const Settings& settings) {
    SECRET_KEY = settings.secretKey();
    ANDROID_PUBLIC_KEY = settings.androidPublicKey();
    APPLE_APP_ID = settings.appleAppId();
    GAME_SERVER_SALT = settings.get(Settings::GAME_SERVER_SALT).value_or("");
}

void SetupMap::applyConfig(const json& config) {
    if (!config.is_object()) {
        platform::debug::Log::warn(MODULE, "ignored the packaged configuration: not an object");
        return;
    }
    applyText(config, "apiPath", API_PATH);
    applyText(config, "contactUsMail", CONTACT_US_MAIL);
}

void SetupMap::applyInitReply(const json& reply) {
    if (!reply.is_object()) {
        platform::debug::Log::warn(MODULE, "ignored the init reply's settings: not an object");
        return;
    }
    if (auto found = reply.find("xpromoUrl"); found != reply.end()) {
        // An address from outside: only a web address is taken.
        if (found->is_string() && isWebAddress(found->get<std::string>())) {
            CROSS_PROMOTION_ENDPOINT = found->get<std::string>();
        } else {
            platform::debug::Log::warn(MODULE, "ignored xpromoUrl: not an http(s) address");
        }
    }
    applyConnectionSeconds(reply, "connectionPing", CONNECTION_CHECK_PING);
    applyConnectionSeconds(reply, "connectionTimeout", CONNECTION_CHECK_TIMEOUT);
    // This key comes last because refusing it returns from the method: a setting handled after
    // this block would be skipped too. An overlong list is refused whole, not cut to its first
    // 1000 names.
    if (auto found = reply.find("developerUsers"); found != reply.end()) {
        if (!found->is_array() || found->size() > MAX_DEVELOPER_USERS) {
            platform::debug::Log::warn(MODULE, "ignored developerUsers: not a short list");
            return;
        }
        // Built aside and then moved in, so the reply replaces the list instead of adding to it,
        // and an empty array clears it. ["ann", 42, 7.0, 1.5, null] becomes "ann", "42", "7"; the
        // last two are dropped without a log line.
        std::vector<std::string> users;
        for (const json& user : *found) {
            if (user.is_string()) {
                users.push_back(user.get<std::string>());
            } else if (std::optional<long long> id = wholeNumber(user); id && user.is_number()) {
                users.push_back(std::to_string(*id));
            }
        }
        USER_DEVELOPER = std::move(users);
    }
}

int SetupMap::device_div(std::string_view model) {
    if (model.empty()) {
        return 0;
    }
    for (const DeviceOffset& entry : DEVICE_OFFSETS) {
        if (entry.model == model) {
            return entry.offset;
        }
    }
    return 0;
}

int SetupMap::device_div() {
    const std::optional<core::vos::DeviceInfoVO> device = Context::deviceInfo();
    return device ? device_div(device->model) : 0;
}

// Repeats the initialisers of the header, so a changed default must be changed in both places. It
// does not undo what the constructor set outside this class, such as the registered calls map or
// the rounding of coordinates.
void SetupMap::resetDefaults() {
    VERSION = "v1.9.41";
    GAME_NAME = "zivavozuraz";
    SECRET_KEY.clear();
    STORAGE_NAME = "com.tarnwell.vm.mob.0001";
    FACEBOOK_PERMISSIONS_FB = {"public_profile", "email", "user_friends"};
    ANDROID_PUBLIC_KEY.clear();
    APPLE_APP_ID.clear();
    GAME_SERVER_SALT.clear();
    DEFAULT_LOCALE = "en";
    IS_PRODUCTION = false;
    PLATFORM = "OtherOS";
    SEND_STATS = true;
    SKIP_MAC_SENDING = false;
    API_PATH.reset();
    CONTACT_US_MAIL.reset();
    CROSS_PROMOTION_ENDPOINT.reset();
    CONNECTION_CHECK_PING = 10;
    CONNECTION_CHECK_TIMEOUT = 5;
    USER_DEVELOPER.clear();
}

}  // namespace frame::context
