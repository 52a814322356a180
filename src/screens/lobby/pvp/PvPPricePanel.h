// The opponent search screen of a head-to-head game against the world: the
// stake of both players and the prize. Search checks the player's coins
// (too few open the coin shop), asks online play to start the game and
// watches for the opponent's name; once it is set the opponent is revealed
// and the screen leaves 5 s later, letting the queued game screen in. A
// refused start puts the screen back to ready; a screen dropped while it
// searches cancels the search.
#pragma once

#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "platform/tween/Handle.h"
#include "screens/lobby/pvp/GpuPvpPriceView.h"
#include "ui/controls/GpuButton.h"
#include "ui/panels/Panel.h"

namespace screens::lobby::pvp {

class PvPPricePanel : public ui::panels::Panel {
public:
    enum class Phase { Ready, Searching, Revealed };
    static constexpr double POLL_SECONDS = 0.1;
    static constexpr double REVEAL_SECONDS = 5;

    PvPPricePanel();
    std::string_view className() const override { return "PvPPricePanel"; }

    GpuPvpPriceView& view() const { return *view_; }
    ui::controls::GpuButton* searchButton() const { return searchButton_.get(); }
    Phase phase() const { return phase_; }
    bool cancelOnClose() const { return phase_ == Phase::Searching; }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    void dispose() override;
    void clickHandler(const std::string& key);

private:
    void startPVP();
    void launchGame();
    void checkOpponent();
    void onStartFailed();
    void stopWork();
    std::int32_t stake() const;

    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuPvpPriceView> view_;
    std::shared_ptr<ui::controls::GpuButton> searchButton_;
    Phase phase_ = Phase::Ready;
    bool cancelSent_ = false;
    platform::tween::Handle poll_;
    platform::tween::Handle selfRemoval_;
    platform::bind::Subscription resize_;
    platform::bind::Subscription failures_;
};

}  // namespace screens::lobby::pvp
