// The cooldown popup of head-to-head games and tournaments: the countdown and
// an unlock button priced in tickets. Unlocking asks the server to reset the
// cooldown and, once it has, runs the caller's step; too few tickets lead to
// the ticket shop. A refused reset makes the popup usable again.
#pragma once

#include <functional>

#include "screens/lobby/CooldownPanel.h"

namespace screens::lobby {

class WaitOrUnlockPanel : public CooldownPanel {
public:
    enum class State { Counting, Resetting, Closed };
    using Step = std::function<void()>;

    // pvp: head-to-head (true) or tournament (false).
    explicit WaitOrUnlockPanel(bool pvp, Step onUnlock = {}, Step onNoUnlock = {});

    std::string_view className() const override { return "WaitOrUnlockPanel"; }
    void setPanel() override;
    void onRemovedFromStage() override;
    // Runs onNoUnlock, then closes.
    void refuse();

    State state() const;
    int totalTime() const { return totalTime_; }
    bool isPvp() const { return pvp_; }

protected:
    void onPress(const std::string& key) override;

private:
    void noTickets();
    // Dispatches the reset; the popup may have gone by then (a purchase from
    // the ticket shop), so everything it needs is taken along.
    static void requestReset(platform::mvc::EventDispatcher* core, bool pvp, std::int32_t price,
                             std::weak_ptr<WaitOrUnlockPanel> popup, Step onUnlock);
    void resetRefused();

    bool pvp_;
    Step onUnlock_;
    Step onNoUnlock_;
    int totalTime_ = 0;
    bool resetting_ = false;
};

}  // namespace screens::lobby
