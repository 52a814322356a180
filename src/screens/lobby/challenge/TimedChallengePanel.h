// The base of the two challenge panels that count down 60 s from their
// construction: a tick every 0.5 s once shown, the countdown on the popup,
// and the panel's own end when the time is up. The end runs once, whatever
// asks for it first (a button, the close button or the time-out).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "frame/models/GameModel.h"
#include "frame/vos/SaloonVO.h"
#include "frame/vos/UserVO.h"
#include "platform/tween/Handle.h"
#include "screens/lobby/challenge/GpuChallengeView.h"
#include "ui/panels/Panel.h"

namespace screens::lobby::challenge {

class TimedChallengePanel : public ui::panels::Panel {
public:
    static constexpr int LIMIT_SECONDS = 60;
    static constexpr double TICK_SECONDS = 0.5;

    // Built when the panel is shown.
    GpuChallengeView* view() const { return view_.get(); }
    const frame::vos::UserPtr& otherUser() const { return other_; }
    const frame::vos::SaloonPtr& saloon() const { return saloon_; }
    bool isClosed() const { return closed_; }
    // The seconds left as the last tick showed them.
    int remaining() const { return remaining_; }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;

protected:
    TimedChallengePanel(frame::vos::UserPtr other, frame::vos::SaloonPtr saloon,
                        const char* messageKey);
    // What the panel's end does besides closing (cancel or refusal).
    virtual void onEnd() = 0;
    // The buttons of the panel, added under the message.
    virtual void addButtons(ui::controls::KeyCallback handler) = 0;
    virtual void onPress(const std::string& key) = 0;
    // Ends the panel once: the end step, then its removal.
    void end();
    // Closes the panel once without the end step.
    void close();
    void playSound(const char* name);
    frame::models::GameModel* gameModel() const { return gameModel_; }
    std::map<std::string, std::string> textParams() const;

private:
    void tick();
    void scheduleTick();

    frame::vos::UserPtr other_;
    frame::vos::SaloonPtr saloon_;
    std::shared_ptr<GpuChallengeView> view_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::int64_t constructedAt_ = 0;
    int remaining_ = LIMIT_SECONDS;
    std::string messageKey_;
    bool closed_ = false;
    platform::tween::Handle tick_;
};

}  // namespace screens::lobby::challenge
