/*
 * Polls for the lobby with a chain of one-shot timers that share a single handle, each callback
 * guarded by an owner token, so that destroying the object ends the chain.
 */
#include "online/commands/LobbyWait.h"

#include "platform/runtime/TimerQueue.h"

namespace online::commands {

LobbyWait::LobbyWait(platform::runtime::TimerQueue& timers, Steps steps)
    : timers_(timers), steps_(std::move(steps)) {
    const platform::mvc::OwnerToken::Watch token = token_.watch();
    timer_ = timers_.callLater(FIRST_TEST_MS, [this, token] {
        if (token.alive()) {
            test();
        }
    });
}

LobbyWait::~LobbyWait() = default;

// With the lobby found by the second test, at 3500 ms, reached runs at once and hideLoader at 4500
// ms. A missing lobbyComplete counts as not reached, so the tests go on.
void LobbyWait::test() {
    timer_.release();
    const platform::mvc::OwnerToken::Watch token = token_.watch();
    if (!steps_.lobbyComplete || !steps_.lobbyComplete()) {
        timer_ = timers_.callLater(TEST_INTERVAL_MS, [this, token] {
            if (token.alive()) {
                test();
            }
        });
        return;
    }
    // Armed before the completion runs, which may end this wait's owner.
    timer_ = timers_.callLater(LOADER_DELAY_MS, [this, token] {
        if (token.alive()) {
            timer_.release();
            // A copy: the call may destroy this wait.
            if (auto hide = steps_.hideLoader) {
                hide();
            }
        }
    });
    // Called through a copy, since the call may destroy this wait and steps_ with it.
    if (auto reached = steps_.reached) {
        reached();
    }
}

}  // namespace online::commands
