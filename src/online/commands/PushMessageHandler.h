// What the live connection command does with the extension messages that the
// server pushes on its own (and with the replies of the same names):
// "levelUp", "rematchCancelled", "registerChallenge", "notifyFriends",
// "saloonChanged", "cancelGame" and "score". Every other name is left to the
// commands waiting for it. A message of a handled name whose fields are not
// of the expected kind is logged and dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/bind/Subscription.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/OwnerToken.h"

namespace frame::models {
class GameModel;
}

namespace online::commands {

class PushMessageHandler {
public:
    static constexpr double CANCEL_DELAY_SECONDS = 1.0;

    // Runs a call once after the delay; the handle's reset cancels it.
    using Delay =
        std::function<platform::bind::Subscription(double seconds, std::function<void()> call)>;
    // The lobby panel that follows a cancelled game's teardown; nothing when empty.
    using LobbyOpener = std::function<std::shared_ptr<platform::mvc::Event>()>;

    PushMessageHandler(platform::mvc::EventDispatcher& serverEvents,
                       platform::mvc::EventDispatcher& core, frame::models::GameModel& model,
                       Delay delay, LobbyOpener lobby);

    bool cancelPending() const { return cancelTimer_.active(); }

private:
    void onMessage(const nlohmann::json& message);
    void onLevelUp(const nlohmann::json& data);
    void onSaloonChanged(const nlohmann::json& data);
    void onCancelGame();
    void tearDownCancelledGame();
    void onScore(const nlohmann::json& data);

    platform::mvc::EventDispatcher& core_;
    frame::models::GameModel& model_;
    Delay delay_;
    LobbyOpener lobby_;
    platform::bind::Subscription cancelTimer_;
    platform::bind::Subscription subscription_;
    // The listener and the delayed teardown hold this weakly: a dispatch that
    // began before the handler went does not reach it.
    platform::mvc::OwnerToken token_;
};

}  // namespace online::commands
