// CHALLENGE_REGISTERED, on both devices: the server's "registerChallenge"
// opens the challenger's waiting panel or the friend's request panel (or
// refuses at once when the challenger is no playing friend or a game is
// running), then hears every server message until the first "startGame",
// "refusedChallenge" or "cancelledChallenge" ends the challenge. One
// challenge is followed at a time for each game model: a newer registration
// ends the older wait, so a closing message that never comes leaves no
// listener behind for long.
#pragma once

#include <map>
#include <memory>

#include "frame/core/commands/AbstractWorldEngineCommand.h"
#include "online/challenge/ChallengeOffer.h"
#include "online/match/MatchStarter.h"
#include "platform/bind/Subscription.h"

namespace online::challenge {

class ChallengeRegisteredCommand : public frame::core::commands::AbstractWorldEngineCommand {
public:
    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

    bool listening() const { return subscription_.active(); }
    // Ends the wait of every challenge being followed; for teardown and tests.
    static void stopCurrent();

private:
    void onMessage(const nlohmann::json& message);
    void stop();
    using Followed =
        std::map<const frame::models::GameModel*, std::weak_ptr<ChallengeRegisteredCommand>>;
    static Followed& followed();

    online::match::MatchStarter starter_;
    ChallengeOffer offer_;
    bool initiator_ = false;
    platform::bind::Subscription subscription_;
};

}  // namespace online::challenge
