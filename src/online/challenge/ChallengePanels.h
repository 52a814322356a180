// The panel requests of the challenge flow: the confirmation, waiting and
// request panels, the four alerts, and the panels that close when a direct
// game opens. Panels are asked for with UIEvent::ADD_PANEL and a
// PanelRequest whose descriptor names the class and its texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/challenge/ChallengeOffer.h"
#include "platform/mvc/Event.h"
#include "platform/mvc/EventDispatcher.h"

namespace frame::models {
class GameModel;
}

namespace online::challenge {

class ChallengePanels {
public:
    static constexpr const char* SALOON_PANEL = "ChallengeSaloonPanel";
    static constexpr const char* WAITING_PANEL = "WaitingForChallengePanel";
    static constexpr const char* REQUEST_PANEL = "ChallengeRequestPanel";
    static constexpr const char* DENIED_DESIGN = "alert_challengeDenied";

    ChallengePanels() = delete;

    // A friend's name as the panels show it: the part before the first "_".
    static std::string shortName(const std::string& username);
    // The saloon's coin stake, 0 without a saloon.
    static std::int32_t stakeOf(const frame::vos::SaloonPtr& saloon);

    static void busy(platform::mvc::EventDispatcher* core, const frame::vos::UserPtr& user);
    static void offline(platform::mvc::EventDispatcher* core, const frame::vos::UserPtr& user);
    static void cancelled(platform::mvc::EventDispatcher* core);
    // The short-of-coins alert; its "buy_now" opens the coin shop, whose
    // success runs afterPurchase (when given).
    static void noCoins(platform::mvc::EventDispatcher* core, platform::mvc::Callback afterPurchase,
                        const char* design = "alert_outOfCoins");

    static void saloonPanel(platform::mvc::EventDispatcher* core, const ChallengeOffer& offer,
                            platform::mvc::Callback accept);
    static void waitingPanel(platform::mvc::EventDispatcher* core, const ChallengeOffer& offer);
    static void requestPanel(platform::mvc::EventDispatcher* core, const ChallengeOffer& offer);
    static void remove(platform::mvc::EventDispatcher* core, const std::string& panel);

    // The panels a challenge's game closes before the game screen opens.
    static const std::vector<std::string>& challengeGamePanels();
    // The shorter list of a direct game started by its game id.
    static const std::vector<std::string>& directGamePanels();
};

}  // namespace online::challenge
