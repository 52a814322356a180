#include "screens/shop/tournament/TournamentResultPanel.h"

#include <optional>

#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/Sounds.h"
#include "frame/vos/PlayerVO.h"
#include "platform/tween/TweenEngine.h"
#include "services/stats/Stats.h"
#include "services/stats/StatsVars.h"
#include "ui/gpu/UiContext.h"
#include "ui/popup/BaseView.h"

namespace screens::shop::tournament {

using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using platform::tween::Ease;
using results::RewardSlots;
using services::stats::StatsVars;
using ui::gpu::UiContext;

namespace {

constexpr float REWARDS_Y = 330;
constexpr float BUTTON_Y = 490;

}  // namespace

bool TournamentResultPanel::isInvitePanelShows = false;

TournamentResultPanel::TournamentResultPanel(TournamentShare& social,
                                             frame::core::utils::RandomSource& random,
                                             int numPlayers, const std::string& assetName)
    : AbstractResultPanel(assetName.empty() ? "tournamentResult" : assetName),
      _numPlayers(numPlayers),
      social_(social),
      random_(random) {
    titleKey = "tourney";
    sound = frame::sound::Sounds::TOURNAMENT_WIN;
    defaultTransitionType = TRANSITION_CUSTOM;
}

void TournamentResultPanel::setPanel() {
    AbstractResultPanel::setPanel();
    frame::models::GameModel* model = gameModel();
    if (model == nullptr || !model->player.get()) {
        return;
    }
    scheduleStatistics();
    const auto& player = model->player.get();
    results::GpuResultPopupView& popup = view();
    results::TournamentBlock& cup = popup.addTournamentBlock(
        // The cup block names the outcome itself: its card shows no score, no
        // win mark and an ungreyed picture.
        results::ResultUser{player->userId.get(), player->username.get(),
                            player->photo.get() + PHOTO_SIZE, std::nullopt, std::nullopt},
        _numPlayers);
    block_ = &cup;
    mascot_ =
        won() ? createMascot("MascotS30000", {-430, 40}) : createMascot("MascotH40000", {-430, 40});
    btn_ = createBtn(won() ? "share" : "play_again");
    const float body = ui::popup::BaseView::getSize(popup.asset()).width;
    btn_->setPosition((body - btn_->button().width()) / 2, BUTTON_Y);
    replayButton_ = won() ? nullptr : btn_;
    redraw();
}

std::shared_ptr<platform::gpu::Image> TournamentResultPanel::createMascot(
    const std::string& art, platform::gpu::Point position) {
    return view().addMascot(art, position, *block_);
}

std::shared_ptr<ui::controls::GpuButton> TournamentResultPanel::createBtn(const std::string& key) {
    return view().initButtons({ui::popup::ButtonItem(key)}, handler());
}

void TournamentResultPanel::showRewards(const RewardSlots& rewards, platform::gpu::Point position,
                                        int spacing) {
    (void)position;
    AbstractResultPanel::showRewards(rewards, {0, REWARDS_Y}, spacing);
}

bool TournamentResultPanel::replayEnabled() {
    frame::models::GameModel* model = gameModel();
    if (model == nullptr || !model->player.get() || !model->currentSaloon.get()) {
        return false;
    }
    const auto& saloon = model->currentSaloon.get();
    return model->player.get()->gameEnabled(saloon->tournament4TimerId.get(),
                                            model->currentServerTime.get(),
                                            saloon->tournament4Cooldown.get());
}

std::int64_t TournamentResultPanel::timeToGo() {
    frame::models::GameModel* model = gameModel();
    if (model == nullptr || !model->player.get() || !model->currentSaloon.get()) {
        return 0;
    }
    const auto& saloon = model->currentSaloon.get();
    return model->player.get()->timeToGo(saloon->tournament4TimerId.get(),
                                         model->currentServerTime.get(),
                                         saloon->tournament4Cooldown.get());
}

std::int64_t TournamentResultPanel::totalTime() {
    frame::models::GameModel* model = gameModel();
    const auto& saloon = model != nullptr ? model->currentSaloon.get() : nullptr;
    return saloon ? saloon->tournament4Cooldown.get() : 0;
}

void TournamentResultPanel::replay() {
    if (dispatcher == nullptr || _replay) {
        return;
    }
    _replay = true;
    auto start =
        std::make_shared<WorldEvent>(WorldEvent::START_TOURNAMENT, std::int32_t{_numPlayers / 2});
    UIEvent remove = UIEvent::withNames(UIEvent::REMOVE_PANEL, {pname()}, start);
    dispatcher->dispatchEvent(remove);
}

void TournamentResultPanel::share() {
    AbstractResultPanel::share();
    social_.shareWinTourney(gameModel() != nullptr ? gameModel()->coinsDelta.get() : 0);
}

void TournamentResultPanel::scheduleStatistics() {
    auto* tweens = UiContext::services().tweens;
    frame::models::GameModel* model = gameModel();
    if (tweens == nullptr || model == nullptr) {
        return;
    }
    const std::int32_t highest = model->getMedalBySaloons(model->player.get()->saloons.get());
    // Handed over even when the panel closes first, so it belongs to no owner.
    tweens->delayedCall(STATS_DELAY, [model, highest] {
        const StatsVars& s = StatsVars::instance();
        services::stats::Stats::tournamentRoundEnd(
            {.userWon = s.user_won,
             .roundNumber = s.round_number - 1,
             .tournamentType = s.tournament_type,
             .saloonId = s.saloon_id,
             .coins = s.coins_awarded,
             .xp = s.xp_awarded,
             .userJokers = s.user_joker_count,
             .botJokers = s.bot_joker_count,
             .userStuck = s.is_user_stuck,
             .botStuck = s.is_bot_stuck,
             .isFinal = true,
             .userEnded = s.user_click_endgame,
             .botEnded = s.bot_click_endgame,
             .duration = s.game_duration,
             .botCardsOnFoundations = s.opponent_cards_foundation,
             .userCardsOnFoundations = s.cards_foundation,
             .model = model,
             .botEndedAhead = s.bot_click_endgame_ahead,
             .highestSaloon = highest});
    });
}

void TournamentResultPanel::rollInvitation() {
    if (isInvitePanelShows) {
        return;
    }
    frame::models::GameModel* model = gameModel();
    const double chance = model != nullptr ? model->inviteChance.get() : 0.0;
    if (social_.isFBConnected() && StatsVars::instance().user_won && !_replay &&
        random_.next() < chance && dispatcher != nullptr) {
        UIEvent open(UIEvent::ADD_PANEL, nlohmann::json{{"panel", "InvitePanel"}});
        dispatcher->dispatchEvent(open);
    }
    isInvitePanelShows = true;
}

void TournamentResultPanel::onRemovedFromStage() {
    rollInvitation();
    for (auto& tween : inTweens_) {
        tween.cancel();
    }
    inTweens_.clear();
    mascot_.reset();
    btn_.reset();
    replayButton_.reset();
    block_ = nullptr;
    AbstractResultPanel::onRemovedFromStage();
}

void TournamentResultPanel::playCustomInTransition() {
    auto* tweens = UiContext::services().tweens;
    if (tweens != nullptr && block_ != nullptr) {
        platform::tween::Owner* own = &owner();
        if (auto* card = block_->avaClip()) {
            inTweens_.push_back(tweens->from(*card, 0.4, {{"alpha", 0}},
                                             {.ease = Ease::QuadOut, .delay = 0.2, .owner = own}));
        }
        if (auto* cup = block_->cupImg()) {
            inTweens_.push_back(
                tweens->from(*cup, 0.8, {{"scaleX", 0}, {"scaleY", 0}, {"alpha", 0}},
                             {.ease = Ease::ElasticOut, .delay = 0.4, .owner = own}));
        }
        if (auto* title = block_->titleTxt()) {
            inTweens_.push_back(tweens->from(*title, 0.4, {{"alpha", 0}},
                                             {.ease = Ease::QuadOut, .delay = 0.7, .owner = own}));
        }
        if (mascot_) {
            inTweens_.push_back(
                tweens->from(*mascot_, 0.8, {{"scaleX", 0}, {"scaleY", 0}, {"alpha", 0}},
                             {.ease = Ease::ElasticOut, .delay = 0.4, .owner = own}));
        }
        if (auto* rewards = view().rewardsBlock()) {
            inTweens_.push_back(tweens->from(*rewards, 0.4, {{"alpha", 0}},
                                             {.ease = Ease::QuadOut, .delay = 1.0, .owner = own}));
        }
    }
    // Every result panel leaves with the fade.
    defaultTransitionType = TRANSITION_FADE;
}

}  // namespace screens::shop::tournament
