// The GPU half of the bracket screen: the cup with its "4 vs 4" or "8 vs 8"
// badge behind the bracket, the bracket's seats, the status text under it
// and the countdown pictures. The screen drives it seat by seat; nothing in
// it takes touches.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/bind/Subscription.h"
#include "platform/gpu/TextField.h"
#include "screens/lobby/tournament/PlayersClip.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby::tournament {

class GpuTournamentView : public ui::gpu::GpuAbstractView {
public:
    explicit GpuTournamentView(int playersCnt);

    void redraw();
    // Prepares the start button (only the first call counts) and schedules
    // the view's fade-in.
    void initBtnRun(ui::controls::KeyCallback callBack, const std::string& labelKey,
                    bool enable = true);
    void updateAutoPlay(const std::string& key, int time = -1);
    void countdownShow();

    void setGreyOut(const std::string& seat, double delay);
    void viewLoader(const std::string& seat, bool on);
    void viewInit(const std::string& seat, const std::string& symbol, const std::string& direction,
                  const ui::controls::AvatarUser& user, int medalId);
    void toNextRound(const std::string& seat, const std::string& previous,
                     const std::string& beaten, double delay);

    int playersCnt() const { return playersCnt_; }
    PlayersClip& playersClip() const { return *playersClip_; }
    GpuTourPlayer* seat(const std::string& name) const { return playersClip_->getPlayer(name); }
    platform::gpu::TextField* autoplayTxt() const { return autoplayTxt_.get(); }
    platform::gpu::Container* countdownClip() const { return countdown_.get(); }
    ui::controls::GpuButton* playBtn() const { return playBtn_.get(); }

    void destroy(bool flag = false) override;

protected:
    void drawScreen() override;
    void onStage() override;

private:
    int playersCnt_;
    std::shared_ptr<PlayersClip> playersClip_;
    std::shared_ptr<platform::gpu::Container> background_;
    std::shared_ptr<ui::controls::GpuButton> playBtn_;
    std::shared_ptr<platform::gpu::TextField> autoplayTxt_;
    std::shared_ptr<platform::gpu::Container> countdown_;
    ui::controls::KeyCallback playCallBack_;
    platform::bind::Subscription resize_;
};

}  // namespace screens::lobby::tournament
