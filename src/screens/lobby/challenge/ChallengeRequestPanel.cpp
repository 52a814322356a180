/*
 * Turns the answer to an incoming challenge into a CHALLENGE_SEND_DECISION event. The base panel's
 * setPanel calls addButtons and routes each pressed key to onPress, which starts either the accept
 * chain or end(). Accepting goes from accept() to checkCooldown() to acceptNow(), and each of the
 * first two can stop to open another panel whose callbacks resume the chain later. The closed
 * state ties this together: once the panel is closed, a late callback does nothing.
 */
#include "screens/lobby/challenge/ChallengeRequestPanel.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/vos/PlayerVO.h"
#include "ui/panels/AlertPanel.h"

namespace screens::lobby::challenge {

using frame::core::events::PanelRequest;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using ui::gpu::TextContent;

ChallengeRequestPanel::ChallengeRequestPanel(frame::vos::UserPtr challenger,
                                             frame::vos::SaloonPtr saloon)
    : TimedChallengePanel(std::move(challenger), std::move(saloon), "challenge_request_body") {}

void ChallengeRequestPanel::addButtons(ui::controls::KeyCallback handler) {
    view()->initButtons({"refuse", "accept"}, std::move(handler), view()->buttonOffset());
}

// Every key except "accept" ends the request, so the close button needs no case of its own.
void ChallengeRequestPanel::onPress(const std::string& key) {
    if (key == "accept") {
        accept();
    } else {
        end();
    }
}

// The callbacks are handed to other panels and may outlive this one, so they hold a weak pointer
// and check it when called. weak_from_this needs the panel to be owned by a shared_ptr already, so
// this cannot be used in the constructor.
std::function<void()> ChallengeRequestPanel::whileOpen(void (ChallengeRequestPanel::*step)()) {
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    return [weak, step] {
        auto alive = std::static_pointer_cast<ChallengeRequestPanel>(weak.lock());
        if (alive && !alive->isClosed()) {
            ((*alive).*step)();
        }
    };
}

void ChallengeRequestPanel::accept() {
    frame::models::GameModel* model = gameModel();
    if (isClosed() || model == nullptr || dispatcher == nullptr) {
        return;
    }
    const std::int32_t stake = saloon() ? saloon()->versusNoCooldownCoinsCost.get() : 0;
    const std::int32_t coins = model->player.get() ? model->player.get()->coins.get() : 0;
    // A stake equal to the balance passes: 500 against 500 goes on to the cooldown, 501 against
    // 500 opens the alert.
    if (stake > coins) {
        platform::mvc::EventDispatcher* core = dispatcher;
        // Resuming at accept() compares the stake with the new balance, so too small a purchase
        // brings the alert back.
        std::function<void()> again = whileOpen(&ChallengeRequestPanel::accept);
        std::function<void()> refuse = whileOpen(&ChallengeRequestPanel::end);
        auto alert = std::make_shared<ui::panels::AlertPanel>(
            TextContent::ofKey("no_coins_title"), TextContent::ofKey("no_coins_body"), "buy_now",
            nullptr,
            [core, again, refuse] {
                PanelRequest shop;
                shop.descriptor = {{"panel", "PurchaseCoinsPanel"}};
                shop.buttonCallback = again;
                shop.closeCallback = refuse;
                core->dispatchEvent(UIEvent(UIEvent::ADD_PANEL, std::move(shop)));
            },
            "alert_challengeDenied");
        requestOpen(alert);
        return;
    }
    checkCooldown();
}

void ChallengeRequestPanel::checkCooldown() {
    frame::models::GameModel* model = gameModel();
    const frame::vos::PlayerPtr player = model->player.get();
    // Without a player or a saloon the cooldown test is skipped and the chain goes straight on.
    if (player && saloon() &&
        !player->gameEnabled(saloon()->versusTimerId.get(), model->currentServerTime.get(),
                             saloon()->versusCooldown.get())) {
        PanelRequest cooldown;
        cooldown.descriptor = {{"panel", "WaitOrUnlockPanel"}, {"pvp", true}};
        // Resumes at acceptNow(), past both checks, so neither the coins nor the cooldown is
        // tested again.
        cooldown.buttonCallback = whileOpen(&ChallengeRequestPanel::acceptNow);
        cooldown.closeCallback = whileOpen(&ChallengeRequestPanel::end);
        dispatcher->dispatchEvent(UIEvent(UIEvent::ADD_PANEL, std::move(cooldown)));
        return;
    }
    acceptNow();
}

void ChallengeRequestPanel::acceptNow() {
    if (isClosed() || dispatcher == nullptr) {
        return;
    }
    playSound("ChallengeAcceptedop3");
    dispatcher->dispatchEvent(WorldEvent(WorldEvent::CHALLENGE_SEND_DECISION, true));
    // The bonus cooldown popup gives way to the challenge.
    dispatcher->dispatchEvent(UIEvent::withNames(UIEvent::REMOVE_PANEL, {"WaitForUnlockPanel"}));
    // This must be close() and not end(), which would run onEnd() and send a refusal after the
    // acceptance.
    close();
}

void ChallengeRequestPanel::onEnd() {
    playSound("ChallengeDeniedop2");
    if (dispatcher != nullptr) {
        dispatcher->dispatchEvent(WorldEvent(WorldEvent::CHALLENGE_SEND_DECISION, false));
    }
}

}  // namespace screens::lobby::challenge
