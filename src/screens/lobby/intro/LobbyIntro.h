// What the lobby decides when it is built and at its intro step: the
// first-run tournament hint, the bonus hint of the next visit, and the one
// pop-up it opens by itself, the cross-promotion (both modes cooling down,
// or the first social login after guest play) or, 1000 ms later, the
// newcomer offer (no buyer, the offer on, not a first run, still due).
#pragma once

#include <functional>
#include <optional>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Point.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/tween/Owner.h"
#include "screens/lobby/intro/LobbyTutorSteps.h"

namespace screens::lobby::intro {

// The lobby's first-run hint flags, kept for the process.
struct HintFlags {
    bool& tutorialCompleted;
    bool& showBonusTutorial;
};

struct IntroHooks {
    // Requests the cross-promotion popup (retried by the lobby until its data is ready).
    std::function<void()> showPromoPanel;
    // Whether the lobby that ran the intro is still up.
    std::function<bool()> lobbyUp;
    // The sale button's global position, the offer's start point.
    std::function<std::optional<platform::gpu::Point>()> saleButtonPosition;
    // Whether the player is connected to the social network now.
    std::function<bool()> isFBConnected;
};

class LobbyIntro {
public:
    static constexpr double OFFER_DELAY = 1.0;
    static constexpr const char* TOURNEY_STEP = "tutorial_tourney";

    // The construction hook: whether the lobby should create the tutorial overlay.
    static bool wantsOverlay(const frame::models::GameModel& model, const HintFlags& flags);

    // The intro hook. steps is the lobby's overlay, or none.
    static void run(frame::models::GameModel& model, platform::mvc::EventDispatcher& core,
                    HintFlags flags, LobbyTutorSteps* steps, IntroHooks hooks,
                    platform::tween::Owner& lobbyOwner);

    // Ends the tournament-start listener (tests, account reset).
    static void resetStatics();

private:
    static platform::bind::Subscription& tournamentListener();
};

}  // namespace screens::lobby::intro
