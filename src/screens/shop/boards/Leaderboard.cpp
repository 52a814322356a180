/*
 * Runs the leaderboard panel: it picks a board by period, metric and modifier, gets its data from
 * the model's cache or a web call, and fills the view's two lists. A tab key enters at
 * navigateClickHandler(), which changes one of the three choices and then fetches. Ranked boards
 * pass through state_, which is sorted and drawn by refreshTop() and refreshPlayerSide(); the hall
 * of fame goes through onHallOfFame() and applyHallOfFame() instead. Replies and delayed steps
 * arrive later, so they check a watch on alive_, which onRemovedFromStage() renews before it takes
 * the view down.
 */
#include "screens/shop/boards/Leaderboard.h"

#include <algorithm>
#include <cctype>
#include <set>
#include "frame/context/SetupMap.h"

#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/RemoteEvent.h"
#include "frame/core/events/UIEvent.h"
#include "frame/vos/ConfigVO.h"
#include "frame/vos/LaunchParams.h"
#include "platform/assets/AssetManager.h"
#include "platform/debug/Log.h"
#include "platform/tween/TweenEngine.h"
#include "screens/shop/boards/BoardRecords.h"
#include "services/web/RemoteRequest.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::boards {

namespace {

using frame::core::events::UIEvent;
using frame::vos::UserPtr;
using nlohmann::json;
using platform::debug::Log;
using ui::gpu::UiContext;

constexpr const char* MODULE = "leaderboard";

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The country's name of a two-letter code, or nothing when the table lacks it.
std::optional<std::string> countryName(const std::string& code) {
    for (const auto& country : frame::vos::ConfigVO::flags()) {
        // Both sides are lowered, so "US" and "us" find the same entry.
        if (lower(std::string(country.Code)) == lower(code)) {
            return std::string(country.Name);
        }
    }
    return std::nullopt;
}

}  // namespace

Leaderboard::Leaderboard(std::string graphBase) : graphBase_(std::move(graphBase)) {
    disableBackground = true;
    defaultTransitionType = TRANSITION_FADE;
}

void Leaderboard::inject(const platform::mvc::Injector& injector) {
    Panel::inject(injector);
    gameModel_ = injector.get<frame::models::GameModel>();
    views_ = injector.get<platform::mvc::ViewRegistry>();
}

// Builds the player's entry for the current board from the model's player, the period and
// state_.userRank. Set period_ and state_ first, or the entry carries the rank of the previous
// board.
UserPtr Leaderboard::copy() const {
    return BoardRanking::clonePlayer(*gameModel_->player.get(), period_ == PERIOD_DAILY,
                                     state_.userRank);
}

// Runs a step after a delay, or at once when there is no tween engine, so a step must not count on
// the caller having finished. The watch and view_ are checked when the step runs, not when it is
// queued. Callers capture their lists by value because state_ may be replaced in the meantime.
void Leaderboard::later(double seconds, std::function<void(Leaderboard&)> step) {
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    auto run = [this, alive, step = std::move(step)] {
        if (alive && view_) {
            step(*this);
        }
    };
    if (auto* tweens = UiContext::services().tweens) {
        tweens->delayedCall(seconds, std::move(run), {&owner()});
    } else {
        run();
    }
}

void Leaderboard::showBackground(bool show) {
    if (views_ == nullptr) {
        return;
    }
    if (auto backgrounds = views_->getView<ui::panels::Panel>("BackgroundsPanel")) {
        backgrounds->setShow(show);
    }
}

void Leaderboard::setPanel() {
    if (gameModel_ == nullptr || !gameModel_->player.get()) {
        Log::error(MODULE, "opened without a game model or player");
        return;
    }
    // The cache is taken as a copy, re-ranked against the player's present totals and assigned
    // back whole; the model sees nothing until that assignment. It happens before the first board
    // is shown, since that board may come from the cache.
    auto cache = gameModel_->cachedLeaderboard.get();
    BoardRanking::rerankCache(cache, *gameModel_->player.get(), graphBase_);
    gameModel_->cachedLeaderboard = std::move(cache);
    showBackground(false);
    gpuView->setBackground(false);

    std::vector<std::string> locale;
    const std::string language = gameModel_->player.get()->language.get();
    // "pt_BR" gives "pt" and "BR". A language without "_" gives an empty second part, which the
    // length test below turns into the fallback.
    std::size_t cut = language.find('_');
    locale.push_back(language.substr(0, cut));
    locale.push_back(cut == std::string::npos ? "" : language.substr(cut + 1));
    std::optional<std::string> name = countryName(locale[1]);
    // The country must be two letters long and in the flags table; otherwise both parts fall back
    // to "en" and "us", so the tab's label and the country sent in requests still agree.
    if (locale[1].size() != 2 || !name) {
        locale = {"en", "us"};
        name = countryName("us");
    }
    country_ = lower(locale[1]);
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    view_ = ui::gpu::GpuAbstractView::make<GpuLbView>(
        [this, alive](const std::string& key) {
            if (alive) {
                navigateClickHandler(key);
            }
        },
        gameModel_->player.get(), locale, name.value_or(""));
    gpuView->contClip().addChild(view_);
    // The close button keeps to the top-right corner, less the device's correction.
    auto closeX = [] {
        return UiContext::stageWidth() - 75 +
               static_cast<float>(frame::context::SetupMap::device_div());
    };
    // Sets the close button with its handler and then moves it to the current corner. It is a
    // separate step because the stage width changes on rotation, and the resize handler calls it
    // again.
    auto placeClose = [this, alive, closeX] {
        if (!alive) {
            return;
        }
        gpuView->setCloseBtn(*gpuView, {closeX(), 10}, [this, alive](const std::string& key) {
            if (alive) {
                close(key);
            }
        });
        if (auto* button = gpuView->closeBtn()) {
            button->setPosition(closeX(), 10);
        }
    };
    placeClose();
    // Needs view_ in place, as it clears the lists and sets the mode before it fetches the first
    // board.
    onTimeSpanClickHandler(PERIOD_DAILY);
    currentPortrait_ = UiContext::isPortrait();
    resize_ = UiContext::onResize([this, alive, placeClose] {
        // Only a flip between portrait and landscape leads to a new layout; a resize that keeps
        // the orientation is ignored.
        if (!alive || !view_ || UiContext::isPortrait() == currentPortrait_) {
            return;
        }
        currentPortrait_ = UiContext::isPortrait();
        view_->setOrientation();
        placeClose();
    });
}

void Leaderboard::navigateClickHandler(const std::string& key) {
    if (key == "lbd_daily") {
        onTimeSpanClickHandler(PERIOD_DAILY);
    } else if (key == "lbd_allTime") {
        onTimeSpanClickHandler(PERIOD_GLOBAL);
    } else if (key == "lbd_hallOfFame") {
        onTimeSpanClickHandler(PERIOD_HISTORY);
    } else if (key == METRIC_WINS || key == METRIC_COINS) {
        metric_ = key;
        getLeaderboard();
    } else if (key == "lbd_global") {
        modifier_ = MODIFIER_GLOBAL;
        getLeaderboard();
    } else {
        modifier_ = MODIFIER_COUNTRY;
        getLeaderboard();
    }
}

// The period is stored before the fetch because cacheKey() and the request data are built from it.
// The mode is also set first: the "leaderboard" mode resets the winner items, and the hall of fame
// fills them once its data is there.
void Leaderboard::onTimeSpanClickHandler(const std::string& period) {
    view_->clearList(0);
    view_->clearList(1);
    view_->noUserShow(false);
    period_ = period;
    if (period_ == PERIOD_HISTORY) {
        view_->setTypeOfView("hallOfFame");
        getHallOfFame();
    } else {
        view_->setTypeOfView("leaderboard");
        getLeaderboard();
    }
}

void Leaderboard::getLeaderboard() {
    view_->noUserShow(false);
    const auto& cache = gameModel_->cachedLeaderboard.get();
    auto cached = cache.find(cacheKey());
    // A cached board is used only when the player ranks below the top list. With 10 top players,
    // rank 57 may be served from here, while rank 8 leads to a new request.
    if (cached != cache.end() && cached->second.contains("topPlayers") &&
        cached->second.value("userRank", 0) >
            static_cast<int>(cached->second["topPlayers"].size())) {
        BoardState state;
        state.top = BoardRecords::usersOf(cached->second["topPlayers"], graphBase_);
        state.higher =
            BoardRecords::usersOf(cached->second.value("higherPlayers", json::array()), graphBase_);
        state.lower =
            BoardRecords::usersOf(cached->second.value("lowerPlayers", json::array()), graphBase_);
        state.userRank = cached->second.value("userRank", 0);
        state_ = std::move(state);
        // state_ must already hold the cached rank here, because copy() reads it.
        BoardRanking::sortPlayers(state_, copy(), metric_);
        // The window around the player needs neighbours above; with fewer than two left after
        // sorting, the code goes on to ask the server.
        if (state_.higher.size() >= 2) {
            refreshTop();
            refreshPlayerSide(false);
            view_->setWaiterShow(false);
            return;
        }
    }
    const auto& player = *gameModel_->player.get();
    json data = {{"country", country_},
                 {"metric", metric_},
                 {"value", BoardRanking::valueOf(player, metric_)},
                 {"period", period_},
                 {"modifier", modifier_},
                 {"gid", "vm"}};
    // The user id is sent for the daily board only.
    if (period_ == PERIOD_DAILY) {
        data["uid"] = player.userId.get();
    }
    send(gameModel_->launchParams.get() ? gameModel_->launchParams.get()->leaderboardApi : "", data,
         false);
}

void Leaderboard::getHallOfFame() {
    view_->setWaiterShow(true);
    view_->clearList(0);
    view_->clearList(1);
    view_->noUserShow(false);
    // The key also contains metric and modifier, for example "history_wins_none", so the same hall
    // of fame can be stored under several keys.
    const std::string key = cacheKey();
    const auto& cache = gameModel_->cachedLeaderboard.get();
    if (auto cached = cache.find(key); cached != cache.end()) {
        // A cached entry is turned back into text and takes the same path as a web reply, so both
        // are checked and shown by one piece of code.
        onHallOfFame(cached->second.dump(), key);
        return;
    }
    send(gameModel_->launchParams.get() ? gameModel_->launchParams.get()->lbhistoryApi : "",
         {{"period", PERIOD_HISTORY}, {"gid", "vm"}}, true);
}

void Leaderboard::send(const std::string& url, const json& data, bool history) {
    if (!BoardRecords::isSafePictureUrl(url)) {
        // An address that is missing or not https (nor loopback) is never called.
        Log::error(MODULE, std::string("no usable address for the ") +
                               (history ? "hall of fame" : "leaderboard"));
        view_->setWaiterShow(false);
        return;
    }
    view_->setWaiterShow(true);
    auto request = std::make_shared<services::web::RemoteRequest>(url);
    request->setPostParam("data", data.dump());
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    // Taken when the request is sent, so a hall-of-fame reply is stored under the key it was asked
    // for, whatever tab is chosen by then.
    const std::string key = cacheKey();
    services::web::RemoteCall call{
        request,
        [this, alive, history, key](const std::optional<std::string>& reply) {
            if (!alive || !view_) {
                return;  // the board has gone
            }
            if (history) {
                onHallOfFame(reply, key);
            } else {
                onBoard(reply);
            }
        },
        true};
    frame::core::events::RemoteEvent event(frame::core::events::RemoteEvent::CALL, call);
    gameModel_->dispatcher()->dispatchEvent(event);
}

void Leaderboard::onBoard(const std::optional<std::string>& reply) {
    view_->setWaiterShow(false);
    if (!reply || reply->size() > MAX_REPLY_BYTES) {
        Log::warn(MODULE, "board request failed");
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the warning below.
    json parsed = json::parse(*reply, nullptr, false);
    if (!parsed.is_object()) {
        Log::warn(MODULE, "board reply is not a JSON object");
        return;
    }
    // Cleared only once the reply has parsed, so a failed request leaves the previous state in
    // place.
    state_ = BoardState{};
    auto top = parsed.find("leaderboard");
    if (top == parsed.end() || !top->is_array()) {
        return;
    }
    state_.top = BoardRecords::usersOf(*top, graphBase_);
    state_.lower = BoardRecords::usersOf(parsed.value("user_minus", json::array()), graphBase_);
    state_.higher = BoardRecords::usersOf(parsed.value("user_plus", json::array()), graphBase_);
    const int replyRank = static_cast<int>(
        BoardRecords::numberOf(parsed.value("user_rank", json()), 0, 1e9).value_or(0));
    state_.userRank = replyRank;
    // "user_data" is either a record or false; a missing one counts as false, which
    // refreshPlayerSide() is told about further down.
    const json userData = parsed.value("user_data", json(false));
    auto& player = *gameModel_->player.get();
    // The record is the player's on this board; only the daily board's values
    // are the player's daily ones.
    if (userData.is_object() && period_ == PERIOD_DAILY) {
        // The bounds passed to numberOf() lie within the 32-bit range (2e9 against 2,147,483,647),
        // as the cast needs. Coins, unlike wins, may be negative.
        player.dailyWins = static_cast<std::int32_t>(
            BoardRecords::numberOf(userData.value("wins", json()), 0, 2e9).value_or(0));
        player.dailyCoins = static_cast<std::int32_t>(
            BoardRecords::numberOf(userData.value("coins", json()), -2e9, 2e9).value_or(0));
    }
    // Gathers the ids of the player, the playing friends and the top list for validateUsers(). The
    // top list has to be read before that call. An id that occurs twice, such as a friend who is
    // also at the top, is kept once.
    std::set<std::string> excluded{player.userId.get()};
    for (const auto& friendUser : gameModel_->playingFriends.get()) {
        if (friendUser) {
            excluded.insert(friendUser->userId.get());
        }
    }
    for (const auto& user : state_.top) {
        excluded.insert(user->userId.get());
    }
    BoardRanking::validateUsers(state_, excluded);
    // With too few players above, the rank is rebuilt from the lists: 10 top and 1 higher give 11.
    // This comes before copy(), so the player's entry carries the new rank, while replyRank keeps
    // the server's for the cache test below.
    if (state_.higher.size() < 2) {
        state_.userRank = static_cast<int>(state_.top.size() + state_.higher.size());
    }
    BoardRanking::sortPlayers(state_, copy(), metric_);
    refreshTop();
    refreshPlayerSide(userData == false);
    // Tests the server's rank: with 10 top players, rank 57 is cached and rank 3 is not. The lists
    // are stored as they stand after validation and sorting.
    if (replyRank >= static_cast<int>(state_.top.size()) && !state_.top.empty()) {
        auto cache = gameModel_->cachedLeaderboard.get();
        cache[cacheKey()] = {{"topPlayers", BoardRecords::recordsOf(state_.top)},
                             {"lowerPlayers", BoardRecords::recordsOf(state_.lower)},
                             {"higherPlayers", BoardRecords::recordsOf(state_.higher)},
                             {"userRank", state_.userRank},
                             {"period", period_},
                             {"metric", metric_},
                             {"modifier", modifier_},
                             {"user_data", userData}};
        gameModel_->cachedLeaderboard = std::move(cache);
    }
}

// Numbers the top list from 1 in its sorted order and gives the player's own row the totals from
// copy(), so that it does not show older figures from the reply. The users are shared pointers, so
// these changes also show in state_.
void Leaderboard::refreshTop() {
    auto self = copy();
    for (std::size_t k = 0; k < state_.top.size(); ++k) {
        auto& user = state_.top[k];
        user->leaderboardRank = static_cast<std::int32_t>(k + 1);
        if (user->userId.get() == self->userId.get()) {
            user->wins = self->wins.get();
            user->coins = self->coins.get();
        }
    }
    auto top = state_.top;
    const std::string metric = metric_;
    // The left list is filled after 0.01 s and the right one after 0.1 s, which spreads the making
    // of rows over separate steps.
    later(0.01, [top, metric](Leaderboard& board) {
        board.view_->fillList(0, top, metric, 1, true, false, GpuBoardView::STEP);
    });
}

// Asks BoardRanking for the ranks around the player and fills the right list, numbered from the
// window's first rank. Without a window the list is emptied and the note for a player without a
// rank is shown.
void Leaderboard::refreshPlayerSide(bool noUserData) {
    auto self = copy();
    std::optional<RankWindow> shown =
        BoardRanking::window(state_, self, period_ == PERIOD_DAILY, noUserData);
    if (!shown) {
        view_->clearList(1);
        view_->noUserShow(true);
        return;
    }
    const std::string metric = metric_;
    later(0.1, [shown = *shown, metric](Leaderboard& board) {
        board.view_->fillList(1, shown.users, metric, shown.firstRank, false, true,
                              GpuBoardView::STEP);
    });
}

void Leaderboard::onHallOfFame(const std::optional<std::string>& reply, const std::string& key) {
    view_->setWaiterShow(false);
    if (!reply || reply->size() > MAX_REPLY_BYTES) {
        Log::warn(MODULE, "hall-of-fame request failed");
        return;
    }
    json parsed = json::parse(*reply, nullptr, false);
    if (!parsed.is_object()) {
        Log::warn(MODULE, "hall-of-fame reply is not a JSON object");
        return;
    }
    // The added "cached" mark tells a stored reply from a new one: when the entry is replayed by
    // getHallOfFame(), it is not written to the cache again.
    if (!parsed.contains("cached")) {
        parsed["cached"] = true;
        auto cache = gameModel_->cachedLeaderboard.get();
        cache[key] = parsed;
        gameModel_->cachedLeaderboard = std::move(cache);
    }
    applyHallOfFame(parsed);
}

void Leaderboard::applyHallOfFame(const json& reply) {
    // The old winners are dropped first, so a reply whose result is not "success" shows empty
    // lists and the note, not the previous winners.
    coinsWinners_.clear();
    winsWinners_.clear();
    yesterdayCoinsWinner_.reset();
    yesterdayWinsWinner_.reset();
    if (reply.value("result", "") == "success") {
        if (auto winner = BoardRecords::userOf(reply.value("lastwin_wins", json()), graphBase_)) {
            yesterdayWinsWinner_ = *winner;
        }
        if (auto winner = BoardRecords::userOf(reply.value("lastwin_coins", json()), graphBase_)) {
            yesterdayCoinsWinner_ = *winner;
        }
        winsWinners_ =
            BoardRecords::usersOf(reply.value("history_wins", json::array()), graphBase_);
        coinsWinners_ =
            BoardRecords::usersOf(reply.value("history_coins", json::array()), graphBase_);
    }
    view_->clearList(0);
    view_->clearList(1);
    // Coins belong to slot 0 and list 0, wins to slot 1 and list 1; a winner and the list below it
    // must keep the same number.
    view_->showTopItem(0, yesterdayCoinsWinner_, METRIC_COINS);
    auto coins = coinsWinners_;
    later(0.01, [coins](Leaderboard& board) {
        board.view_->fillList(0, coins, METRIC_COINS, 1, true, true, GpuBoardView::STEP);
    });
    view_->showTopItem(1, yesterdayWinsWinner_, METRIC_WINS);
    auto wins = winsWinners_;
    const bool empty = coinsWinners_.empty() && winsWinners_.empty();
    later(0.1, [wins, empty](Leaderboard& board) {
        board.view_->fillList(1, wins, METRIC_WINS, 1, true, true, GpuBoardView::STEP);
        // A hall of fame without winners would be a blank screen: the note
        // says what it takes to be listed.
        board.view_->noUserShow(empty);
    });
}

void Leaderboard::close(const std::string&) {
    // Remembered so that onRemovedFromStage() opens the saloons panel only when the player closed
    // the board, not when it is removed for another reason.
    closedByPlayer_ = true;
    requestRemoval({pname()});
}

void Leaderboard::onRemovedFromStage() {
    // Comes first, so pending replies and delayed steps find their watch ended before view_ and
    // the state are cleared.
    alive_.renew();
    showBackground(true);
    resize_ = {};
    if (view_) {
        view_->destroy();
        view_.reset();
    }
    state_ = BoardState{};
    coinsWinners_.clear();
    winsWinners_.clear();
    if (auto* assets = UiContext::services().assets) {
        // The two background textures are released only after the view has been destroyed.
        assets->removeTexture("LbBgL");
        assets->removeTexture("LbBgP");
    }
    if (closedByPlayer_ && dispatcher != nullptr) {
        frame::core::events::PanelRequest lobby;
        lobby.descriptor = {{"panel", "SaloonsPanel"}};
        UIEvent open(UIEvent::ADD_PANEL, lobby);
        dispatcher->dispatchEvent(open);
    }
    Panel::onRemovedFromStage();
}

}  // namespace screens::shop::boards
