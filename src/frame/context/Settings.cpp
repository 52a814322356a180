/*
 * Turns JSON settings into a checked set of short strings. loadFile passes its bytes to fromText,
 * which parses them for fromJson; there the values are filtered, overridden from the environment
 * and finally validated. A failure at any stage is logged and gives nullopt, so a caller does not
 * receive a partly valid Settings.
 */
#include "frame/context/Settings.h"

#include "platform/codec/FileContents.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/debug/Log.h"

namespace frame::context {

namespace {

constexpr std::string_view MODULE = "settings";

bool isLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool isBase64(char c) {
    // The cast is needed because passing a negative char to isalnum is undefined behaviour.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '/' || c == '=';
}

// True for an empty text, which is why the requirements test the size as well.
bool allOf(const std::string& text, bool (*test)(char)) {
    for (char c : text) {
        if (!test(c)) {
            return false;
        }
    }
    return true;
}

bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// What a required setting must look like; a message names the key, never
// the value.
struct Requirement {
    // valid is a plain function pointer, so its lambdas cannot capture; shape completes the logged
    // sentence "setting ... must be ...".
    std::string_view key;
    bool (*valid)(const std::string& value);
    std::string_view shape;
};

const std::vector<Requirement>& requirements() {
    static const std::vector<Requirement> list{
        {Settings::SECRET_KEY,
         [](const std::string& v) { return v.size() == 32 && allOf(v, isLowerHex); },
         "32 lower-case hexadecimal digits"},
        {Settings::ANDROID_PUBLIC_KEY,
         [](const std::string& v) { return v.size() == 392 && allOf(v, isBase64); },
         "392 characters of Base64"},
        {Settings::APPLE_APP_ID,
         [](const std::string& v) { return !v.empty() && v.size() <= 20 && allOf(v, isDigitChar); },
         "a numeric store identifier"},
    };
    return list;
}

}  // namespace

std::string Settings::environmentName(std::string_view key) {
    std::string snake;
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        // An underscore goes only between a lower-case letter and a capital: "serverURL" becomes
        // SERVER_URL, then GAME_SERVER_URL. A name such as "gameId" becomes GAME_ID and gets no
        // second prefix.
        if (upper && i > 0 && std::islower(static_cast<unsigned char>(key[i - 1])) != 0) {
            snake += '_';
        }
        snake += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return snake.starts_with("GAME_") ? snake : "GAME_" + snake;
}

Settings::EnvironmentLookup Settings::processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        // Copied, since the buffer behind getenv may change later. A variable that is set but
        // empty is returned as an empty string, not as missing.
        return std::string(value);
    };
}

Settings::EnvironmentLookup Settings::noEnvironment() {
    return [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
}

std::optional<Settings> Settings::loadFile(const std::filesystem::path& path,
                                           const EnvironmentLookup& environment) {
    const platform::codec::FileContents file =
        platform::codec::FileContents::read(path, MAX_FILE_BYTES);
    // Tested before the general failure so that the log tells an oversized file from an unreadable
    // one.
    if (file.status == platform::codec::FileContents::Status::TooLarge) {
        platform::debug::Log::error(MODULE, "the settings file is too large: " + path.string());
        return std::nullopt;
    }
    if (!file.ok()) {
        platform::debug::Log::error(MODULE, "cannot read the settings file " + path.string());
        return std::nullopt;
    }
    return fromText(file.bytes, environment);
}

std::optional<Settings> Settings::fromText(std::string_view text,
                                           const EnvironmentLookup& environment) {
    // Repeats the limit for callers that pass text directly instead of going through loadFile.
    if (text.size() > MAX_FILE_BYTES) {
        platform::debug::Log::error(MODULE, "the settings text is too large");
        return std::nullopt;
    }
    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (object.is_discarded()) {
        platform::debug::Log::error(MODULE, "the settings are not valid JSON");
        return std::nullopt;
    }
    return fromJson(object, environment);
}

std::optional<Settings> Settings::fromJson(const nlohmann::json& object,
                                           const EnvironmentLookup& environment) {
    if (!object.is_object()) {
        platform::debug::Log::error(MODULE, "the settings are not a JSON object");
        return std::nullopt;
    }
    Settings settings;
    for (const auto& [key, value] : object.items()) {
        // A bad entry is skipped rather than fatal, but a required key skipped here is reported as
        // missing below unless the environment supplies it.
        if (!value.is_string() || value.get_ref<const std::string&>().size() > MAX_VALUE_LENGTH) {
            platform::debug::Log::warn(MODULE, "ignored setting " + key + ": not a short text");
            continue;
        }
        settings.values_[key] = value.get<std::string>();
    }
    // The names are collected first because the override loop inserts into values_, which must not
    // happen while iterating over it.
    std::vector<std::string> keys;
    for (const auto& [key, value] : settings.values_) {
        keys.push_back(key);
    }
    // Added so the environment can supply these keys even when the JSON lacks them; any other key
    // can be overridden only if it was accepted above. A duplicate merely repeats the same lookup.
    for (const Requirement& requirement : requirements()) {
        keys.emplace_back(requirement.key);
    }
    keys.emplace_back(GAME_SERVER_SALT);
    for (const std::string& key : keys) {
        // The lookup must hold a callable, as an empty std::function would throw here;
        // noEnvironment() serves when no overrides are wanted.
        if (std::optional<std::string> overridden = environment(environmentName(key))) {
            // An override that is too long is ignored without a message and the JSON value stays.
            if (overridden->size() <= MAX_VALUE_LENGTH) {
                settings.values_[key] = *overridden;
            }
        }
    }
    // Checked after the overrides, so environment values must meet the same shapes and can replace
    // a malformed JSON value. Checking stops at the first failure. GAME_SERVER_SALT is not among
    // the requirements, so it may be absent.
    for (const Requirement& requirement : requirements()) {
        auto found = settings.values_.find(std::string(requirement.key));
        if (found == settings.values_.end()) {
            platform::debug::Log::error(MODULE, "missing setting " + std::string(requirement.key));
            return std::nullopt;
        }
        if (!requirement.valid(found->second)) {
            platform::debug::Log::error(MODULE, "setting " + std::string(requirement.key) +
                                                    " must be " + std::string(requirement.shape));
            return std::nullopt;
        }
    }
    return settings;
}

// Returns a copy, so the result stays valid after the Settings object is gone.
std::optional<std::string> Settings::get(std::string_view key) const {
    auto found = values_.find(std::string(key));
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace frame::context
