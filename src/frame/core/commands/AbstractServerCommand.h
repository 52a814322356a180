// Base of every lobby request to the game server: send the request named by
// command() with getParams(), wait for the first message of the same name,
// then handleResult() on code "ok" or handleError() otherwise. Replies are
// matched by name alone, so a push of that name completes the wait too, and
// every command waiting on one name takes the same message. There is no
// time-out: a command waits until its message comes or cancel().
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "frame/core/commands/ServerTransport.h"
#include "platform/bind/Subscription.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/mvc/OwnerToken.h"

namespace frame::core::commands {

class AbstractServerCommand : public AbstractWorldEngineCommand {
public:
    static constexpr const char* SUCCESS = "ok";

    void execute(platform::mvc::Event& event) override;
    // Stops waiting; nothing more is sent and no continuation runs.
    virtual void cancel();
    bool isWaiting() const { return subscription_.active(); }

protected:
    virtual std::string command() const = 0;
    // The event's data when it is a truthy JSON value, otherwise an empty object.
    virtual nlohmann::json getParams(platform::mvc::Event& event);
    virtual void sendMessage(platform::mvc::Event& event);
    virtual void handleResult(const nlohmann::json& reply) { (void)reply; }
    // Raises the "err_title" alert with the reply's data as its message.
    virtual void handleError(const nlohmann::json& reply);
    // Sees every DATA message while waiting; ends the wait on its own name.
    virtual void onData(platform::mvc::Event& message);

    // The event being handled; the base keeps a copy because the dispatch
    // that carried it is over when the reply comes.
    std::optional<platform::mvc::Event> worldEvent;
    platform::mvc::Callback eventCallback = [] {};

private:
    void stopWaiting();

    // A command owned by a shared_ptr is kept alive by its listener while it
    // waits, so it lives as long as the wrapper's listener table at most. The
    // listener reaches the command only through the token, so a command its
    // owner destroyed meanwhile is never called.
    platform::bind::Subscription subscription_;
    platform::mvc::OwnerToken token_;
};

}  // namespace frame::core::commands
