// The bonus game's cooldown popup: the countdown only, since a bonus
// cooldown cannot be bought off. It closes itself when the time is over.
#pragma once

#include "screens/lobby/CooldownPanel.h"

namespace screens::lobby {

class WaitForUnlockPanel : public CooldownPanel {
public:
    WaitForUnlockPanel();

    std::string_view className() const override { return "WaitForUnlockPanel"; }
    void setPanel() override;
    // Closes; an accepted challenge calls it.
    void refuse();

protected:
    void onPress(const std::string& key) override;
};

}  // namespace screens::lobby
