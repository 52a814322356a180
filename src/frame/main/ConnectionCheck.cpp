#include "frame/main/ConnectionCheck.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "platform/runtime/TimerQueue.h"

namespace frame::main {

ConnectionCheck::ConnectionCheck(ConnectionCheckSetup setup) : setup_(std::move(setup)) {}

ConnectionCheck::~ConnectionCheck() {
    // Members destroyed after this body must not reach it through a callback.
    alive_.renew();
}

void ConnectionCheck::press() {
    if (!enabled_) {
        return;
    }
    if (!setup_.hasGameServer || !setup_.hasGameServer()) {
        status_ = "Not ready";
        return;
    }
    const bool connected = setup_.gameServerConnected && setup_.gameServerConnected();
    status_ = std::string("Socket is: ") + (connected ? "true" : "false") + "\n";
    enabled_ = false;
    timeout_ = setup_.timeoutSeconds ? setup_.timeoutSeconds() : 0;
    if (setup_.timers != nullptr) {
        const double ms = std::isfinite(timeout_) && timeout_ > 0 ? timeout_ * 1000 : 1;
        timer_ = setup_.timers->callLater(static_cast<std::int64_t>(ms), [this] { finish(false); });
    }
    if (setup_.check) {
        platform::mvc::OwnerToken::Watch alive = alive_.watch();
        setup_.check([this, alive] {
            if (alive) {
                finish(true);
            }
        });
    }
}

void ConnectionCheck::finish(bool answered) {
    if (enabled_) {
        return;
    }
    enabled_ = true;
    timer_.reset();
    if (answered) {
        status_ += "Connect";
    } else {
        std::ostringstream text;
        text << timeout_;
        status_ += "Disconnect: " + text.str() + "s";
    }
}

}  // namespace frame::main
