// The full-screen leaderboard: daily, all-time and hall-of-fame boards by
// wins or coins, worldwide or for the player's country, with the top list and
// the window of five ranks around the player. Replies are cached in the game
// model for the run and cached boards are re-ranked locally when the
// player's totals have moved. Its requests go out as web calls on the core.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/mvc/ViewRegistry.h"
#include "screens/shop/boards/BoardRanking.h"
#include "screens/shop/boards/GpuLbView.h"
#include "ui/panels/Panel.h"

namespace screens::shop::boards {

class Leaderboard : public ui::panels::Panel {
public:
    static constexpr const char* METRIC_WINS = "wins";
    static constexpr const char* METRIC_COINS = "coins";
    static constexpr const char* PERIOD_DAILY = "daily";
    static constexpr const char* PERIOD_GLOBAL = "global";
    static constexpr const char* PERIOD_HISTORY = "history";
    static constexpr const char* MODIFIER_GLOBAL = "none";
    static constexpr const char* MODIFIER_COUNTRY = "country";
    static constexpr std::size_t MAX_REPLY_BYTES = 512 * 1024;

    // graphBase: the social graph's address, for the users' picture addresses.
    explicit Leaderboard(std::string graphBase);
    std::string_view className() const override { return "Leaderboard"; }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;

    // The tab handler of the view.
    void navigateClickHandler(const std::string& key);

    GpuLbView* view() const { return view_.get(); }
    const std::string& metric() const { return metric_; }
    const std::string& period() const { return period_; }
    const std::string& modifier() const { return modifier_; }
    const std::string& country() const { return country_; }
    const BoardState& state() const { return state_; }
    std::string cacheKey() const { return period_ + "_" + metric_ + "_" + modifier_; }

private:
    void onTimeSpanClickHandler(const std::string& period);
    void getLeaderboard();
    void getHallOfFame();
    void onBoard(const std::optional<std::string>& reply);
    void onHallOfFame(const std::optional<std::string>& reply, const std::string& key);
    void applyHallOfFame(const nlohmann::json& reply);
    void refreshTop();
    void refreshPlayerSide(bool noUserData);
    void send(const std::string& url, const nlohmann::json& data, bool history);
    void close(const std::string& key);
    void showBackground(bool show);
    frame::vos::UserPtr copy() const;
    void later(double seconds, std::function<void(Leaderboard&)> step);

    std::string graphBase_;
    frame::models::GameModel* gameModel_ = nullptr;  // not owned
    platform::mvc::ViewRegistry* views_ = nullptr;   // not owned
    std::shared_ptr<GpuLbView> view_;
    std::string metric_ = METRIC_WINS;
    std::string period_ = PERIOD_DAILY;
    std::string modifier_ = MODIFIER_GLOBAL;
    std::string country_;
    BoardState state_;
    std::vector<frame::vos::UserPtr> coinsWinners_;
    std::vector<frame::vos::UserPtr> winsWinners_;
    frame::vos::UserPtr yesterdayCoinsWinner_;
    frame::vos::UserPtr yesterdayWinsWinner_;
    bool currentPortrait_ = false;
    bool closedByPlayer_ = false;
    platform::bind::Subscription resize_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace screens::shop::boards
