// Replays the last head-to-head opponent: "rematch" with the rematch
// record; its answer names a virtual opponent's identity (a JSON text) or
// is empty for a human. The command then hears every server message until
// "startGame" starts the game, or "cancelRematch" or "rematchCancelled" ends
// the wait without one.
#pragma once

#include <optional>

#include "frame/core/commands/AbstractServerCommand.h"
#include "online/match/MatchStarter.h"
#include "platform/bind/Subscription.h"

namespace online::match {

class RematchCommand : public frame::core::commands::AbstractServerCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    bool isListening() const { return listening_.active(); }

protected:
    std::string command() const override { return "rematch"; }
    void handleResult(const nlohmann::json& reply) override;

private:
    struct Identity {
        std::string name;
        std::string photo;
        std::string flag;
    };
    void onMessage(const nlohmann::json& message);
    // The balances and fields both kinds of rematch set.
    void payAndPrepare();
    void startHuman(const MatchRecord& record);
    void startVirtual(const Identity& identity);
    bool lastGameWon() const;

    MatchStarter starter_;
    std::optional<Identity> identity_;
    platform::bind::Subscription listening_;
};

}  // namespace online::match
