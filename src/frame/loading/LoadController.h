// The start-up loading chain: the packaged configuration into the settings,
// the stored user and the social-login extension, the login choice handed to
// the main class, the automatic login of a still-authenticated player, and
// the init call of the web API whose reply becomes the launch parameters.
// A failed init call falls back to the stored password and locale; when no
// reply has been applied in this run the player is told and may retry,
// instead of starting online play without game servers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/vos/LaunchParams.h"
#include "platform/bind/Subscription.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/runtime/TimerQueue.h"

namespace frame::storage {
class StorageManager;
}
namespace services::account {
class UserModel;
}
namespace services::web {
class CallsMap;
}

namespace frame::loading {

struct LoadControllerSetup {
    // The packaged "assets/config.json".
    std::filesystem::path configPath = "config/config.json";
    // Overrides apiPath of the packaged file when it gives a value (the run
    // command points the game at its local servers); empty: GAME_API_PATH
    // of the environment.
    std::function<std::optional<std::string>()> apiPathOverride;

    // All must outlive the controller.
    platform::mvc::EventDispatcher* dispatcher = nullptr;
    storage::StorageManager* storage = nullptr;
    services::account::UserModel* user = nullptr;
    services::web::CallsMap* calls = nullptr;
    platform::runtime::TimerQueue* timers = nullptr;

    // InitCommand's launch-parameter setter: the whole reply, first of all.
    std::function<void(const nlohmann::json& reply)> launchParamsSetter;
    // The cross-promotion fetch, 2000 ms after each reply.
    std::function<void()> loadCrossPromotion;
    // An init call failed before any reply was applied in this run; the
    // main class tells the player, who may retry (retryInit).
    std::function<void()> initUnavailable;
    // Context::isFBConnected; without it, a non-empty account token.
    std::function<bool()> isFBConnected;
};

class LoadController {
public:
    static constexpr std::int64_t AUTO_LOGIN_DELAY_MS = 1500;
    static constexpr std::int64_t CROSS_PROMOTION_DELAY_MS = 2000;
    static constexpr std::size_t MAX_CONFIG_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_REPLY_BYTES = 256 * 1024;
    static constexpr std::size_t MAX_GAME_SERVERS = 32;

    static inline std::string ASSET_PATH = "assets/";
    static inline std::string ASSET_DATA_REV = "-1";
    static inline bool ENTER_AS_GUEST = false;

    explicit LoadController(LoadControllerSetup setup);
    ~LoadController();
    LoadController(const LoadController&) = delete;
    LoadController& operator=(const LoadController&) = delete;

    // The main class's login choice; called at most once, then forgotten.
    void setInitFinish(std::function<void()> callback) { initFinish_ = std::move(callback); }

    void initLoadingChain();
    void initMobileGame();
    void loadInitEndpoint();
    void loadInitEndpointGuest();
    // Runs the last init call again (after initUnavailable).
    void retryInit();

    void loadFBData();
    void clearFBData() { fbDataLoaded_ = false; }
    bool FBDataLoaded() const { return fbDataLoaded_; }
    bool gameDataLoaded() const { return false; }

    // The launch parameters of the latest applied reply; null before one.
    const std::shared_ptr<vos::LaunchParams>& launchParams() const { return launchParams_; }

    // The statics back to their built-in values; for tests.
    static void resetStatics();

private:
    enum class InitKind { None, Social, Guest };

    void applyConfig();
    void onInitEndpointGuest(const std::string& reply);
    void onInitEndpoint(const std::string& reply);
    void applyReply(const nlohmann::json& reply);
    void onInitEndpointDisk();
    // The remoting gateway (one of gameServers) and its call header's credentials.
    void applyRemotingSettings(const std::vector<std::string>& gameServers);
    void announceUser();
    void runInitFinish();
    bool isFBConnected() const;
    std::function<void(const std::string&)> guarded(
        void (LoadController::*handler)(const std::string&));
    std::function<void()> guarded(void (LoadController::*handler)());

    LoadControllerSetup setup_;
    std::function<void()> initFinish_;
    InitKind lastInit_ = InitKind::None;
    bool fbDataLoaded_ = false;
    std::shared_ptr<vos::LaunchParams> launchParams_;
    platform::bind::Subscription autoLogin_;
    platform::bind::Subscription crossPromotion_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace frame::loading
