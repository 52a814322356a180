/*
 * Holds the parts of the shared model that need more than a plain store: the bot set-up on a
 * saloon change, the reset for a new round, the medal look-up and the drifting online-users count.
 * Assignments to the fields announce changes to bound views, so their order can be seen from
 * outside. The bot boost and the count draw from the same random_, which setRandomInt() can
 * replace.
 */
#include "frame/models/GameModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>

#include "frame/vos/BotVO.h"

namespace frame::models {
namespace {

GameModel::RandomInt generalRandom() {
    // Shared because copying a std::function copies what it holds: copies go on with one sequence
    // instead of each repeating the same numbers.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine](int lo, int hi) {
        // The distribution requires lo <= hi; (5, 2) therefore draws from 2 to 5.
        if (hi < lo) {
            std::swap(lo, hi);
        }
        return std::uniform_int_distribution<int>(lo, hi)(*engine);
    };
}

}  // namespace

GameModel::GameModel(platform::mvc::EventDispatcher* dispatcher, std::string name)
    : dispatcher_(dispatcher), name_(std::move(name)), random_(generalRandom()) {
    // Subscribed before any view can bind, so the bot is reset and boosted
    // before anyone else hears of the new saloon. A store of the current
    // saloon announces nothing and so boosts nothing.
    saloonWatch_ =
        currentSaloon.onChange([this](const vos::SaloonPtr& saloon) { onCurrentSaloon(saloon); });
}

GameModel::~GameModel() = default;

void GameModel::onCurrentSaloon(const vos::SaloonPtr& saloon) {
    if (!saloon) {
        return;
    }
    // The reset comes first, so the boost goes to the default bot and not to one left from an
    // earlier visit. Without a default bot nothing is boosted.
    saloon->currentBot = saloon->defaultBot.get();
    if (const auto& bot = saloon->currentBot.get()) {
        bot->boostBot(launchParams.get().get(), random_);
    }
}

void GameModel::startRound(const RoundState& round) {
    // Always in this order, so that a view bound to several of these fields
    // sees every new game begin the same way.
    gameFinished = round.gameFinished;
    countdown = round.countdown;
    jokerRequestUsed = round.jokerRequestUsed;
    isVirtual = round.isVirtual;
    isNewGame = round.isNewGame;
    hintCountdown = round.hintCountdown;
    jokersUsed = round.jokersUsed;
    seed = round.seed;
    playerTableModel = round.playerTable;
    undo.clear();
    redo.clear();
    undoEnabled = round.undoEnabled;
    chatMessage = round.chatMessage;
    victory = round.victory;
    lose = round.lose;
    magicJokerActive = round.magicJokerActive;
    magicJokerInProgress = round.magicJokerInProgress;
    // This value and the match values are optional: where the round lacks them, the model keeps
    // what it had, the scores included.
    if (round.gameCancelled) {
        gameCancelled = *round.gameCancelled;
    }
    if (round.match) {
        direct = round.match->direct;
        opponentWon = round.match->opponentWon;
        playerScore = round.match->playerScore;
        opponentScore = round.match->opponentScore;
    }
    currentMove = round.currentMove;
    noMoreMoves = round.noMoreMoves;
    gameControlsEnabled = round.gameControlsEnabled;
    bonusGameInProgress = round.bonusGameInProgress;
    // Stopped before the field lets go of it, because another holder of the shared timer could
    // keep it ticking into the new game.
    if (const auto& timer = countdownTimer.get(); timer && timer->running()) {
        timer->stop();
    }
    countdownTimer = nullptr;
    opponentCountdown = round.opponentCountdown;
}

void GameModel::setXpDelta(std::int32_t value) {
    if (value == 0) {
        return;
    }
    xpDelta_ = value;
}

vos::SaloonPtr GameModel::getSaloon(const std::string& id) const {
    for (const auto& saloon : saloons.get()) {
        if (saloon && saloon->id.get() == id) {
            return saloon;
        }
    }
    return nullptr;
}

// For {"s3", "s12", "x", "s4b"} the result is 12: "x" is too short and "s4b" has text after the
// number. The first character is not checked, a number too large for 32 bits is skipped, and a
// negative one cannot beat the starting 0.
std::int32_t GameModel::medalOf(const std::vector<std::string>& ids) {
    std::int32_t best = 0;
    for (const auto& id : ids) {
        if (id.size() < 2) {
            continue;
        }
        // The text after the first character, read as a whole number.
        std::int32_t n = 0;
        const char* first = id.data() + 1;
        const char* last = id.data() + id.size();
        auto [end, error] = std::from_chars(first, last, n);
        if (error != std::errc() || end != last) {
            continue;
        }
        best = std::max(best, n);
    }
    return best;
}

std::int32_t GameModel::getMedalBySaloons(const std::optional<std::vector<std::string>>& ids,
                                          const std::optional<std::string>& userId) const {
    // A given list wins over userId even when it is empty, which yields 0 without a search.
    if (ids) {
        return medalOf(*ids);
    }
    if (!userId) {
        return 0;
    }
    for (const auto& opponent : opponents.get()) {
        if (opponent && opponent->userId.get() == *userId) {
            // The first entry with this userId decides, even if its saloons give 0.
            return medalOf(opponent->saloons.get());
        }
    }
    return 0;
}

void GameModel::initFakeOnlineUsersCount(platform::runtime::TimerQueue* timers) {
    fakeOnlineUsersCount = random_(fakeOnlineUsersMin, fakeOnlineUsersMax);
    // An earlier timer is dropped even when no timers are given; the count then stays at its new
    // start value.
    fakeOnlineUsersTimer_.reset();
    if (timers != nullptr) {
        fakeOnlineUsersTimer_ =
            std::make_unique<platform::runtime::Timer>(*timers, FAKE_ONLINE_USERS_STEP_MS);
        fakeOnlineUsersTimer_->onTimer([this] { stepFakeOnlineUsersCount(); });
        fakeOnlineUsersTimer_->start();
    }
}

void GameModel::stepFakeOnlineUsersCount() {
    const std::int32_t step = random_(-3, 3);
    std::int32_t next = fakeOnlineUsersCount.get() + step;
    // At 922 a step of 2 would give 924, so the count goes to 920 instead; at 844 a step of -1
    // leads to 845.
    if (next <= fakeOnlineUsersMin || next >= fakeOnlineUsersMax) {
        next = fakeOnlineUsersCount.get() - step;
    }
    // Matters when the count was never started: from 0 both directions lie far below the range,
    // and the result is 843.
    fakeOnlineUsersCount = std::clamp(next, fakeOnlineUsersMin, fakeOnlineUsersMax);
}

}  // namespace frame::models
