// The world start, run on WorldEvent.INIT after the account has loaded the
// player (and again after every recovery and account switch): the launch
// parameters from the init reply (when the game model has none), the traffic
// log's identity, a new player record, the language, the values of the
// packaged "assets/config.xml" (read and decoded once per run), and then
// WorldEvent.INIT_CONNECTION and WorldEvent.LOAD_SOUNDS.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/commands/AbstractWorldEngineCommand.h"

namespace platform::runtime {
class TimerQueue;
}
namespace online::session {
struct SessionHooks;
}

namespace online::commands {

class ConnectionLostDisplay;

class InitCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    static constexpr const char* CONFIG_PATH = "assets/config.xml";
    // The packaged configuration is a few hundred bytes; a larger file is not it.
    static constexpr std::size_t MAX_CONFIG_BYTES = 64 * 1024;

    // The load controller's setter: keeps a new launch-parameter object made
    // of the reply's keys that the game uses, the user id of the account at
    // this moment as fbid, and the fixed values of the build.
    static void setLaunchParams(const nlohmann::json& initReply, const std::string& userId);
    // Null until the first reply.
    static const nlohmann::json& launchParams();
    // The decoded configuration, once read.
    static const std::optional<nlohmann::json>& config();
    // Forgets the launch parameters and the configuration (for tests).
    static void resetStatics();

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

private:
    void buildLaunchParams();
    void chooseLanguage();
    void onDictionaryLoaded();
    void applyConfig(const nlohmann::json& config);
    void configUnavailable(const std::string& reason);

    platform::runtime::TimerQueue* timers_ = nullptr;         // not owned
    const session::SessionHooks* hooks_ = nullptr;            // not owned
    ConnectionLostDisplay* connectionLostDisplay_ = nullptr;  // not owned
    bool configStepStarted_ = false;
};

}  // namespace online::commands
