// The one shared, observable model of the running application: launch
// parameters, the local player, the server's configuration tables, the
// current saloon, both tables of the game in progress, the match flags, undo
// and redo, scores, the end-game countdown, chat and friends. Every command
// reads and writes it; views follow its fields through bindings. Every field
// announces only a real change (identity for objects, NaN equal to NaN).
//
// Lists are replaced by a new list whenever they change, never changed in
// place (undo and redo excepted: they are observable lists that announce
// every add and remove).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/table/TableModel.h"
#include "frame/models/RoundState.h"
#include "frame/vos/ChatMessageVO.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PackageEntryVO.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/Rectangle.h"
#include "frame/vos/SaloonVO.h"
#include "frame/vos/TournamentVO.h"
#include "frame/vos/UserVO.h"
#include "platform/bind/Bindable.h"
#include "platform/bind/ObservableList.h"
#include "platform/bind/Subscription.h"
#include "platform/runtime/Timer.h"

namespace platform::mvc {
class EventDispatcher;
}
// Held here, defined by the modules that make them.
namespace engine::undo {
class TableSnapshot;
}
namespace engine::mirror {
class AIActionsPlayer;
}
namespace online::relay {
class OpponentWatcher;
}
namespace screens::game {
class DragDropManager;
class Tutorials;
}  // namespace screens::game

namespace frame::models {

class GameModel {
public:
    template <typename T>
    using Field = platform::bind::Bindable<T>;
    using Real = double;
    static constexpr Real NaN = std::numeric_limits<double>::quiet_NaN();
    using SnapshotPtr = std::shared_ptr<engine::undo::TableSnapshot>;
    // Draws a whole number from lo to hi, both included (the runtime's
    // general random source).
    using RandomInt = std::function<int(int lo, int hi)>;

    // Seconds without a move after which the game screen asks for a hint.
    static constexpr std::int32_t HINT_TIME = RoundState::HINT_TIME;
    static constexpr std::int32_t fakeOnlineUsersMin = 843;
    static constexpr std::int32_t fakeOnlineUsersMax = 923;
    static constexpr std::int64_t FAKE_ONLINE_USERS_STEP_MS = 3000;

    explicit GameModel(platform::mvc::EventDispatcher* dispatcher = nullptr,
                       std::string name = "AppModel");
    ~GameModel();
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    // The core dispatcher; not owned, may be null.
    platform::mvc::EventDispatcher* dispatcher() const { return dispatcher_; }
    const std::string& name() const { return name_; }

    // The random source of the bot boost and the online-users count; a
    // general generator unless a test sets its own.
    void setRandomInt(RandomInt random) { random_ = std::move(random); }
    const RandomInt& randomInt() const { return random_; }

    // --- Launch and player
    Field<std::shared_ptr<vos::LaunchParams>> launchParams;
    Field<vos::PlayerPtr> player;
    Field<std::shared_ptr<screens::game::Tutorials>> tutorials;
    Field<std::shared_ptr<screens::game::DragDropManager>> dragManager;
    // The game server's clock in seconds; every cooldown test passes it as now.
    Field<std::int64_t> currentServerTime{0};
    Field<bool> initializationComplete{false};
    Field<bool> floodingWarning{false};

    // --- Server configuration tables
    Field<std::vector<vos::SaloonPtr>> saloons;
    Field<std::vector<Real>> playerLevels;
    Field<std::vector<vos::PackageEntryVO>> coinPackages;
    Field<std::vector<vos::PackageEntryVO>> cashPackages;
    // Card value "2" to "14" (and "sum") -> points; nullopt until configured.
    using PointTable = std::optional<std::map<std::string, Real>>;
    Field<PointTable> basePoints;
    Field<PointTable> extraPoints;
    Field<Real> solitaireBonus{NaN};
    Field<std::int32_t> magicJokerPrice{0};
    // 0 makes undo free.
    Field<std::int32_t> undoPrice{0};
    Field<std::vector<std::string>> chatMessages;
    Field<std::vector<std::string>> locales;
    Field<std::int32_t> levelUpCashAward{0};
    Field<std::int32_t> levelUpCoinsAward{0};
    Field<std::vector<std::string>> newComerPackage;

    // --- Values of the packaged config.xml
    Field<Real> inviteChance{NaN};
    // One record {a, b, c} per round element; null until read.
    Field<nlohmann::json> tournamentDelayRules;
    Field<std::string> chatMatrix;
    Field<Real> deckAnimationChance{NaN};
    Field<Real> minDeckAnimationDelay{NaN};
    Field<Real> maxDeckAnimationDelay{NaN};
    Field<Real> messageDelay{NaN};
    Field<Real> botChatPeriod{NaN};
    Field<Real> botChatChance{NaN};
    Field<Real> botAnswerChance{0.3};
    Field<Real> endGameTutorialDelay{NaN};

    // --- Saloon
    // Storing a saloon other than the current one (and not null) first points
    // its currentBot at its defaultBot and boosts that bot with launchParams,
    // then announces. Storing the current one again changes nothing, so a bot
    // a tournament put into currentBot stays. Null touches no bot.
    Field<vos::SaloonPtr> currentSaloon;
    Field<vos::SaloonPtr> oldSaloon;
    Field<std::string> lastGameSaloonId;

    // --- Game in progress
    Field<engine::table::TableModelPtr> playerTableModel;
    Field<engine::table::TableModelPtr> opponentTableModel;
    // While it exists the bot does not play.
    Field<std::shared_ptr<online::relay::OpponentWatcher>> opponentWatcher;
    Field<std::shared_ptr<engine::mirror::AIActionsPlayer>> aiPlayer;
    Field<bool> isPlaying{false};
    Field<bool> gameFinished{true};
    Field<bool> victory{false};
    Field<bool> lose{false};
    Field<bool> opponentWon{false};
    Field<bool> noMoreMoves{false};
    Field<bool> autoPlayEnabled{true};
    Field<bool> magicJokerActive{false};
    Field<bool> magicJokerInProgress{false};
    Field<bool> jokerRequestUsed{false};
    Field<std::int32_t> jokersUsed{0};
    Field<Real> aiChanceToUseJoker{NaN};
    Field<bool> aiPaused{false};
    Field<std::int32_t> currentMove{0};
    Field<bool> gameControlsEnabled{true};
    Field<bool> gameCancelled{false};
    Field<bool> isNewGame{false};
    Field<bool> victoryReported{false};
    Field<std::int32_t> hintCountdown{HINT_TIME};
    Field<std::uint32_t> seed{0};
    Field<bool> tutorialGameInProgress{false};
    Field<bool> bonusGameInProgress{false};
    Field<bool> firstGame{false};
    Field<bool> firstGameInProgress{true};
    Field<Real> currentGameXp{NaN};
    Field<Real> currentGameCoins{NaN};

    // --- Undo and redo: oldest first; each announces every add and remove.
    platform::bind::ObservableList<SnapshotPtr> undo;
    platform::bind::ObservableList<SnapshotPtr> redo;
    Field<bool> undoEnabled{false};

    // --- Score and deltas. Scores are signed 32-bit: a real sum is stored
    // through vos::toInt32, which cuts the fraction.
    Field<std::int32_t> playerScore{0};
    Field<std::int32_t> opponentScore{0};
    Field<std::int32_t> tournamentScore{0};
    Field<Real> pointsDelta{0.0};
    Field<Real> opponentPointsDelta{0.0};
    // A store of 0 is ignored, so the last non-zero gain stays.
    std::int32_t xpDelta() const { return xpDelta_.get(); }
    void setXpDelta(std::int32_t value);
    [[nodiscard]] platform::bind::Subscription bindXpDelta(Field<std::int32_t>::Listener listener) {
        return xpDelta_.bind(std::move(listener));
    }
    Field<std::int32_t> coinsDelta{0};
    Field<std::int32_t> cashDelta{0};
    Field<bool> ignoreXPUpdates{false};

    // --- Mode and opponent
    Field<bool> pvp{false};
    // The head-to-head opponent is a bot (the field "virtual", renamed because
    // the word is reserved).
    Field<bool> isVirtual{false};
    Field<bool> direct{false};
    Field<vos::TournamentPtr> tournament;
    // Index of the bot's parameter set.
    Field<std::int32_t> round{0};
    // -1: no game room, so in-game messages are not sent.
    Field<std::int32_t> roomId{-1};
    Field<std::int32_t> opponentId{0};
    Field<std::string> opponentFbId;
    Field<std::string> opponentName;
    Field<std::string> opponentPhoto;
    Field<std::string> opponentFlag;
    Field<std::vector<std::string>> opponentSaloons;
    Field<std::vector<vos::UserPtr>> opponents;

    // --- End-game countdown
    // The running one-second countdown, null when none runs.
    Field<std::shared_ptr<platform::runtime::Timer>> countdownTimer;
    Field<std::int32_t> countdown{0};
    Field<bool> opponentCountdown{false};

    // --- Chat
    Field<vos::ChatMessagePtr> chatMessage;

    // --- Friends and caches
    // nullopt until the friends are loaded.
    Field<std::optional<std::vector<vos::UserPtr>>> facebookFriends;
    Field<std::vector<vos::UserPtr>> playingFriends;
    // Plain records from the game server, each with at least "userId".
    Field<std::vector<nlohmann::json>> onlineFriends;
    // nullopt until the friends are loaded.
    Field<std::optional<std::vector<std::string>>> ratingFriendsList;
    // period_metric_modifier -> board.
    Field<std::map<std::string, nlohmann::json>> cachedLeaderboard;
    Field<std::map<std::string, bool>> funnelsSubmited;
    Field<std::string> gameTrackerId;
    Field<vos::Rectangle> screenRectangle{vos::Rectangle{0, 0, 965, 790}};

    // Switches that nothing turns on.
    Field<bool> botTester{false};
    Field<bool> useRecordedGames{false};
    Field<nlohmann::json> aiRecordedActions{nlohmann::json::array()};
    Field<bool> emulateSolitaire{false};

    // Online users count, shown nowhere.
    Field<std::int32_t> fakeOnlineUsersCount{0};

    // Starts a new game: writes every per-round field from round, empties undo
    // and redo and stops a running end-game countdown. Fields outside the
    // round (the opponent's table, isPlaying) are the caller's.
    void startRound(const RoundState& round);

    // The first saloon whose id equals id, or null.
    vos::SaloonPtr getSaloon(const std::string& id) const;
    // The largest N among ids "sN"; without ids, those of the opponents entry
    // with that userId; 0 for none.
    std::int32_t getMedalBySaloons(
        const std::optional<std::vector<std::string>>& ids = std::nullopt,
        const std::optional<std::string>& userId = std::nullopt) const;
    static std::int32_t medalOf(const std::vector<std::string>& ids);

    // Starts the online-users count at a random number from 843 to 923 and,
    // given the runtime's timers, steps it every 3 seconds (a later call
    // replaces the running timer).
    void initFakeOnlineUsersCount(platform::runtime::TimerQueue* timers = nullptr);
    // Moves the count by a random step from -3 to 3, the other way when the
    // step would reach either bound.
    void stepFakeOnlineUsersCount();

private:
    void onCurrentSaloon(const vos::SaloonPtr& saloon);

    platform::mvc::EventDispatcher* dispatcher_;
    std::string name_;
    RandomInt random_;
    Field<std::int32_t> xpDelta_{0};
    std::unique_ptr<platform::runtime::Timer> fakeOnlineUsersTimer_;
    platform::bind::Subscription saloonWatch_;
};

}  // namespace frame::models
