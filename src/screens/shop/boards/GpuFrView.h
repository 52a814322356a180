// The friend board's view: a wins list and a coins list with their titles,
// side by side in landscape and behind the "wins" and "coins" tabs in
// portrait. It has no note for a player without a rank.
#pragma once

#include <array>

#include "screens/shop/boards/GpuBoardView.h"

namespace screens::shop::boards {

class GpuFrView : public GpuBoardView {
public:
    GpuFrView(TabCallback callBack, frame::vos::PlayerPtr player);

    void setOrientation() override;
    void clickRb(const std::string& key, const std::string& group) override;
    void noUserShow(bool) override {}

protected:
    void onStage() override;

private:
    std::array<std::shared_ptr<platform::gpu::TextField>, 2> titles_;
};

}  // namespace screens::shop::boards
