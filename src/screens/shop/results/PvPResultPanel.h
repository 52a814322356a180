// The winner's panel of a head-to-head game, and the base of the loser's:
// both players' cards, the rewards and the 15-s rematch window. Play again
// checks tickets (loser) and coins, joins the finished game's saloon and
// raises the rematch request once; the status line follows the window, a
// refusal and the opponent's absence; an expired window cancels the rematch
// with the server. After the window the winner may share the win.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/vos/SaloonVO.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/Handle.h"
#include "screens/shop/results/AbstractResultPanel.h"
#include "screens/shop/results/ResultShare.h"

namespace screens::shop::results {

class PvPResultPanel : public AbstractResultPanel {
public:
    static constexpr std::int64_t WINDOW_SECONDS = 15;
    static constexpr double TICK_SECONDS = 0.5;
    static constexpr double STATS_DELAY = 0.5;

    // model: when given, the opponent is taken from it now rather than when
    // the panel is shown.
    PvPResultPanel(ResultShare& share, bool opponentLogout = false,
                   frame::models::GameModel* model = nullptr);
    std::string_view className() const override { return "PvPResultPanel"; }

    bool win() const { return win_; }
    bool isActive() const { return isActive_; }
    bool rematchInitiated() const { return rematchInitiated_; }
    platform::gpu::TextField* titleTxt() const { return titleTxt_.get(); }
    platform::gpu::TextField* timerTxt() const { return timerTxt_.get(); }
    platform::gpu::TextField* statusTxt() const { return statusTxt_.get(); }
    ui::controls::GpuButton* shareButton() const { return shareButton_.get(); }
    // The record of the rematch requests; victory only for REMATCH.
    nlohmann::json rematchRecord(bool withVictory) const;

    void setPanel() override;
    void onRemovedFromStage() override;
    void showRewards(const RewardSlots& rewards, platform::gpu::Point position,
                     int spacing = 150) override;
    void playAgainClick() override;
    void close() override;
    void share() override;
    bool replayEnabled() override { return true; }
    std::int64_t totalTime() override { return WINDOW_SECONDS; }
    std::int64_t timeToGo() override;
    void replay() override;
    void playCustomInTransition() override;

protected:
    PvPResultPanel(ResultShare& share, bool opponentLogout, frame::models::GameModel* model,
                   const std::string& assetName, bool win);
    virtual std::shared_ptr<platform::gpu::Image> createMascot(platform::gpu::Container& parent);
    virtual std::shared_ptr<ui::controls::GpuButton> createBtn(const std::string& key);
    virtual void showShareBtn();
    void cancelRematch();

private:
    struct Snapshot {
        bool isVirtual = false;
        bool direct = false;
        std::string opponentId;
        std::string opponentPhoto;
        std::string opponentName;
        std::string opponentFlag;
        std::vector<std::string> opponentSaloons;
        frame::vos::SaloonPtr saloon;
    };
    void takeSnapshot(frame::models::GameModel& model);
    void writeSnapshot(frame::models::GameModel& model) const;
    void tick();
    void rematch();
    void rematch2();
    void noFunds(const char* title, const char* body, const char* design, const char* shop,
                 void (PvPResultPanel::*retry)());
    void onRematchCancelled();
    void scheduleStatistics();
    void setStatus(const std::string& key);

    ResultShare& share_;
    bool win_;
    bool opponentLogout_;
    Snapshot snapshot_;
    bool initDone_ = false;
    std::int64_t startTimestamp_ = 0;
    bool isActive_ = true;
    bool rematchClicked_ = false;
    bool rematchInitiated_ = false;
    bool rematchCancelled_ = false;
    std::shared_ptr<platform::gpu::TextField> titleTxt_;
    std::shared_ptr<platform::gpu::TextField> timerTxt_;
    std::shared_ptr<platform::gpu::TextField> statusTxt_;
    std::shared_ptr<platform::gpu::Image> mascot_;
    std::shared_ptr<ui::controls::GpuButton> shareButton_;
    platform::tween::Handle remTimer_;
    std::vector<platform::tween::Handle> inTweens_;
    platform::bind::Subscription refusal_;
    // The coins row as it stands, read by the statistics hand-over, which
    // runs also when the panel has already gone.
    std::shared_ptr<std::int32_t> coinsRow_ = std::make_shared<std::int32_t>(0);
};

}  // namespace screens::shop::results
