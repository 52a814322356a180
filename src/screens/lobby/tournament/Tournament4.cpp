/*
 * Runs one showing of the bracket, from the entrants in the model to the start of the round's
 * deal. setPanel() copies the steps, may choose a bot, prepares the button and calls reveal(),
 * which places each entrant now or after a delay; when the longest delay has passed,
 * startCountdown() and tick() lead to startRound(). Delays and ticks run on the tween engine, and
 * without one the whole chain runs inside setPanel(). The delayed callbacks hold weak pointers to
 * the screen, and onRemovedFromStage() cancels them. inject() must come before setPanel(), since
 * the helpers use gameModel_ unchecked.
 */
#include "screens/lobby/tournament/Tournament4.h"

#include <algorithm>
#include <cmath>

#include "frame/core/events/GameEvent.h"
#include "frame/core/events/GamePayloads.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/core/utils/MathUtil.h"
#include "frame/sound/ExternalSoundEvent.h"
#include "frame/sound/Sounds.h"
#include "frame/vos/ConfigVO.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "platform/debug/Log.h"
#include "platform/mvc/Injector.h"
#include "platform/tween/TweenEngine.h"
#include "services/stats/Funnel.h"
#include "services/stats/Stats.h"
#include "services/stats/StatsVars.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::tournament {

using frame::core::events::GameEvent;
using frame::core::events::UIEvent;
using frame::core::events::WorldEvent;
using frame::core::utils::MathUtil;
using ui::gpu::UiContext;

namespace {

// Each name is both the recorded step and its key in the model's map of submitted steps.
constexpr const char* FUNNEL_READY = "opponents_ready_tourney";
constexpr const char* FUNNEL_COUNTDOWN = "countdown_tourney";
constexpr const char* FUNNEL_CLOSE = "close_tourney";

// Reads "s12" as 12 and gives 0 for malformed ids such as "s", "x3" or "s1a". The test against
// 1000 comes before the multiplication, so a long run of digits is refused before the number can
// overflow.
std::int32_t saloonNumber(const std::string& id) {
    if (id.size() < 2 || id[0] != 's') {
        return 0;
    }
    std::int32_t number = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9' || number > 1000) {
            return 0;
        }
        number = number * 10 + (id[i] - '0');
    }
    return number;
}

// A missing, non-numeric or non-finite field counts as 0; otherwise -5 becomes 0 and 300 becomes
// 60.
double realOf(const nlohmann::json& row, const char* name) {
    if (!row.is_object()) {
        return 0;
    }
    auto found = row.find(name);
    if (found == row.end() || !found->is_number()) {
        return 0;
    }
    const double value = found->get<double>();
    // A rule is a delay in seconds: negative or absurd values are not delays.
    return std::isfinite(value) ? std::clamp(value, 0.0, 60.0) : 0;
}

}  // namespace

Tournament4::DelayRule Tournament4::ruleFor(const nlohmann::json& rules, std::size_t column) {
    // The test for an empty array must precede size() - 1, which would wrap round. With two rows,
    // column 2 reads row 1.
    if (!rules.is_array() || rules.empty()) {
        return {};
    }
    const nlohmann::json& row = rules[std::min(column, rules.size() - 1)];
    return {realOf(row, "a"), realOf(row, "b"), realOf(row, "c")};
}

// Virtual calls made from here reach this class's own setNumPlayers() and initView(), as no
// subclass part exists yet. A subclass with its own versions takes the Sized constructor and calls
// construct() itself.
Tournament4::Tournament4() {
    construct();
}

void Tournament4::construct() {
    drawBackground = true;
    defaultTransitionType = TRANSITION_FADE;
    setMouseChildrenEnabled(false);
    // The size has to be set before initView(), because the view fixes its number of players when
    // it is made.
    setNumPlayers(4);
    initView();
}

void Tournament4::initView() {
    view_ = ui::gpu::GpuAbstractView::make<GpuTournamentView>(numPlayers_);
    gpuView->contClip().addChildAt(view_, 0);
}

void Tournament4::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
}

void Tournament4::setPanel() {
    if (gameModel_ == nullptr) {
        platform::debug::Log::error("tournament", "the bracket screen was shown without its model");
        return;
    }
    frame::models::GameModel& model = *gameModel_;
    gpuView->setHeader("tourney", nullptr, {0, 0}, 0.8F);
    gpuView->setHideCloseBtn(false);

    if (model.tournament.get()) {
        steps_ = model.tournament.get()->steps;
    }
    // The number of steps serves as the round number. If there are none, no seat is placed and the
    // countdown starts at once.
    const auto round = static_cast<std::int32_t>(steps_.size());
    services::stats::StatsVars& stats = services::stats::StatsVars::instance();
    const frame::vos::SaloonPtr saloon = model.currentSaloon.get();
    stats.saloon_id = saloon ? saloon->id.get() : std::string();
    stats.round_number = round;
    chooseBot(round);
    stats.tournament_type = numPlayers_;
    services::stats::Stats::tournamentRoundStart(round, numPlayers_, stats.saloon_id,
                                                 stats.tournament_ticket_paid, gameModel_);

    // Reset before reveal(), which can reach startRound() within this call. initBtnRun() also
    // comes first, because the status text made in reveal() is placed by the button.
    isStart_ = false;
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    view_->initBtnRun(
        [weak](const std::string&) {
            if (auto alive = std::static_pointer_cast<Tournament4>(weak.lock())) {
                alive->startRound();
            }
        },
        "play", false);
    reveal();
    resize_ = UiContext::onResize([this, weak] {
        if (!weak.expired()) {
            view_->redraw();
            gpuView->redraw();
        }
    });
}

// Changes the bot only when the current saloon is below the highest that getMedalBySaloons() gives
// for the player. The table is read by round, highest and current: round 2, highest 5 and current
// 3 look up "2", "s5", "s3" and draw one saloon id from that list, whose default bot is taken. A
// missing entry at any step leaves currentBot as it was.
void Tournament4::chooseBot(std::int32_t round) {
    frame::models::GameModel& model = *gameModel_;
    const frame::vos::SaloonPtr saloon = model.currentSaloon.get();
    const frame::vos::PlayerPtr player = model.player.get();
    if (!saloon || !player) {
        return;
    }
    const std::int32_t highest = model.getMedalBySaloons(player->saloons.get());
    const std::int32_t current = saloonNumber(saloon->id.get());
    if (current <= 0 || current >= highest) {
        return;
    }
    const auto& table = frame::vos::ConfigVO::botChoose();
    auto byRound = table.find(std::to_string(round));
    if (byRound == table.end()) {
        return;
    }
    auto byHighest = byRound->second.find("s" + std::to_string(highest));
    if (byHighest == byRound->second.end()) {
        return;
    }
    auto list = byHighest->second.find("s" + std::to_string(current));
    if (list == byHighest->second.end() || list->second.empty()) {
        return;
    }
    const int last = static_cast<int>(list->second.size()) - 1;
    const std::int32_t number =
        saloonNumber(list->second[static_cast<std::size_t>(MathUtil::randomInt(0, last))]);
    const auto& saloons = model.saloons.get();
    // A number of 0 wraps to a huge index here; the next test refuses it before the index is used.
    // "s4" gives index 3.
    const auto index = static_cast<std::size_t>(number) - 1;
    if (number <= 0 || index >= saloons.size() || !saloons[index]) {
        return;
    }
    saloon->currentBot = saloons[index]->defaultBot.get();
}

void Tournament4::reveal() {
    frame::models::GameModel& model = *gameModel_;
    const frame::vos::PlayerPtr player = model.player.get();
    // Steps beyond the bracket's columns are ignored, as are entrants beyond a column's seats
    // below.
    const std::size_t columns = std::min(steps_.size(), PlayersClip::columnsFor(numPlayers_));
    // One draw sets the odds for the whole showing: with t = 0.8 about four in five seats of the
    // newest column fill at once, with 0.1 about one in ten.
    const double t = MathUtil::randomNumber(0, 1);
    const auto launch = model.launchParams.get();
    const auto& funnels = model.funnelsSubmited.get();
    // On a first run the delays are dropped until the ready step has been recorded, which
    // startCountdown() does.
    const bool firstScreen = launch && launch->firstRun && funnels.count(FUNNEL_READY) == 0;
    maxDelay_ = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        const bool last = c + 1 == columns;
        const DelayRule rule = ruleFor(model.tournamentDelayRules.get(), c);
        const std::size_t seats = static_cast<std::size_t>(2 * numPlayers_) >> c;
        const std::size_t count = std::min(steps_[c].size(), seats);
        int k = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const frame::vos::UserPtr& user = steps_[c][i];
            double d = 0;
            if (last) {
                // k counts the seats of this column already drawn to fill at once, and each of
                // them pushes later seats back by rule.c. With a = 1, b = 2, c = 0.5, a draw of
                // 0.5 and k = 2 the delay is 1 + 1 + 1 = 3 s.
                d = rule.a + MathUtil::randomNumber(0, 1) * rule.b + rule.c * k;
                if (MathUtil::randomNumber(0, 1) < t) {
                    ++k;
                    d = 0;
                }
            }
            if (user && user == player) {
                d = 0;
            }
            if (firstScreen) {
                d = 0;
            }
            maxDelay_ = std::max(maxDelay_, d);
            placeSeat(c, i, user, d);
        }
    }
    // Must precede start(), which may run within this call: countdownShow() hides this text and
    // takes its own position from it.
    view_->updateAutoPlay("waiting_other_players");
    auto* tweens = UiContext::services().tweens;
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    auto start = [weak] {
        if (auto alive = std::static_pointer_cast<Tournament4>(weak.lock())) {
            alive->startCountdown();
        }
    };
    if (maxDelay_ <= 0 || tweens == nullptr) {
        start();
    } else {
        countdownStart_ = tweens->delayedCall(maxDelay_, start, {&owner()});
    }
}

void Tournament4::placeSeat(std::size_t column, std::size_t index, const frame::vos::UserPtr& user,
                            double delay) {
    if (!user) {
        return;
    }
    const std::size_t columns = std::min(steps_.size(), PlayersClip::columnsFor(numPlayers_));
    // reveal() passes only columns below this count, so it is at least 1 and the subtraction
    // cannot wrap.
    const std::size_t lastColumn = columns - 1;
    const bool isPlayer = user == gameModel_->player.get();
    const std::string frameName = isPlayer ? "player" : "opp";
    const std::string side = index >= steps_[column].size() / 2 ? "right" : "left";
    const std::string seat = PlayersClip::seatName(column, index);
    const auto& lastEntrants = steps_[lastColumn];
    const bool inLast =
        std::find(lastEntrants.begin(), lastEntrants.end(), user) != lastEntrants.end();
    // Greys those who dropped out in columns at least two before the newest; with three steps that
    // is column 0 alone. Losers in the column just before the newest are left as they are, since
    // greying them now would give away results still to be revealed.
    if (column + 3 <= columns && !inLast) {
        view_->setGreyOut(seat, 0);
    }
    std::string beaten;
    std::string previous;
    // Neighbours 0 and 1, 2 and 3 and so on are opponents in a column. When the newest column is
    // 2, an entrant found at j = 3 in column 1 came from "1_3" and beat "1_2". Both names stay
    // empty if the entrant is not found there.
    if (column == lastColumn && column >= 1) {
        const auto& before = steps_[column - 1];
        auto found = std::find(before.begin(), before.end(), user);
        if (found != before.end()) {
            const auto j = static_cast<std::size_t>(found - before.begin());
            const std::size_t other = j % 2 == 0 ? j + 1 : j - 1;
            previous = PlayersClip::seatName(column - 1, j);
            if (other < before.size()) {
                beaten = PlayersClip::seatName(column - 1, other);
            }
        }
    }
    view_->viewLoader(seat, true);
    const bool moving = column == lastColumn && columns >= 2 && !previous.empty();
    const ui::controls::AvatarUser avatar = avatarOf(user);
    const int medal = medalOf(user);
    // The player's seat without a move and an opponent's without a delay are filled now; an
    // opponent's without a move is filled after its delay; the remaining moves are handed to the
    // view together with their delay.
    if ((isPlayer && !moving) || (!isPlayer && delay <= 0)) {
        // Here a beaten seat belongs to an opponent who advanced with no delay: the loser is
        // greyed directly, since toNextRound() is not called.
        if (!beaten.empty()) {
            view_->setGreyOut(beaten, 0);
        }
        view_->viewInit(seat, frameName, side, avatar, medal);
    } else if (!moving) {
        auto* tweens = UiContext::services().tweens;
        std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
        // Avatar and medal are worked out beforehand and copied in, so the delayed call does not
        // need gameModel_.
        auto fill = [weak, seat, frameName, side, avatar, medal] {
            if (auto alive = std::static_pointer_cast<Tournament4>(weak.lock())) {
                alive->view_->viewInit(seat, frameName, side, avatar, medal);
            }
        };
        if (tweens == nullptr) {
            fill();
        } else {
            pending_.push_back(tweens->delayedCall(delay, fill, {&owner()}));
        }
    } else {
        view_->viewInit(seat, frameName, side, avatar, medal);
        // toNextRound() does nothing unless all three seats exist, so an entrant with no opponent
        // gives its own previous seat twice.
        view_->toNextRound(seat, previous, beaten.empty() ? previous : beaten, delay);
    }
}

// Arms a one-shot timer that tick() renews, so with a tween engine startRound() follows after
// COUNTER_MAX ticks of one second.
void Tournament4::startCountdown() {
    counter_ = 0;
    view_->countdownShow();
    recordFunnel(FUNNEL_READY);
    auto* tweens = UiContext::services().tweens;
    if (tweens == nullptr) {
        startRound();
        return;
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    timer_ = tweens->delayedCall(
        1,
        [weak] {
            if (auto alive = std::static_pointer_cast<Tournament4>(weak.lock())) {
                alive->tick();
            }
        },
        {&owner()});
}

void Tournament4::tick() {
    ++counter_;
    // Reached two seconds in; the third tick starts the round instead of arming another timer.
    if (counter_ == 2) {
        recordFunnel(FUNNEL_COUNTDOWN);
    }
    if (counter_ >= COUNTER_MAX) {
        startRound();
        return;
    }
    std::weak_ptr<platform::classic::DisplayObject> weak = weak_from_this();
    timer_ = UiContext::services().tweens->delayedCall(
        1,
        [weak] {
            if (auto alive = std::static_pointer_cast<Tournament4>(weak.lock())) {
                alive->tick();
            }
        },
        {&owner()});
}

// Records a step on a first run only, and only once. The map is copied, changed and assigned back
// as a whole, and reveal() reads it to decide whether to drop the delays.
void Tournament4::recordFunnel(const char* step) {
    frame::models::GameModel& model = *gameModel_;
    const auto launch = model.launchParams.get();
    if (!launch || !launch->firstRun || model.funnelsSubmited.get().count(step) != 0) {
        return;
    }
    auto funnels = model.funnelsSubmited.get();
    funnels[step] = true;
    model.funnelsSubmited = funnels;
    services::stats::Funnel::record(step);
}

// isStart_ lets one caller through, whether the button or the timer comes first. Without a
// dispatcher it stays false and nothing starts.
void Tournament4::startRound() {
    if (isStart_ || dispatcher == nullptr) {
        return;
    }
    isStart_ = true;
    timer_.cancel();
    dispatcher->dispatchEvent(
        frame::sound::ExternalSoundEvent(frame::sound::ExternalSoundEvent::PLAY_SOUND,
                                         std::string(frame::sound::Sounds::TOURNAMENT_START)));
    // The largest value is 2^32 - 2: the draw is below 1, and the cut rounds down.
    seed_ = static_cast<std::uint32_t>(4294967295.0 * MathUtil::randomNumber(0, 1));
    // The tracking event and the reset below must carry the same seed_, so that both speak of one
    // deal.
    dispatcher->dispatchEvent(WorldEvent(WorldEvent::TRACK_GAME_START, seed_));
    // Copied to locals because the callback removes this panel by name and must not rely on `this`
    // still being there.
    platform::mvc::EventDispatcher* core = dispatcher;
    const std::string name = pname();
    // The deal's completion comes back through the sequence send, which a
    // tournament round (no game room) answers at once; noSend would drop it.
    dispatcher->dispatchEvent(GameEvent(
        GameEvent::RESET, frame::core::events::ResetGameData{seed_, false, false}, [core, name] {
            auto open =
                std::make_shared<UIEvent>(UIEvent::ADD_PANEL, nlohmann::json{{"panel", "Game"}});
            core->dispatchEvent(UIEvent::withNames(UIEvent::REMOVE_PANEL, {name}, open));
        }));
}

// The user must not be null here or in medalOf(); placeSeat() returns early for an empty seat.
ui::controls::AvatarUser Tournament4::avatarOf(const frame::vos::UserPtr& user) const {
    ui::controls::AvatarUser record;
    record.uid = user->userId.get();
    record.userId = user->userId.get();
    record.username = user->username.get();
    record.photo = user->photo.get();
    record.flag = user->flag();
    return record;
}

int Tournament4::medalOf(const frame::vos::UserPtr& user) const {
    return gameModel_->getMedalBySaloons(user->saloons.get());
}

void Tournament4::onRemovedFromStage() {
    resize_ = {};
    // Pending calls are cancelled before view_ is destroyed, so no late fill or tick reaches it.
    for (auto& handle : pending_) {
        handle.cancel();
    }
    pending_.clear();
    countdownStart_.cancel();
    timer_.cancel();
    view_->destroy();
    // The bracket has no close control: it is closed when it leaves the
    // screen, for the round's game or for the lobby.
    if (gameModel_ != nullptr) {
        recordFunnel(FUNNEL_CLOSE);
    }
    // Cleared only after recordFunnel(), which reads the model through this pointer.
    gameModel_ = nullptr;
    Panel::onRemovedFromStage();
}

}  // namespace screens::lobby::tournament
