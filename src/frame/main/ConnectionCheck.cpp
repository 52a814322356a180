/*
 * Draws a button with a status box under it and runs a check on a press. A press turns enabled_
 * off, starts a timer and calls setup_.check; finish(), reached from the timer or from the answer,
 * turns enabled_ on again and does nothing when no check is waiting. The state lives in status_
 * and enabled_, and refresh() copies it to the drawn parts.
 */
#include "frame/main/ConnectionCheck.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "platform/gpu/Button.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/TextField.h"
#include "platform/runtime/TimerQueue.h"

namespace frame::main {

ConnectionCheck::ConnectionCheck(ConnectionCheckSetup setup) : setup_(std::move(setup)) {
    build();
}

ConnectionCheck::~ConnectionCheck() {
    // Members destroyed after this body must not reach it through a callback.
    alive_.renew();
    // The host outlives this object, so the view is taken off it here; without a host there is
    // none.
    if (view_) {
        view_->removeFromParent(true);
    }
}

// A tool for developers: plain shapes and the system font, no art.
void ConnectionCheck::build() {
    // Without a host the drawn parts stay null, yet press() still works and status() still tells
    // the result.
    if (setup_.host == nullptr) {
        return;
    }
    view_ = platform::gpu::Container::create("checkConnection");
    view_->setPosition(X, Y);
    button_ = platform::gpu::Button::create(platform::gpu::Texture::fromColor(
        static_cast<int>(BUTTON_WIDTH), static_cast<int>(BUTTON_HEIGHT), 0xFFDDDDDD));
    platform::gpu::TextFormat label;
    label.fontName = "Verdana";
    label.size = 14;
    auto caption =
        platform::gpu::TextField::create(BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_LABEL, label);
    caption->setColor(0x000000);
    caption->setTouchable(false);
    button_->addChild(caption);
    platform::mvc::OwnerToken::Watch alive = alive_.watch();
    // The button is shared and may outlast this object; the watch turns a late press into nothing.
    button_->setOnTriggered([this, alive] {
        if (alive) {
            press();
        }
    });
    view_->addChild(button_);
    auto background = platform::gpu::Quad::create(BUTTON_WIDTH, STATUS_HEIGHT, 0xFFFFFF);
    background->setY(BUTTON_HEIGHT);
    background->setTouchable(false);
    view_->addChild(background);
    platform::gpu::TextFormat text;
    text.fontName = "Verdana";
    text.size = 10;
    statusField_ = platform::gpu::TextField::create(BUTTON_WIDTH, STATUS_HEIGHT, "", text);
    statusField_->setColor(0x000000);
    statusField_->setY(BUTTON_HEIGHT);
    statusField_->setHAlign(platform::gpu::HAlign::Left);
    statusField_->setVAlign(platform::gpu::VAlign::Top);
    statusField_->setWordWrap(true);
    statusField_->setAutoScale(false);
    statusField_->setTouchable(false);
    view_->addChild(statusField_);
    setup_.host->addChild(view_);
}

void ConnectionCheck::refresh() {
    if (statusField_) {
        statusField_->setText(status_);
    }
    if (button_) {
        button_->setEnabled(enabled_);
    }
}

void ConnectionCheck::press() {
    if (!enabled_) {
        return;
    }
    // An empty entry counts as no game server. The button stays enabled, so a press can be tried
    // again.
    if (!setup_.hasGameServer || !setup_.hasGameServer()) {
        status_ = "Not ready";
        refresh();
        return;
    }
    const bool connected = setup_.gameServerConnected && setup_.gameServerConnected();
    status_ = std::string("Socket is: ") + (connected ? "true" : "false") + "\n";
    // Must come before the check is raised: finish() returns at once while enabled_ is true, so an
    // answer given inside the call would be lost.
    enabled_ = false;
    timeout_ = setup_.timeoutSeconds ? setup_.timeoutSeconds() : 0;
    if (setup_.timers != nullptr) {
        // A time-out of 2.5 gives 2500 ms; zero, negative, infinite or not-a-number gives 1 ms, so
        // the wait still ends.
        const double ms = std::isfinite(timeout_) && timeout_ > 0 ? timeout_ * 1000 : 1;
        timer_ = setup_.timers->callLater(static_cast<std::int64_t>(ms), [this] { finish(false); });
    }
    refresh();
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
        // A stream prints 5.0 as "5", so the second status line reads "Disconnect: 5s";
        // std::to_string would give "5.000000".
        std::ostringstream text;
        text << timeout_;
        status_ += "Disconnect: " + text.str() + "s";
    }
    refresh();
}

}  // namespace frame::main
