// The leaderboard's view: the view tabs (top list, your rank), the period
// tabs (daily, all time, hall of fame), the metric tabs (wins, coins) and the
// filter tabs (global, the player's country), laid out for the orientation
// and the board's mode.
#pragma once

#include "screens/shop/boards/GpuBoardView.h"

namespace screens::shop::boards {

class GpuLbView : public GpuBoardView {
public:
    // locale: the player's language split at "_"; its second element labels the country tab.
    // countryName: the country's name for that tab's label.
    GpuLbView(TabCallback callBack, frame::vos::PlayerPtr player, std::vector<std::string> locale,
              std::string countryName);

    void setOrientation() override;
    void setTypeOfView(const std::string& mode) override;
    void showTopItem(int slot, const frame::vos::UserPtr& user, const std::string& metric) override;

protected:
    void onStage() override;

private:
    void placeTopItems();
    std::string countryName_;
};

}  // namespace screens::shop::boards
