/*
 * Decides in one pass which hint and which single pop-up a lobby visit gets. wantsOverlay only
 * reads the flags while run changes them, so wantsOverlay has to be asked first. run handles the
 * hints, then works out which modes are cooling down, and returns after the cross-promotion so
 * that the newcomer offer cannot follow it in the same pass. The armed flag and the listener are
 * static and outlive the lobby that set them; resetStatics clears both.
 */
#include "screens/lobby/intro/LobbyIntro.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/loading/LoadController.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "platform/tween/TweenEngine.h"
#include "services/stats/Funnel.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::intro {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;

namespace {
// The listener hears only the first tournament start after it was armed.
bool armed = false;
}  // namespace

platform::bind::Subscription& LobbyIntro::tournamentListener() {
    static platform::bind::Subscription listener;
    return listener;
}

void LobbyIntro::resetStatics() {
    armed = false;
    tournamentListener() = {};
}

// Outside a first run the answer is no, even with the bonus hint due. In a first run it is no only
// when the tutorial is completed and no bonus hint is waiting.
bool LobbyIntro::wantsOverlay(const frame::models::GameModel& model, const HintFlags& flags) {
    const auto& params = model.launchParams.get();
    return params && params->firstRun && (flags.showBonusTutorial || !flags.tutorialCompleted);
}

void LobbyIntro::run(frame::models::GameModel& model, platform::mvc::EventDispatcher& core,
                     HintFlags flags, LobbyTutorSteps* steps, IntroHooks hooks,
                     platform::tween::Owner& lobbyOwner) {
    const auto params = model.launchParams.get();
    if (!params) {
        return;
    }
    // 1. The hints of a first run.
    if (params->firstRun && !flags.tutorialCompleted) {
        // Both flags change here at once, so the next run takes the else branch and gives the
        // bonus hint even if no tournament was started in between.
        flags.tutorialCompleted = true;
        flags.showBonusTutorial = true;
        if (steps != nullptr) {
            steps->tournamentStep();
        }
        // flags is a copy, but its members are references, so this is the address of the caller's
        // own bool and can be used after run has returned.
        bool* showBonus = &flags.showBonusTutorial;
        armed = true;
        tournamentListener() =
            core.listen(WorldEvent::START_TOURNAMENT, [showBonus](platform::mvc::Event&) {
                if (!armed) {
                    return;
                }
                // Disarmed first, because the subscription stays in place until the delayed call:
                // a second start before that is ignored. It also keeps the listener silent when
                // there is no tween engine to end it.
                armed = false;
                services::stats::Funnel::record(TOURNEY_STEP);
                *showBonus = true;
                // Ends the listener once this dispatch is over.
                if (auto* tweens = ui::gpu::UiContext::services().tweens) {
                    // Clearing the subscription right here could destroy the lambda that is still
                    // running, so it waits for a later call.
                    tweens->delayedCallFrames(0, [] { tournamentListener() = {}; });
                }
            });
    } else if (flags.showBonusTutorial) {
        flags.showBonusTutorial = false;
        if (steps != nullptr) {
            steps->bonusStep([steps] { steps->hideSteps(); });
        }
    }

    // 2. What the modes allow now.
    bool versusOpen = true;
    // Both modes count as open when the saloon or the player is missing, so absent data does not
    // bring up the cross-promotion.
    bool tournamentOpen = true;
    const auto saloon = model.currentSaloon.get();
    const auto player = model.player.get();
    if (saloon && player) {
        const std::int64_t now = model.currentServerTime.get();
        versusOpen =
            player->gameEnabled(saloon->versusTimerId.get(), now, saloon->versusCooldown.get());
        tournamentOpen = player->gameEnabled(saloon->tournament4TimerId.get(), now,
                                             saloon->tournament4Cooldown.get());
    }
    const bool firstSocialLogin =
        frame::loading::LoadController::ENTER_AS_GUEST && hooks.isFBConnected();

    // 3. The cross-promotion, or 4. the newcomer offer.
    if ((!versusOpen && !tournamentOpen) || firstSocialLogin) {
        // Cleared so that the next lobby does not take this login for the first one again.
        if (firstSocialLogin) {
            frame::loading::LoadController::ENTER_AS_GUEST = false;
        }
        hooks.showPromoPanel();
        return;
    }
    if (!params->isBuyer && params->introPackageOn && !params->firstRun && params->isBonus) {
        auto* tweens = ui::gpu::UiContext::services().tweens;
        if (tweens == nullptr) {
            return;
        }
        platform::mvc::EventDispatcher* dispatcher = &core;
        frame::models::GameModel* game = &model;
        tweens->delayedCall(OFFER_DELAY,
                            [dispatcher, game, hooks] {
                                // Read again after the delay, since the launch parameters may have
                                // been replaced or cleared meanwhile.
                                const auto launch = game->launchParams.get();
                                if (!hooks.lobbyUp() || !launch) {
                                    return;  // the offer stays due for the next lobby
                                }
                                // The offer is used up only here, just before it opens, and not
                                // when it was scheduled.
                                launch->isBonus = false;
                                frame::core::events::PanelRequest sale;
                                sale.descriptor = {{"panel", "SalePanel"}};
                                if (auto point = hooks.saleButtonPosition()) {
                                    sale.argument = *point;
                                }
                                UIEvent open(UIEvent::ADD_PANEL, std::move(sale));
                                dispatcher->dispatchEvent(open);
                            },
                            {&lobbyOwner});
    }
}

}  // namespace screens::lobby::intro
