// The GPU half of the saloon carousel: one card per saloon, the selected one
// in front and its neighbours behind it. The cards are built once the lobby
// pictures have loaded and the view has a parent; until then every 50 ms it
// tries again, and a destroyed carousel stops trying.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/vos/SaloonVO.h"
#include "platform/tween/Handle.h"
#include "screens/lobby/Card.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby {

class GpuSalonView;

class GpuCarouselView : public ui::gpu::GpuAbstractView {
public:
    static constexpr float X = 35;
    static constexpr double RETRY_SECONDS = 0.05;

    // picturesReady tells whether the lobby picture folder has loaded.
    GpuCarouselView(Card::PlayHandler onPlay, std::function<bool()> picturesReady);

    void init(std::vector<frame::vos::SaloonPtr> saloons);
    // The host laid out once the cards exist.
    void setHost(GpuSalonView* host) { host_ = host; }
    void instantPositionsUpdate(int selected);
    void smoothPositionsUpdate(int selected, double delay);
    ui::controls::GpuButton* getCurrentBtn() const;
    void currentToPlace();
    int selectedSaloonIndex() const { return selectedSaloonIndex_; }
    bool isInit() const { return isInit_; }
    const std::vector<std::shared_ptr<Card>>& cards() const { return cards_; }
    // Orders the cards by their horizontal scale, the largest in front.
    void restack();

    void destroy(bool flag = false) override;

private:
    void tryBuild();

    Card::PlayHandler onPlay_;
    std::function<bool()> picturesReady_;
    GpuSalonView* host_ = nullptr;  // not owned: the lobby's GPU view holds this carousel
    std::vector<frame::vos::SaloonPtr> saloons_;
    std::vector<std::shared_ptr<Card>> cards_;
    int selectedSaloonIndex_ = -1;
    bool isInit_ = false;
    platform::tween::Handle retry_;
};

}  // namespace screens::lobby
