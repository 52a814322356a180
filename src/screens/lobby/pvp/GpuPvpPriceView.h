// The opponent search screen's view: the city's name, the two player cards
// with their stakes and the prize box. Setting search to nothing starts the
// opponent card's search animation; setting it to a card reveals the
// opponent: 60 coins fly from both cards into the wallet, the wallet pulses
// and both stakes count down to 0.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "screens/lobby/pvp/SearchAvatar.h"
#include "ui/popup/GpuPopupView.h"

namespace screens::lobby::pvp {

class GpuPvpPriceView : public ui::popup::GpuPopupView {
public:
    static constexpr int COIN_PAIRS = 30;
    static constexpr double COIN_STEP = 0.1;
    static constexpr double COIN_FLIGHT = 0.4;
    static constexpr double COUNTDOWN = 3.5;

    // random gives numbers in [0, 1) for the coins' start points and curves.
    GpuPvpPriceView(std::string design, std::function<double()> random);

    void setTitle(const std::string& title);
    void addBetBlock(const std::string& prize);
    void addAvatarsBlock(const std::vector<SearchCard>& cards);
    void setSearch(const std::optional<SearchCard>& card);
    // Ends the search animation without an opponent.
    void stopSearch();
    void redraw();
    void destroy(bool flag = false) override;

    const std::vector<std::shared_ptr<SearchAvatar>>& avatars() const { return avatars_; }
    platform::gpu::Container* betClip() const { return betClip_.get(); }
    platform::gpu::Image* wallet() const { return wallet_.get(); }
    platform::gpu::TextField* titleText() const { return title_.get(); }
    platform::gpu::TextField* prizeText() const { return prize_.get(); }
    // Coins still in the air or waiting for their start.
    std::size_t flyingCoins() const { return coins_.size(); }
    double stakeLeft() const { return stake_; }

protected:
    void onStage() override;

private:
    void reveal(const SearchCard& card);
    void flyCoin(float column, double delay);

    std::function<double()> random_;
    std::shared_ptr<platform::gpu::TextField> title_;
    std::shared_ptr<platform::gpu::Container> betClip_;
    std::shared_ptr<platform::gpu::Image> wallet_;
    std::shared_ptr<platform::gpu::TextField> prize_;
    std::vector<std::shared_ptr<SearchAvatar>> avatars_;
    std::vector<std::shared_ptr<platform::gpu::Image>> coins_;
    double stake_ = 0;
};

}  // namespace screens::lobby::pvp
