/*
 * Runs a challenge popup against a time limit. setPanel builds the view and starts a chain of
 * one-shot delayed calls; each tick works out the time left, shows it and either schedules the
 * next or calls end(). The subclass supplies the buttons, the reaction to keys and, in onEnd, what
 * a refusal or time-out does. closed_ is the shared guard: end(), close() and removal all set it,
 * and after that no tick runs its course and no second ending happens.
 */
#include "screens/lobby/challenge/TimedChallengePanel.h"

#include <cmath>

#include "frame/sound/ExternalSoundEvent.h"
#include "frame/vos/PlayerVO.h"
#include "platform/mvc/Injector.h"
#include "platform/runtime/Clock.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::challenge {

using ui::gpu::TextContent;
using ui::gpu::UiContext;

namespace {

std::int64_t nowMs() {
    const platform::runtime::Clock* clock = UiContext::services().clock;
    return clock != nullptr ? clock->nowMs() : 0;
}

}  // namespace

// The time limit counts from construction, not from when the panel is shown, so time spent waiting
// to be displayed is already used up.
TimedChallengePanel::TimedChallengePanel(frame::vos::UserPtr other, frame::vos::SaloonPtr saloon,
                                         const char* messageKey)
    : other_(std::move(other)), saloon_(std::move(saloon)), constructedAt_(nowMs()) {
    isAlwaysOnTop = true;
    isCascadeAllowed = true;
    drawBackground = true;
    messageKey_ = messageKey;
}

void TimedChallengePanel::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

// "userName" is the other player and "name" the local one, both shortened by firstName. The
// saloon's id serves as the text key of the city's name.
std::map<std::string, std::string> TimedChallengePanel::textParams() const {
    std::string player;
    if (gameModel_ != nullptr && gameModel_->player.get()) {
        player = firstName(gameModel_->player.get()->username.get());
    }
    const std::string city = saloon_ ? saloon_->id.get() : std::string();
    return {{"userName", other_ ? firstName(other_->username.get()) : std::string()},
            {"city", TextContent::ofKey(city).resolve()},
            {"name", player}};
}

// Needs inject() to have run, since the texts and the first avatar come from the game model.
void TimedChallengePanel::setPanel() {
    const auto params = textParams();
    view_ = ui::gpu::GpuAbstractView::make<GpuChallengeView>(
        "challenge", TextContent::ofKey("challenge_request_title", params),
        TextContent::ofKey(messageKey_, params));
    gpuView->contClip().addChild(view_);
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto handler = [weak](const std::string& key) {
        if (auto alive = std::static_pointer_cast<TimedChallengePanel>(weak.lock())) {
            alive->onPress(key);
        }
    };
    // The order decides the sides: the local player goes left and the other right. If only one is
    // known, that avatar is centred.
    std::vector<AvatarEntry> entries;
    if (gameModel_ != nullptr && gameModel_->player.get()) {
        entries.push_back({avatarRecord(*gameModel_->player.get()), "player_right"});
    }
    if (other_) {
        entries.push_back({avatarRecord(*other_), "opp_left"});
    }
    // The avatars and the message stand between the header and the body;
    // the countdown and the stake fill the body, the buttons come under it.
    const platform::gpu::Rectangle body = view_->bodyBounds();
    // Offsets are taken from the drawn body's top: with the body at y 300, the avatars stand at
    // 95, the message at 220 and the countdown at 312.
    const float avatarY = body.y - 205;
    view_->initAvatars(entries, platform::gpu::Point{0, avatarY});
    view_->addCentred("PanelVS0000", avatarY + 10);
    view_->updateMessageSize({0, body.y - 80, 0, 70});
    view_->initCountdown(0xFFFF00, {body.x + body.width / 2 - 50, body.y + 12});
    view_->initStake(saloon_ ? saloon_->versusNoCooldownCoinsCost.get() : 0,
                     body.y + body.height - 52);
    addButtons(handler);
    gpuView->setCloseBtn(*view_, view_->getCloseBtnCrd(), handler);
    view_->updateCountdown(LIMIT_SECONDS, LIMIT_SECONDS);
    scheduleTick();
}

void TimedChallengePanel::scheduleTick() {
    auto* tweens = UiContext::services().tweens;
    if (tweens == nullptr || closed_) {
        return;
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    // Each call fires once, and tick() asks for the next, so setting closed_ is enough to break
    // the chain. The weak pointer lets a pending call outlive the panel harmlessly.
    tick_ = tweens->delayedCall(
        TICK_SECONDS,
        [weak] {
            if (auto alive = std::static_pointer_cast<TimedChallengePanel>(weak.lock())) {
                alive->tick();
            }
        },
        {&owner()});
}

void TimedChallengePanel::tick() {
    if (closed_) {
        return;
    }
    // Measured from the clock rather than by counting ticks, so late ticks do not stretch the
    // limit.
    const double elapsed = static_cast<double>(nowMs() - constructedAt_) / 1000.0;
    // Truncation drops the started second: with a limit of 60, 0.5 s elapsed shows 59, and 59.1 s
    // elapsed gives 0 and ends the challenge.
    remaining_ = static_cast<int>(std::trunc(LIMIT_SECONDS - elapsed));
    view_->updateCountdown(std::max(remaining_, 0), LIMIT_SECONDS);
    if (remaining_ <= 0) {
        end();
        return;
    }
    scheduleTick();
}

void TimedChallengePanel::end() {
    if (closed_) {
        return;
    }
    // Set before onEnd(), whose events may lead back here or to close(); those calls then return
    // at once.
    closed_ = true;
    tick_.cancel();
    // Keeps the panel alive until requestRemoval returns, even if a listener reached from onEnd()
    // drops the last other reference.
    auto self = shared_from_this();
    onEnd();
    requestRemoval({pname()});
}

// Closes without onEnd(), for a subclass that has already given its own answer.
void TimedChallengePanel::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    tick_.cancel();
    requestRemoval({pname()});
}

void TimedChallengePanel::playSound(const char* name) {
    if (dispatcher != nullptr) {
        dispatcher->dispatchEvent(frame::sound::ExternalSoundEvent(
            frame::sound::ExternalSoundEvent::PLAY_SOUND, std::string(name)));
    }
}

void TimedChallengePanel::onRemovedFromStage() {
    // Covers a removal that went through neither end() nor close(): the countdown stops, and
    // onEnd() is not called from here.
    closed_ = true;
    tick_.cancel();
    // The view exists only once setPanel has run, so a panel removed earlier has none to destroy.
    if (view_) {
        view_->destroy();
    }
    gameModel_ = nullptr;
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby::challenge
