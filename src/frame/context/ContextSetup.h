// Everything the main class (or a test) hands to Context when it builds it:
// where the settings come from, where the local store lives, the factories
// of the framework singletons and the device probes behind the predicates.
// An empty factory leaves its singleton out; an empty probe gives the
// documented default.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/context/ContextSingletons.h"
#include "frame/context/Settings.h"
#include "frame/core/vos/DeviceInfoVO.h"

namespace frame::context {

// The full-screen size of the display in pixels and its dots per inch.
struct ScreenInfo {
    double widthPixels = 0;
    double heightPixels = 0;
    double dpi = 0;
};

// What the call queue is given: the active user's record in the local store,
// the store's flush, and whether the queue must stay idle (unidentified user
// or no network).
struct ServerQueueHooks {
    std::function<nlohmann::json&()> userData;
    std::function<void()> flush;
    std::function<bool()> disabled;
};

struct ContextSetup {
    // The settings file; ignored when settingsJson is given.
    std::filesystem::path settingsPath = "config/settings.json";
    std::optional<nlohmann::json> settingsJson;
    Settings::EnvironmentLookup environment = Settings::processEnvironment();

    // Where the local store's files live; empty keeps it in memory.
    std::filesystem::path dataDirectory;

    // Without this factory the local store is opened on
    // SetupMap::STORAGE_NAME below dataDirectory.
    std::function<std::shared_ptr<storage::StorageManager>()> storageManager;
    std::function<std::shared_ptr<locale::LangManager>()> langManager;
    std::function<std::shared_ptr<services::remoting::ServerQueue>(ServerQueueHooks)> serverQueue;
    std::function<std::shared_ptr<loading::LoadController>()> loadController;
    std::function<std::shared_ptr<services::account::UserModel>()> userModel;
    std::function<std::shared_ptr<services::store::ProductsModel>()> productsModel;
    std::function<std::shared_ptr<services::web::CallsMap>()> callsMap;

    // Runs the load controller's loading chain once everything is built.
    std::function<void()> startLoadingChain;

    // Whether the network is reachable now; without it the app counts as
    // online.
    std::function<bool()> reachability;
    // The account's user id and access token; without them the local store's
    // active user and stored token stand in.
    std::function<std::string()> accountUserId;
    std::function<std::optional<std::string>()> accountAccessToken;
    // Screen size and density; without it the device is not a phone.
    std::function<std::optional<ScreenInfo>()> screen;
    // The device-information extension; without it nothing is known.
    std::function<std::optional<core::vos::DeviceInfoVO>()> deviceInfo;
};

}  // namespace frame::context
