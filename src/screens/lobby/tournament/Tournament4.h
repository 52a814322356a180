// The bracket screen of a "4 vs 4" tournament (8 entrants, 3 rounds), and
// the base of Tournament8. Online play opens it before every round: it
// draws the bracket played so far, reveals the coming round's entrants by
// the configured delay rules, counts down three seconds, draws the seed,
// resets the deal and gives way to the game screen. It takes no input.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "platform/tween/Handle.h"
#include "screens/lobby/tournament/GpuTournamentView.h"
#include "ui/panels/Panel.h"

namespace screens::lobby::tournament {

class Tournament4 : public ui::panels::Panel {
public:
    static constexpr int COUNTER_MAX = 3;

    // The reveal delay rule of one column, in seconds.
    struct DelayRule {
        double a = 0;
        double b = 0;
        double c = 0;
    };
    // The rule of a column; a column beyond the configured rows takes the
    // last row, and with no rows every seat fills at once.
    static DelayRule ruleFor(const nlohmann::json& rules, std::size_t column);

    Tournament4();
    std::string_view className() const override { return "Tournament4"; }

    GpuTournamentView& view() const { return *view_; }
    int numPlayers() const { return numPlayers_; }
    bool isStart() const { return isStart_; }
    // The longest reveal delay of the showing, in seconds.
    double maxDelay() const { return maxDelay_; }
    std::uint32_t seed() const { return seed_; }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;

protected:
    struct Sized {};
    // For a subclass that sets its own size before the view is built.
    explicit Tournament4(Sized) {}
    virtual void setNumPlayers(int value) { numPlayers_ = value; }
    void construct();
    virtual void initView();

private:
    void chooseBot(std::int32_t round);
    void reveal();
    void placeSeat(std::size_t column, std::size_t index, const frame::vos::UserPtr& user,
                   double delay);
    void startCountdown();
    void tick();
    void startRound();
    void recordFunnel(const char* step);
    ui::controls::AvatarUser avatarOf(const frame::vos::UserPtr& user) const;
    int medalOf(const frame::vos::UserPtr& user) const;

    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuTournamentView> view_;
    int numPlayers_ = 4;
    int counter_ = 0;
    bool isStart_ = false;
    double maxDelay_ = 0;
    std::uint32_t seed_ = 0;
    std::vector<std::vector<frame::vos::UserPtr>> steps_;
    std::vector<platform::tween::Handle> pending_;
    platform::tween::Handle countdownStart_;
    platform::tween::Handle timer_;
    platform::bind::Subscription resize_;
};

}  // namespace screens::lobby::tournament
