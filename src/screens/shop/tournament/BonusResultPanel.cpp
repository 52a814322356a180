#include "screens/shop/tournament/BonusResultPanel.h"

#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "platform/tween/TweenEngine.h"
#include "services/stats/Stats.h"
#include "services/stats/StatsVars.h"
#include "ui/gpu/UiContext.h"
#include "ui/popup/BaseView.h"

namespace screens::shop::tournament {

using platform::tween::Ease;
using results::RewardRow;
using results::RewardSlots;
using services::stats::StatsVars;
using ui::gpu::UiContext;

namespace {

constexpr float REWARDS_Y = 20;
constexpr float BUTTON_Y = 300;
// Ticket gains are reported with a reason; 1 is the bonus round.
constexpr std::int32_t BONUS_TICKETS = 1;

}  // namespace

BonusResultPanel::BonusResultPanel(TournamentShare& share)
    : AbstractResultPanel("bonusResult"), share_(share) {
    titleKey = "bonus_game";
    defaultTransitionType = TRANSITION_CUSTOM;
}

std::int32_t BonusResultPanel::ticketReward() const {
    frame::models::GameModel* model = gameModel();
    const frame::vos::SaloonPtr saloon = model != nullptr ? model->currentSaloon.get() : nullptr;
    return saloon ? saloon->bonusGameCashReward.get() : 0;
}

void BonusResultPanel::setPanel() {
    AbstractResultPanel::setPanel();
    frame::models::GameModel* model = gameModel();
    if (model == nullptr || !model->player.get()) {
        return;
    }
    results::GpuResultPopupView& popup = view();
    const float body = ui::popup::BaseView::getSize(popup.asset()).width;
    shareButton_ = popup.initButtons({ui::popup::ButtonItem("share")}, handler());
    shareButton_->setPosition((body - shareButton_->button().width()) / 2, BUTTON_Y);
    mascot_ = popup.addMascot("MascotS30000", {-150, 0}, popup);

    if (auto* tweens = UiContext::services().tweens) {
        // Handed over even when the panel closes first, so it belongs to no owner.
        const frame::vos::SaloonPtr saloon = model->currentSaloon.get();
        const std::int32_t score = model->playerScore.get();
        const std::int32_t cash = ticketReward();
        tweens->delayedCall(STATS_DELAY, [saloon, score, cash] {
            const StatsVars& stats = StatsVars::instance();
            services::stats::Stats::bonusRoundEnd(
                {.userWon = stats.user_won,
                 .coins = stats.coins_awarded,
                 .xp = stats.xp_awarded,
                 .userJokers = stats.user_joker_count,
                 .saloonId = saloon ? saloon->id.get() : std::string(),
                 .score = score,
                 .tickets = cash});
        });
    }
    if (dispatcher != nullptr) {
        frame::sound::ExternalSoundEvent play(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                              frame::sound::Sounds::BONUS_WIN);
        dispatcher->dispatchEvent(play);
    }
    redraw();
}

void BonusResultPanel::showRewards(const RewardSlots& rewards, platform::gpu::Point position,
                                   int spacing) {
    (void)position;
    const std::int32_t tickets = ticketReward();
    rewards_ = rewards;
    rewards_[2] = RewardRow{"tickets", std::to_string(tickets)};
    if (!ticketsReported_) {
        ticketsReported_ = true;
        services::stats::Stats::ticketAdd(std::to_string(tickets), BONUS_TICKETS);
    }
    AbstractResultPanel::showRewards(rewards_, {0, REWARDS_Y}, spacing);
}

void BonusResultPanel::share() {
    AbstractResultPanel::share();
    share_.shareWinBonus(gameModel() != nullptr ? gameModel()->coinsDelta.get() : 0);
}

void BonusResultPanel::playCustomInTransition() {
    auto* tweens = UiContext::services().tweens;
    if (tweens != nullptr) {
        platform::tween::Owner* own = &owner();
        if (mascot_) {
            inTweens_.push_back(tweens->from(*mascot_, 0.8,
                                             {{"scaleX", 0}, {"scaleY", 0}, {"alpha", 0}},
                                             {.ease = Ease::ElasticOut, .owner = own}));
        }
        if (auto* rewards = view().rewardsBlock()) {
            inTweens_.push_back(tweens->from(*rewards, 0.4, {{"alpha", 0}},
                                             {.ease = Ease::QuadOut, .delay = 0.4, .owner = own}));
        }
        if (shareButton_) {
            const float height = gameModel() != nullptr
                                     ? static_cast<float>(gameModel()->screenRectangle.get().height)
                                     : 790.0f;
            inTweens_.push_back(tweens->from(*shareButton_, 0.4, {{"y", height}},
                                             {.ease = Ease::QuadOut, .delay = 0.6, .owner = own}));
        }
        if (auto* header = gpuView ? gpuView->headerClip() : nullptr) {
            inTweens_.push_back(tweens->from(*header, 0.4, {{"y", 200}},
                                             {.ease = Ease::QuadOut, .delay = 0.6, .owner = own}));
        }
    }
    // Every result panel leaves with the fade.
    defaultTransitionType = TRANSITION_FADE;
}

void BonusResultPanel::onRemovedFromStage() {
    for (auto& tween : inTweens_) {
        tween.cancel();
    }
    inTweens_.clear();
    mascot_.reset();
    shareButton_.reset();
    AbstractResultPanel::onRemovedFromStage();
}

}  // namespace screens::shop::tournament
